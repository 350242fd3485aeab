// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "files/added_paths.h"
#include "files/file_list.h"

namespace lumo::cli {

// Appends the files the PATH arguments name, in argument order: a file as itself, a
// directory as adding a folder in the window takes it, as `folders` says (its files in
// natural name order, no hidden files; with subfolders, theirs too). Directories are made
// absolute, so a recorded pass can be undone from anywhere. A PATH that does not exist is
// reported on standard error and skipped; the result is false when any was.
bool addPathArguments(FileList& list, const std::vector<std::string>& paths, const FolderAdding& folders = {});

}  // namespace lumo::cli
