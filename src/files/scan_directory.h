// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/added_paths.h"

namespace lumo {

// The names of the regular files directly inside `directory` (which ends with "/"), in
// natural name order. Subdirectories are neither listed nor entered. Names that begin
// with "." are hidden files on Linux and are left out, as a file manager leaves them
// out; a hidden file can still be added by choosing or dropping it. A directory that
// cannot be read gives no names.
std::vector<std::string> scanDirectory(const std::string& directory);

// The files of `directory` and of every folder below it, depth first: a folder's own files
// (as scanDirectory takes them), then each of its subfolders whole, in natural name order.
// One run per folder that holds files. Hidden folders are left out, and a link to a folder
// is not followed, so a tree that links back into itself is read once.
std::vector<FileRun> scanDirectoryTree(const std::string& directory);

// The same walk, telling `visit` of every folder of the tree in turn (`directory` first),
// with its files, also when it has none.
void walkDirectoryTree(const std::string& directory, const std::function<void(FileRun&& folder)>& visit);

}  // namespace lumo
