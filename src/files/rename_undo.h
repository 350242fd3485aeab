// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "files/rename_failure.h"
#include "files/rename_pass.h"
#include "files/rename_record_format.h"

namespace lumo {

// Undo of the last recorded pass. Each entry's file is looked for under every name the
// record says it can have (its old name, its new name in the folder that name went into,
// its temporary name), and only a file with the recorded device and inode, and the recorded
// origin where the record keeps one (FileOrigin), is moved; the moves are ordered like a
// pass in RenameOrder::Auto, so chains and cycles of any pass go back whole, and no file is
// ever replaced. Entries go back a depth of folders at a time,
// so that a renamed folder has its old name again before the files below it are looked
// for, and the folders the pass made are removed once they are empty. An entry the pass
// never reached (cut short) is left out.

// One entry of the record as undo dealt with it.
struct UndoneEntry {
  std::size_t entry = 0;  // its index in the record
  std::string directory;
  std::string before;  // where its file stood when undo began (or should have stood)
  std::string after;   // its old name, given back or to be given back
  RenameFailure failure;
  // False for an entry the pass never reached: its file is under its old name and the
  // record holds no outcome for it. Not counted, and not reported.
  bool reached = true;
  // Its file is still under its temporary name (`before`): its old name was taken.
  bool inTransit = false;
  // Where `before` stood when it was not in `directory` (the pass moved the file into
  // another folder); empty otherwise.
  std::string newDirectory = {};
};

struct UndoResult {
  enum class Status {
    Done,
    Busy,        // another pass or undo holds the record
    Missing,     // there is no record
    Unreadable,  // the record is not a regular file, too large, or cannot be read
    Damaged,     // the record's header is damaged: nothing undone
  } status = Status::Done;
  std::vector<UndoneEntry> entries;       // in record order
  std::vector<std::size_t> damagedLines;  // lines of the record that were skipped
  PassCounts counts;
  // The record stays, since a file of it is still under a temporary name (an entry
  // inTransit): the next undo tries again.
  bool recordKept = false;
};

// Puts back every entry of the record at `recordPath` and then forgets the record, unless
// a file of it is still under a temporary name, or lines of it were damaged: then it is kept
// as it is (with its undo marked as ended).
// `progress` hears of each entry by its index in the record.
UndoResult undoRecordedPass(const std::string& recordPath, const PassProgress& progress = {});

// The window's undo: puts back the pass the list's rows were renamed by, marking each
// row. When the record is that pass's, only the entries whose rows are still in the
// list and hold an undo record are put back (a removed row takes its undo with it);
// when it is another's (a pass of the command line since, or of a window that crashed),
// all of it is, besides the rows. Every row without a share in it fails, as rows added
// after a pass do. The counts take in the rows and the other pass's entries. Without a
// record (Status::Missing) every row fails so.
UndoResult undoLastRename(FileList& list, const std::string& recordPath, const PassProgress& progress = {});

}  // namespace lumo
