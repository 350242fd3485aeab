#pragma once

#include <string>

#include "system/file_edit.h"
#include "system/file_fault.h"
#include "system/repair_outcome.h"

namespace lumo {

// Editing a file's own bytes, for a file that must stay the same file: one with more names
// than one (every name must see the change), or one whose user wants its inode kept.
//
// Before a byte changes, every byte the edit will overwrite is saved in `savedDirectory`
// (the whole file when the bytes between the two ends must move), in a file named after
// the edited file's device and inode that appears complete or not at all. When the edit is
// on the disk the saved bytes go again. A run cut short leaves them behind, and
// repairCutShortEdit on the same file settles it: a file that holds every new byte keeps
// them, any other gets its old bytes back. The file is never left changed and unsaved.

// Makes the edit on the file open for reading and writing as `descriptor` (known as
// `path`); the caller holds it locked against other writers. A failure after the first
// byte changed puts the old bytes back before it returns (FileAction::writeInPlace);
// when even that fails the fault is FileAction::restore and the saved bytes stay for a
// later repair.
FileFault editInPlace(int descriptor, const std::string& path, const FileEdit& edit, const std::string& savedDirectory);

// Settles an edit of the file that was cut short, before anything else reads or writes it.
RepairResult repairCutShortEdit(int descriptor, const std::string& path, const std::string& savedDirectory);

// False when `savedDirectory` holds nothing (or is not there): no edit was cut short, and
// a reader of many files need not settle each one. An edit that begins later locks its
// file, and a reader sees the file before it or after it.
bool mayHoldCutShortEdits(const std::string& savedDirectory);

}  // namespace lumo
