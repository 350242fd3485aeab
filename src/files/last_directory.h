// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace lumo {

// dir.txt: the directory in which files were last chosen in the open dialog, one line
// of file-system bytes ending with CR LF.

// Opens the file, creating it empty when missing, and gives its first line (without
// the line break; empty for an empty file), or nothing when it can be neither opened
// nor created. Only a file that opened is written back.
std::optional<std::string> openLastDirectory(const std::string& file);

// Replaces the whole file with the directory and CR LF.
bool saveLastDirectory(const std::string& file, const std::string& directory);

}  // namespace lumo
