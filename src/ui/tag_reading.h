// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_settings.h"
#include "files/file_list.h"
#include "rules/mp3_tag_cache.h"

namespace lumo {

class TagJob;

// The tags page MP3标签 names files by: kept for each file of the list while it does not
// change, so that editing the pattern reads nothing again, and brought up to date before
// each preview on the page. Every listed MP3 file is looked at, and one whose stamp changed
// (or that was never read) is read. A short list is done at once. Of a long one, files
// never read are read for what a moment allows, and a reader on a thread of its own does
// the rest, telling its progress and, as it goes and when it ends, that the kept tags
// changed; when every file's tags are kept (a keystroke), the reader looks at them all, so
// that the preview from the kept tags follows at once.
class TagReading final : public QObject {
  Q_OBJECT

 public:
  // `list` and `settings` are the window's and outlive the reading. `namesShown` says
  // whether the list shows names made from the kept tags now: a reading that ends looks
  // at the files once more only then, since a file may have changed after it was read.
  TagReading(const FileList& list, const AdvancedSettings& settings, std::function<bool()> namesShown,
             QObject* parent = nullptr);
  ~TagReading() override;

  // The kept tags, once those read under other settings than the present ones are dropped.
  const Mp3TagCache& cache();
  bool isRunning() const { return job_ != nullptr; }

  // Brings the kept tags up to date: for a moment here, the rest in the background; true
  // when what was done here changed any. While a reading runs, it only notes that the
  // files are to be looked at again when it ends.
  bool refresh();
  // Reads the tags of the rows' files again now (after the program wrote them); a file
  // never read is left to the next refresh. Says tagsChanged when any changed.
  void refreshRows(const std::vector<std::size_t>& rows);
  // Brings the tags of every MP3 file of the list up to date now (the rename pass).
  void refreshAll();
  // Stops a reading after the file it is at; what it read so far is kept.
  void stop();
  // Stops and forgets every kept tag (the list was emptied).
  void clear();

 signals:
  // A reading in the background that has taken more than a moment: `done` of `total` files.
  void progress(std::size_t done, std::size_t total);
  // Tags were kept that differ from those before: names made from them are out of date.
  // A reading in the background says so at most once a second, and when it ends.
  void tagsChanged();
  // The reading in the background ended (before tagsChanged for what it found last).
  void finished();

 private:
  using Batch = std::vector<std::pair<std::size_t, FileNamingTags>>;
  void batchRead(const Batch& batch, std::size_t done);
  void readingEnded();

  const FileList& list_;
  const AdvancedSettings& settings_;
  std::function<bool()> namesShown_;
  Mp3TagCache cache_;
  // The files looked at, kept from one refresh to the next; the reader goes through those
  // from readFrom_, and they stay as they are while it runs.
  std::vector<TagRefresh> files_;
  std::size_t readFrom_ = 0;
  std::unique_ptr<TagJob> job_;
  struct Flags {
    bool again = false;     // a refresh was asked for while the reader ran
    bool changed = false;   // the reader found tags that were not kept yet
    QElapsedTimer started;  // since the reading began (before the reader took it over)
    QElapsedTimer told;     // since tagsChanged was last said while it ran
  } flags_;
};

}  // namespace lumo
