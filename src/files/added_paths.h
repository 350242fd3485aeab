#pragma once

#include <string>
#include <vector>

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

}  // namespace lumo
