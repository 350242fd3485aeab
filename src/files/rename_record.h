// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "files/file_list.h"
#include "files/rename_plan.h"
#include "files/rename_record_format.h"
#include "system/state_record.h"

namespace lumo {

// The record of the last rename pass, shared by the window and the command line, so
// that either can put a pass back, also one cut short by a crash or a kill. The plan
// (every entry with its names and the identity of its file) is complete and synced on
// disk before the first file moves; the outcomes follow as the pass runs. A file in
// transit stands under a temporary name that the record's pass id gives (see
// temporaryPrefix), so every name a file can have during the pass is known before it
// gets it.

// Where the record lives: last-rename.record in the state folder (stateDirectory()), or
// why there is no place for it.
struct RecordPlace {
  std::string path;  // empty when there is no place
  enum class Problem { None, NoHome, NotWritable } problem = Problem::None;
  std::string folder;  // the folder that could not be made or written, for NotWritable
};
RecordPlace renameRecordPlace();

// Only one pass or undo at a time, in all windows and terminals of the user: each holds
// the record's lock (state_record.h) from before it reads the record until it has done
// with it.
using RenameRecordLock = StateLock;

// Keeps the record of one pass up to date while it runs.
class RenameRecordWriter {
 public:
  // Writes the plan of a pass over `list` with `plan` (planned with the sources
  // identified) to `path`, replacing an older record in one step, and keeps the file
  // open for the outcomes. Nothing when it cannot be written; the pass must not run
  // then, since it could not be undone.
  static std::optional<RenameRecordWriter> begin(const std::string& path, const RenameRecordLock& lock,
                                                 std::uint64_t passId, RenameOrder order, const FileList& list,
                                                 const RenamePlan& plan);

  // Notes the outcome of entry `index`. Outcomes are written in batches: undo does not
  // need them to find a file (it looks for the file itself), only to tell a file that
  // failed from one the pass never reached.
  bool recordOutcome(std::size_t index, bool renamed);

  // Writes the outstanding outcomes and, when the pass `ended` with every file under a name
  // of its own, the end mark; syncs, and closes the record.
  bool finish(bool ended = true);

 private:
  explicit RenameRecordWriter(StateRecordWriter record) : record_(std::move(record)) {}
  bool flush();
  StateRecordWriter record_;
  std::string pending_;
};

// The record at `path`, opened without blocking, accepted only as a regular file, and
// read no further than its size and a bound.
RenameRecordContents readRenameRecord(const std::string& path);

// Marks that an undo has begun, so that an undo cut short is offered again.
bool markUndoBegun(const std::string& path);
// Marks that an undo has done all it could with a record that is kept (for its damaged
// lines): the record holds no pass and no undo cut short.
bool markUndoEnded(const std::string& path);
bool removeRenameRecord(const std::string& path);

// A number for a new pass, unlikely ever to repeat.
std::uint64_t newPassId();

}  // namespace lumo
