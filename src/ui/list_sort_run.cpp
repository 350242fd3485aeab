// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/list_sort_run.h"

#include "app/settings_options.h"
#include "ui/tag_job.h"

namespace lumo {

ListSortRun::ListSortRun(FileList& list, const AdvancedSettings& settings, QObject* parent)
    : QObject(parent), list_(list), settings_(settings) {}

ListSortRun::~ListSortRun() = default;

void ListSortRun::start(SortKey key, bool reverse) {
  job_.reset();  // a sort that runs stops after the file it is at, and tells nothing more
  if (key == SortKey::Name) {
    sortList(list_, key, reverse, SortValues{});
    emit sorted();
    return;
  }
  auto paths = std::make_shared<const std::vector<std::string>>(pathsOf(list_));
  const TagNamingOptions tags = tagNamingOptionsOf(settings_);
  job_ = std::make_unique<TagJob>(
      [this, key, reverse, paths, tags](const TagJob::Post& post, const std::function<bool()>& keepGoing) {
        std::optional<SortValues> values = readSortValues(*paths, key, tags, keepGoing);
        if (!values) return;
        auto read = std::make_shared<SortValues>(std::move(*values));
        post([this, key, reverse, paths, read] { valuesRead(key, reverse, *paths, *read); });
      });
  connect(job_.get(), &TagJob::finished, this, [this] {
    // The job is what raised this signal: it goes once the signal has returned.
    job_.release()->deleteLater();
    emit finished();
  });
  job_->start();
}

void ListSortRun::valuesRead(SortKey key, bool reverse, const std::vector<std::string>& paths,
                             const SortValues& values) {
  if (pathsOf(list_) != paths) return;  // the list changed while its files were read
  sortList(list_, key, reverse, values);
  emit sorted();
}

}  // namespace lumo
