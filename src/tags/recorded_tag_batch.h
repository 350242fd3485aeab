// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "system/file_edit.h"
#include "tags/mp3_file.h"
#include "tags/tag_update.h"

namespace lumo {

// A batch of tag updates that each plan their file from what it holds: the writes from names
// and the repair to Unicode. Each file in turn is opened and locked, an edit of it cut short
// settled, its update planned from what it then holds, and handed to one batch (tag_batch.h),
// whose journal `lumo-rename tags --undo` and the window's 撤消标签写入 take it back from
// exactly. A file that cannot be read or written is reported and left as it was; a file
// listed twice is written once, since a second write would make the undo of the first
// impossible.

struct RecordedBatchStart {
  enum class Status {
    started,
    noRecord,  // there is no state folder for the journal: nothing is written, since nothing could be undone
  } status = Status::started;
  int error = 0;  // errno, for noRecord
};

// The change of the own tag of a file of another format than MP3, worked out through TagLib:
// the regions of the file it writes (audio_tags.h: OwnTagEdit).
struct OwnTagChange {
  RegionEdit edit;
};

// What a step plans for its file, opened for writing and settled: the update of its ID3
// tags, the change of its own tag, or the fault that keeps it from planning one (a read of
// its tags that failed).
using RecordedPlan = std::variant<TagUpdate, OwnTagChange, TagFault>;

struct RecordedStep {
  // The update of the file at paths[index], written as `writing` says.
  std::function<RecordedPlan(std::size_t index, const Mp3File& file, const TagWriteOptions& writing)> plan;
  // The outcome of a file that failed before its update could run: the steps the batch
  // asks for, each failed with the fault (none for a file the caller had nothing for).
  std::function<TagUpdateOutcome(std::size_t index, const TagFault& fault)> failed;
  // True for a file the caller has nothing for: reported failed, and not touched.
  std::function<bool(std::size_t index)> skipped;
};

// `fileDone` hears each file's outcome in order; `keepGoing`, when given, is asked before
// each file, and when it says no the files handed to the batch before are written.
RecordedBatchStart updateRecordedBatch(const std::vector<std::string>& paths, const TagWriteOptions& writing,
                                       const RecordedStep& step,
                                       const std::function<void(std::size_t index, const TagUpdateOutcome&)>& fileDone,
                                       const std::function<bool()>& keepGoing = {});

}  // namespace lumo
