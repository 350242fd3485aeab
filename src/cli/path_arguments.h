#pragma once

#include <string>
#include <vector>

#include "files/file_list.h"

namespace lumo::cli {

// Appends the files the PATH arguments name, in argument order: a file as itself, a
// directory as its files (natural name order, no subdirectories, no hidden files, as
// adding a directory in the window takes them). Directories are made absolute, so a
// recorded pass can be undone from anywhere. A PATH that does not exist is reported on
// standard error and skipped; the result is false when any was.
bool addPathArguments(FileList& list, const std::vector<std::string>& paths);

}  // namespace lumo::cli
