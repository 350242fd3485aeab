// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folder_renames.h"

#include <algorithm>

namespace lumo {

void followFolderRenames(FileList& list, const FolderRenames& renamed) {
  if (renamed.empty()) return;
  std::size_t first = list.count();
  std::size_t last = 0;
  std::string before;
  std::string after;
  for (std::size_t row = 0; row < list.count(); ++row) {
    std::string& directory = list.entries[row].directory;
    // The path is rebuilt one folder at a time; each prefix of the path as it was is looked
    // up, so that a folder below a renamed one is found under its old path too.
    before.clear();
    after.clear();
    bool changed = false;
    for (std::size_t at = 0; at < directory.size();) {
      const std::size_t slash = std::min(directory.find('/', at), directory.size() - 1);
      const std::string_view folder = std::string_view(directory).substr(at, slash - at);
      before.append(folder).push_back('/');
      const auto found = folder.empty() ? renamed.end() : renamed.find(before);
      if (found != renamed.end()) {
        after.append(found->second).push_back('/');
        changed = true;
      } else {
        after.append(folder).push_back('/');
      }
      at = slash + 1;
    }
    if (!changed) continue;
    directory = after;
    first = std::min(first, row);
    last = row;
  }
  notifyChanged(list, first, last);
}

std::size_t pathDepth(std::string_view directory) {
  return static_cast<std::size_t>(std::count(directory.begin(), directory.end(), '/')) -
         (directory.starts_with('/') ? 1 : 0);
}

}  // namespace lumo
