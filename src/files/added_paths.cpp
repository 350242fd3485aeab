// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/added_paths.h"

#include "files/scan_directory.h"
#include "system/paths.h"

namespace lumo {

// Turns paths into runs of names by directory, and adds folders to a list. groupByDirectory
// compares a path with the last run only, so files from a, b and a again give three runs and the
// order is kept; sortDroppedPaths groups the files of a drop with it, while addFolder gets its
// names by scanning or walking directories.
std::vector<FileRun> groupByDirectory(const std::vector<std::string>& paths) {
  std::vector<FileRun> runs;
  for (const std::string& path : paths) {
    PathParts parts = splitPath(path);
    if (runs.empty() || runs.back().directory != parts.directory) runs.push_back({std::move(parts.directory), {}});
    runs.back().names.push_back(std::move(parts.name));
  }
  return runs;
}

DroppedPaths sortDroppedPaths(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  DroppedPaths sorted;
  for (const std::string& path : paths) (isExistingFile(path) ? files : sorted.directories).push_back(path);
  sorted.files = groupByDirectory(files);
  return sorted;
}

void addFolder(FileList& list, const std::string& directory, const FolderAdding& how) {
  if (how.itself) {
    const auto appendItself = [&](const std::string& folder) {
      // Without its final "/", the path splits into the folder's own name and its parent: "/a/b/"
      // is split as "/a/b". The root leaves an empty string and so no name.
      PathParts parts = splitPath(folder.substr(0, folder.size() - 1));
      if (!parts.name.empty()) appendFolderEntry(list, parts.name, parts.directory);
    };
    if (!how.subfolders) return appendItself(directory);
    return walkDirectoryTree(directory, [&](FileRun&& folder) {
      appendItself(folder.directory);
      appendEntries(list, folder.names, folder.directory);
    });
  }
  if (!how.subfolders) return appendEntries(list, scanDirectory(directory), directory);
  const std::vector<FileRun> runs = scanDirectoryTree(directory);
  // Without runs the loop below never calls appendEntries.
  if (runs.empty()) clearNamingStatuses(list);  // as adding an empty folder does
  for (const FileRun& run : runs) appendEntries(list, run.names, run.directory);
}

}  // namespace lumo
