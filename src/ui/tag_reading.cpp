// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tag_reading.h"

#include <chrono>
#include <span>

#include "app/settings_options.h"
#include "ui/tag_job.h"

namespace lumo {

namespace {

// How many files a refresh looks at whatever the time, and how long it goes on reading
// files never read before it leaves the rest to the reader: a short list is looked at
// whole, and a keystroke over a long one stays quick.
constexpr qint64 lookHereMs = 8;
constexpr std::size_t lookHereAtLeast = 64;
// A reading that takes longer than this tells how far it has got.
constexpr qint64 progressAfterMs = 300;
// While a long reading runs, it says this often at most that the kept tags changed, so that
// the names read so far are shown without a preview after every batch.
constexpr qint64 tellChangedEveryMs = 1000;
// What the reader has read goes to the window at least this often, so that its progress
// moves, and when it holds this many files, so that no batch keeps the window busy for long.
constexpr auto batchInterval = std::chrono::milliseconds(50);
constexpr std::size_t batchSize = 512;

using TagBatch = std::vector<std::pair<std::size_t, FileNamingTags>>;

// The reader's work: the files' tags brought up to date, handed on in batches with the
// number of files gone through so far.
void readInBatches(std::span<const TagRefresh> files, const TagNamingOptions& options,
                   const std::function<void(TagBatch, std::size_t)>& hand, const std::function<bool()>& keepGoing) {
  TagBatch batch;
  std::size_t done = 0;
  auto lastHanded = std::chrono::steady_clock::now();
  const bool whole = refreshNamingTags(
      files, options, [&](std::size_t index, FileNamingTags tags) { batch.emplace_back(index, std::move(tags)); },
      [&] {
        const auto now = std::chrono::steady_clock::now();
        if (batch.size() >= batchSize || now - lastHanded >= batchInterval) {
          hand(std::move(batch), done);
          batch = {};
          lastHanded = now;
        }
        ++done;
        return keepGoing();
      });
  if (whole) hand(std::move(batch), files.size());
}

}  // namespace

TagReading::TagReading(const FileList& list, const AdvancedSettings& settings, std::function<bool()> namesShown,
                       QObject* parent)
    : QObject(parent), list_(list), settings_(settings), namesShown_(std::move(namesShown)) {}

TagReading::~TagReading() { stop(); }

const Mp3TagCache& TagReading::cache() {
  cache_.useOptions(tagNamingOptionsOf(settings_));
  return cache_;
}

bool TagReading::refresh() {
  const TagNamingOptions naming = tagNamingOptionsOf(settings_);
  cache_.useOptions(naming);
  if (job_) {
    flags_.again = true;  // a file may have changed after the reader looked at it
    return false;
  }
  // A moment here reads files whose tags are not kept yet, so that a short list shows its
  // names at once; the stamps of a long list whose every file's tags are kept are the
  // reader's to look at, so that a keystroke over it waits for none.
  const bool unread = updateTagRefreshes(files_, list_, cache_);
  flags_ = {};
  flags_.started.start();
  bool changed = false;
  std::size_t looked = 0;
  if (unread || files_.size() <= lookHereAtLeast)
    refreshNamingTags(
        files_, naming,
        [&](std::size_t index, FileNamingTags tags) { changed |= cache_.store(files_[index].path, std::move(tags)); },
        [&] {
          if (looked >= lookHereAtLeast && (!unread || flags_.started.elapsed() >= lookHereMs)) return false;
          ++looked;
          return true;
        },
        1);
  if (looked == files_.size()) return changed;
  flags_.told.start();
  readFrom_ = looked;
  job_ = std::make_unique<TagJob>([this, naming](const TagJob::Post& post, const std::function<bool()>& keepGoing) {
    readInBatches(
        std::span<const TagRefresh>(files_).subspan(readFrom_), naming,
        [&](TagBatch batch, std::size_t done) {
          post([this, batch = std::move(batch), done] { batchRead(batch, done); });
        },
        keepGoing);
  });
  connect(job_.get(), &TagJob::finished, this, &TagReading::readingEnded);
  job_->start();
  return changed;
}

void TagReading::batchRead(const Batch& batch, std::size_t done) {
  for (const auto& [index, tags] : batch)
    if (cache_.store(files_[readFrom_ + index].path, tags)) flags_.changed = true;
  if (flags_.started.elapsed() < progressAfterMs) return;
  emit progress(done, files_.size() - readFrom_);
  if (flags_.changed && flags_.told.elapsed() >= tellChangedEveryMs) {
    flags_.told.start();
    emit tagsChanged();
  }
}

void TagReading::readingEnded() {
  // The job is what raised this signal: it goes once the signal has returned.
  job_.release()->deleteLater();
  const Flags flags = flags_;
  flags_ = {};
  cache_.pruneTo(list_);
  emit finished();
  if (!namesShown_()) return;
  // The files are looked at once more, which finds them as they were read unless they
  // changed meanwhile; so is a list that a refresh asked about while the reader ran.
  const bool lookedChanged = (flags.changed || flags.again) && refresh();
  if (flags.changed || lookedChanged) emit tagsChanged();
}

void TagReading::refreshRows(const std::vector<std::size_t>& rows) {
  const TagNamingOptions naming = tagNamingOptionsOf(settings_);
  cache_.useOptions(naming);
  const CutShortEdits edits = CutShortEdits::find(naming.savedDirectory);
  bool changed = false;
  for (const std::size_t row : rows) {
    if (row >= list_.count()) continue;
    const FileEntry& entry = list_.entries[row];
    const std::string path = entry.directory + entry.oldName;
    if (!cache_.find(path)) continue;  // never read: the next refresh reads it
    changed |= cache_.store(path, readNamingTags(path, naming, edits));
  }
  if (changed) emit tagsChanged();
}

void TagReading::refreshAll() {
  stop();
  refreshTagCache(cache_, list_, tagNamingOptionsOf(settings_));
}

void TagReading::stop() {
  job_.reset();
  flags_ = {};
}

void TagReading::clear() {
  stop();
  files_ = {};
  cache_.clear();
}

}  // namespace lumo
