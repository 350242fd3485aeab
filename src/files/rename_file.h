#pragma once

#include <string>
#include <string_view>

namespace lumo {

// True when `name` names an entry directly inside a directory: not empty, not "." or
// "..", and holding neither "/" nor a NUL byte. A track text "3/12" is not a file name:
// it would move the file into a folder "3".
bool isPlainFileName(std::string_view name);

// Renames directory + oldName to directory + newName (`directory` ends with "/") and
// never replaces an existing file: when the target exists, the source does not, either
// name is not a plain file name, or the system refuses, it fails and moves nothing.
// Names are bytes and need not be UTF-8. Renaming to the unchanged name succeeds when
// the file exists. On a file system that ignores letter case, a name that differs only
// in case (the target being the source itself) is renamed, through a temporary name.
bool renameFile(const std::string& directory, std::string_view oldName, std::string_view newName);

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

// One method alone, on two full paths. renameFile tries them in order; this is the
// seam through which each of them is tested on any file system.
MoveResult moveWithoutReplacing(NoReplaceMethod method, const std::string& from, const std::string& to);

}  // namespace lumo
