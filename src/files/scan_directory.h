#pragma once

#include <string>
#include <vector>

namespace lumo {

// The names of the regular files directly inside `directory` (which ends with "/"), in
// natural name order. Subdirectories are neither listed nor entered. Names that begin
// with "." are hidden files on Linux and are left out, as a file manager leaves them
// out; a hidden file can still be added by choosing or dropping it. A directory that
// cannot be read gives no names.
std::vector<std::string> scanDirectory(const std::string& directory);

}  // namespace lumo
