// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace lumo {

class MainWindow;

// The files and folders named on the command line, as the file manager's "Open with" and
// the launcher pass them, made full paths: a relative one is taken from
// workingDirectory, "." steps and doubled slashes are dropped, ".." is kept (through a
// symbolic link it does not mean the parent of the text before it). The bytes of a name are
// kept as they are. Empty arguments are no paths.
std::vector<std::string> startupPaths(const std::vector<std::string>& arguments, const std::string& workingDirectory);

// Adds those paths to the window's list exactly as a drop of the same paths would: files
// first, then the files of the folders. Without arguments nothing happens.
void addStartupPaths(MainWindow& window, const std::vector<std::string>& arguments,
                     const std::string& workingDirectory);

}  // namespace lumo
