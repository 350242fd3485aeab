// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <string>

#include "system/edit_journal.h"
#include "system/file_fault.h"
#include "system/windowed_move.h"

namespace lumo {

// What a file is, measured against its entry in a journal (edit_journal.h): the state the
// edit found, the state it makes, a state between the two that only our edit cut short can
// leave, or none of these (another program changed it).
//
// A file written in place is between the two when its length lies between the old and the
// new one, the samples of the bytes no region touches hold, and every block of every region
// holds its old bytes or its new ones (a block past the old end may hold anything: that is
// where a write that makes the file longer was cut short). A file replaced by a new one is
// only ever old or new.
enum class FileState { old, edited, between, changed };

struct FileCheck {
  FileState state = FileState::changed;
  FileFault fault;  // a read that failed; then `state` says nothing
};

// Checks the file open as `descriptor` (of `status`) against `file`, whose old bytes the
// journal open as `journal` holds.
FileCheck checkFile(int descriptor, const struct stat& status, const JournalFile& file, int journal);

// Whether the file open as `descriptor` is the one the entry was made for: the same device
// and inode, and the same birth time (or, where the file system keeps none, the same path).
bool isJournalledFile(int descriptor, const std::string& path, const JournalFile& file);

// The identity and birth time of the file open as `descriptor`, for its entry.
bool identifyFile(int descriptor, JournalFile& file);

// Gives a file written in place its old bytes back from the journal and its old length, and
// puts it on the disk; false with the fault.
FileFault restoreInPlace(int descriptor, const JournalFile& file, int journal);

// The file's old bytes as a new file that replaces the one open as `descriptor` at the
// entry's path (the undo of a file that was replaced). On success the descriptor of the new
// file, locked; `expected` is the status the file must still have just before the rename.
struct ReplacedBack {
  int descriptor = -1;
  FileFault fault;
};
ReplacedBack replaceWithOldBytes(int descriptor, const struct stat& expected, const JournalFile& file, int journal);

// A windowed edit as a move (windowed_move.h): the edit itself, and the one that turns the
// new file back into the old, their bytes read from the journal.
MoveEdit forwardMoveOf(const JournalFile& file);
MoveEdit inverseMoveOf(const JournalFile& file);

}  // namespace lumo
