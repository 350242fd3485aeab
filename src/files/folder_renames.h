// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "files/file_list.h"

namespace lumo {

// Folders a pass or an undo renamed, each by its path before (ending with "/", in the terms
// the list's directories are in) to its new name. A folder renamed carries every file below
// it along; the list's directories are brought along with followFolderRenames.
using FolderRenames = std::unordered_map<std::string, std::string>;

// Rewrites the directory of every entry that lies below a renamed folder, however deep,
// each folder of its path taking its new name.
void followFolderRenames(FileList& list, const FolderRenames& renamed);

// The number of folders in a path ("/a/b/" is 2): a folder's files lie deeper than it.
std::size_t pathDepth(std::string_view directory);

}  // namespace lumo
