// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lumo {

// Where the program keeps its files. The directories are worked out from the program's
// directory and the environment handed in, so that tests can say what they are; the
// forms without arguments ask the running process.

// The environment variables that decide the directories; empty when unset.
struct DirectoryEnvironment {
  std::string home;
  std::string xdgConfigHome;
  std::string xdgStateHome;
};

// The running process's values of HOME, XDG_CONFIG_HOME and XDG_STATE_HOME.
DirectoryEnvironment processEnvironment();

// The directory of the running executable, ending with "/"; empty when it cannot be found.
std::string programDirectory();

// Where config.ini and dir.txt live, ending with "/": the program's directory when it
// is writable and not a system directory such as /usr/bin (a program unpacked into a
// folder of its own), otherwise $XDG_CONFIG_HOME/lumo-renamer/ (default
// ~/.config/lumo-renamer/), created when missing; the program's directory when there is
// neither.
std::string configDirectory(const std::string& programDirectory, const DirectoryEnvironment& environment);
std::string configDirectory();

// Where the record of the last rename pass lives, ending with "/":
// $XDG_STATE_HOME/lumo-renamer/ (default ~/.local/state/lumo-renamer/), created for the
// user alone when missing. Empty when there is no home to put it in or it cannot be made.
std::string stateDirectory(const DirectoryEnvironment& environment);
std::string stateDirectory();

// The folder the state directory goes in ($XDG_STATE_HOME, or ~/.local/state), whether
// or not it exists; empty when there is no home. It tells "no home" from "cannot be made".
std::string stateBaseDirectory(const DirectoryEnvironment& environment);

}  // namespace lumo
