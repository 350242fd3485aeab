// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/rename_failure.h"

namespace lumo {

// True when `name` names an entry directly inside a directory: not empty, not "." or
// "..", and holding neither "/" nor a NUL byte. A track text "3/12" is not a file name:
// it would move the file into a folder "3".
bool isPlainFileName(std::string_view name);

// A name for a file in transit, in its own directory: prefix + number + ".tmp". The
// prefix names the pass and the number the entry, so that the record of the pass tells
// where a file cut off in transit is.
struct TemporaryName {
  std::string_view prefix;
  std::size_t number = 0;
  std::string text() const;
};

// Renames oldName to newName inside the open directory and never replaces an existing
// file: when the target exists, the source does not, either name is not a plain file
// name, or the system refuses, it fails with the reason and moves nothing. Names are
// bytes and need not be UTF-8. Renaming to the unchanged name succeeds when the file
// exists. On a file system that ignores letter case, a name that differs only in case
// (the target being the source itself) is renamed through `temporary`, so that a kill
// between the two steps leaves the file where undo will look for it; a target that is an
// entry of its own, a hard link of the source included, is never taken.
RenameFailure renameInDirectory(int directoryFd, const std::string& oldName, const std::string& newName,
                                const TemporaryName& temporary);

// Whether the directory holds an entry spelled exactly `name`, byte for byte: on a file
// system that ignores case, "A.txt" leads to the file listed as "a.txt", but only "a.txt"
// is listed. Reads the whole directory; true when it cannot be read.
bool listsEntry(int directoryFd, std::string_view name);

// The ways of renaming a path without replacing an existing one, in the order they are
// tried: the kernel's no-replace rename; where a file system refuses that flag, a hard
// link under the new name and then removing the old one; where hard links are refused
// too, claiming the new name with an exclusively created placeholder that the rename
// then takes the place of.
enum class NoReplaceMethod { RenameFlag, HardLink, Placeholder };

enum class MoveResult {
  Moved,
  TargetExists,
  Unsupported,  // the file system does not offer this method
  Failed,
};

struct MoveOutcome {
  MoveResult result = MoveResult::Failed;
  int error = 0;  // the errno of the call that refused, unless Moved
};

// What a placeholder holds, and whether an entry of the directory is one: a file of the
// pass's own, left behind only by a kill between claiming the name and the rename.
inline constexpr std::string_view placeholderText = "placeholder of lumo-rename, for a file being renamed\n";
bool isPlaceholder(int directoryFd, const std::string& name);

// One method alone, names taken relative to `directoryFd` (AT_FDCWD for full paths).
// Each method is tried in order by renameInDirectory; this is the seam through which
// each of them is tested on any file system.
MoveOutcome moveWithoutReplacing(NoReplaceMethod method, int directoryFd, const char* from, const char* to);

// The first method the file system offers.
MoveOutcome moveWithoutReplacing(int directoryFd, const char* from, const char* to);

// The same from one directory into another of the same file system.
MoveOutcome moveWithoutReplacing(NoReplaceMethod method, int fromFd, const char* from, int toFd, const char* to);
MoveOutcome moveWithoutReplacing(int fromFd, const char* from, int toFd, const char* to);

// Moves oldName of one open directory to newName of another as renameInDirectory renames
// within one, never replacing a file; across file systems it fails (EXDEV) and copies
// nothing.
RenameFailure moveToDirectory(int fromFd, const std::string& oldName, int toFd, const std::string& newName);

// Swaps the names of two files in one step, where the file system can (Unsupported
// where it cannot, and nothing moved).
MoveOutcome exchangeNames(int directoryFd, const char* a, const char* b);

}  // namespace lumo
