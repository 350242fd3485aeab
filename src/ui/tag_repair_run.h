// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tags/recorded_tag_batch.h"
#include "tags/tag_coding.h"
#include "tags/tag_update.h"

namespace lumo {

class TagJob;

// The repair of MP3 files' ID3v2 tags to Unicode (repairTagsToUnicode) on a thread of its
// own, so that the window takes input however many files there are. Each file's outcome is
// told as it comes, with the caller's row of the file; the rows must stay what they are
// until the run has finished. Abort stops it after the file it is at (each file's write is
// whole or not at all): the outcomes of the files done come first, then finished.
// Destroying the run stops it so too, and tells nothing more.
class TagRepairRun final : public QObject {
  Q_OBJECT

 public:
  struct File {
    std::size_t row;  // the caller's, handed back with the outcome
    std::string path;
    std::string codePage;  // its texts' (tag_repair.h); empty: the coding's
  };
  struct Counts {
    int converted = 0, unchanged = 0, failed = 0;
  };

  TagRepairRun(std::vector<File> files, TagCoding coding, TagWriteOptions writing, QObject* parent = nullptr);
  ~TagRepairRun() override;

  void start();
  void abort();
  bool isRunning() const { return job_ != nullptr; }

  const std::vector<File>& files() const { return files_; }
  // The outcomes told so far.
  const Counts& counts() const { return counts_; }

 signals:
  // The file at `index` of files() is done with: its ID3v2 step converted its texts
  // (done), found nothing to convert (unchanged) or failed.
  void fileRepaired(std::size_t index, StepOutcome outcome);
  // After the last file's outcome. `start` says whether the record of the write could be
  // made; when it could not, no file was written.
  void finished(RecordedBatchStart start);

 private:
  void repaired(std::size_t index, StepOutcome outcome);
  void ended();

  RecordedBatchStart start_;

  std::vector<File> files_;
  TagCoding coding_;
  TagWriteOptions writing_;
  Counts counts_;
  std::unique_ptr<TagJob> job_;
};

// The column "MP3标签状态" of a repaired file.
std::string_view repairStatusText(StepOutcome outcome);

}  // namespace lumo
