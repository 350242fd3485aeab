#pragma once

#include <string>
#include <string_view>

namespace lumo {

// What the core needs of the operating system, in one place.

// The directory of the running executable, ending with "/"; empty when it cannot be found.
std::string programDirectory();

// True when a file can be created in the directory.
bool isWritableDirectory(const std::string& directory);

// Where config.ini and dir.txt live, ending with "/": the program's directory when it
// is writable and not a system directory such as /usr/bin (a program unpacked into a
// folder of its own), otherwise
// $XDG_CONFIG_HOME/lumo-renamer/ (default ~/.config/lumo-renamer/), created when missing.
std::string configDirectory();

// True when the path names something that exists and is not a directory (a link counts
// by what it points to).
bool isExistingFile(const std::string& path);

// Where the command line keeps the record of its last rename pass, ending with "/":
// $XDG_STATE_HOME/lumo-renamer/ (default ~/.local/state/lumo-renamer/), created for the
// user alone when missing. Empty when there is no home to put it in.
std::string stateDirectory();

// The folder the state folder goes in ($XDG_STATE_HOME, or ~/.local/state), without
// "lumo-renamer/" and whether or not it exists; empty when there is no home.
std::string stateBaseDirectory();

// Writes all the bytes to the open file, however many calls it takes.
bool writeAll(int fd, std::string_view bytes);

// Creates a directory and its missing parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

}  // namespace lumo
