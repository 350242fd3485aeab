// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "files/file_list.h"

namespace lumo {

// Names that lie in one directory, as appendEntries takes them.
struct FileRun {
  std::string directory;
  std::vector<std::string> names;
};

// The paths in their order, one run per stretch of consecutive paths from the same
// directory: files chosen in one folder make a single run.
std::vector<FileRun> groupByDirectory(const std::vector<std::string>& paths);

// A drop, sorted: the paths that name existing files, grouped as above, and every
// other path, in drop order, to be added as a directory after the files.
struct DroppedPaths {
  std::vector<FileRun> files;
  std::vector<std::string> directories;
};
DroppedPaths sortDroppedPaths(const std::vector<std::string>& paths);

// How a folder is added: its own files in natural name order, as the window's "选择目录"
// takes them, or with `subfolders` also the files of every folder below it, depth first
// (scanDirectoryTree). With `itself` the folder is one entry of its own instead; with
// both, so is every folder below it, each followed by its files: the whole tree, as a
// conversion of names from an old code page takes it.
struct FolderAdding {
  bool subfolders = false;
  bool itself = false;
};

// Appends the files (or folders) of `directory` (ending with "/") as `how` says. The root
// folder has no name to change and is never an entry itself.
void addFolder(FileList& list, const std::string& directory, const FolderAdding& how);

}  // namespace lumo
