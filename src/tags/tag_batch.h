// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "system/cut_short_edits.h"
#include "system/edit_batch.h"
#include "tags/mp3_file.h"
#include "tags/tag_update.h"

namespace lumo {

// Tag updates of many files as one batch of edits, with one journal that repairs a batch cut
// short and undoes the last one (system/edit_batch.h says what the batch promises). Every
// writer of tags goes through it: the tag window (a batch of one file), `lumo-rename tags`,
// the repair to Unicode, tags from names, and a format written through TagLib.
//
// Each file is opened for writing and settled first (openSettledMp3File), its update worked
// out over what it holds (planTagUpdate), and its edit handed to the batch, which writes
// the files a group at a time; `done` hears each file's outcome, in the order they were
// given, once its group is written (or at once when nothing is to be written). The
// state folder is listed once, when the batch begins.
class TagBatch {
 public:
  using Done = std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>;

  TagBatch(const TagWriteOptions& writing, Done done);
  TagBatch(const TagBatch&) = delete;
  TagBatch& operator=(const TagBatch&) = delete;
  ~TagBatch();

  // Opens the file at `path` for writing and updates it. When it cannot be opened (read-only,
  // gone, or being written by another), every step asked for fails.
  void update(std::size_t index, const std::string& path, const TagUpdate& update,
              const TagUpdateProgress& progress = {});
  // Updates a file the caller opened for writing through openSettledMp3File (and may have
  // read); the handle passes to the batch, and `handBack`, when given, gets the file under
  // the path once the update is done.
  void update(std::size_t index, Mp3File file, const TagUpdate& update, const TagUpdateProgress& progress = {},
              std::function<void(Mp3File)> handBack = {});

  // Hands over an edit of the file worked out elsewhere (the own tag of a format written
  // through TagLib), planned on `file` open for writing through open() and as it stands
  // now: `done` hears it as an update of the ID3v2 step alone, which then stands for that
  // tag.
  void edit(std::size_t index, Mp3File file, RegionEdit edit);

  // Tells `done` the outcome of a file that never reached the batch (it could not be opened
  // or read, or had nothing to write), in its turn among the others.
  void tell(std::size_t index, const TagUpdateOutcome& outcome);

  // Opens a file for a caller that reads it before it hands its update over: settled, and
  // with the group written first when it holds that file already (a list that names a
  // file twice, or two names of one file).
  Mp3File open(const std::string& path, RepairResult* repaired = nullptr, int* error = nullptr);

  // Writes what is left; the journal becomes the undo of this batch.
  void finish();

  // What the batch found of edits cut short when it began.
  const CutShortEdits& cutShortEdits() const { return edits_; }

 private:
  struct Waiting {
    TagUpdate update;
    TagUpdatePlan plan;
    TagUpdateProgress progress;
    std::function<void(Mp3File)> handBack;
    std::string path;
  };
  void add(std::size_t index, Mp3File file, const TagUpdate& update, const TagUpdateProgress& progress,
           std::function<void(Mp3File)> handBack, RepairOutcome repaired);
  void handOver(std::size_t index, Mp3File file, const TagUpdate& update, TagUpdatePlan plan,
                const TagUpdateProgress& progress, std::function<void(Mp3File)> handBack);
  void written(std::size_t ticket, EditOutcome outcome);

  TagWriteOptions writing_;
  Done done_;
  CutShortEdits edits_;
  EditBatch batch_;
  // Tells `done` of the outcome of the update given `order`-th, and of every one after it
  // that is known already, so that outcomes come in the order the updates were given.
  void tell(std::size_t order, std::size_t index, const TagUpdate& update, const TagUpdateOutcome& outcome,
            const TagUpdateProgress& progress);
  // Tells the outcomes that are next in order.
  void tell();
  // Runs a call of the batch that may write a group, and tells its outcomes once it returns.
  void writeGroup(const std::function<void()>& write);

  std::map<std::size_t, Waiting> waiting_;      // by ticket, which is the update's order
  std::map<std::size_t, std::size_t> indexOf_;  // each ticket's index
  // An outcome not yet told: the update's index, and its steps' `finished` to tell first.
  struct Known {
    std::size_t index = 0;
    TagUpdateOutcome outcome;
    std::function<void()> finished;
  };
  std::map<std::size_t, Known> known_;  // by order
  std::size_t nextOrder_ = 0;           // of the next update given
  std::size_t toldUpTo_ = 0;            // the order of the next outcome to tell
  bool writingGroup_ = false;           // a group is being written: outcomes wait for its end
};

// True when the update wrote the file.
bool wroteFile(const TagUpdateOutcome& outcome);

}  // namespace lumo
