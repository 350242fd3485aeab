#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_list.h"

namespace lumo {

// A name split at its last ".": the extension keeps its dot. "a.b.mp3" is "a.b" and
// ".mp3"; ".htaccess" is "" and ".htaccess"; "abc." is "abc" and "."; "README" is
// "README" and "".
struct NameParts {
  std::string mainName;
  std::string extension;
};
NameParts splitName(std::string_view name);

// Puts the main name of each of entries 1..n into its newName and returns their
// extensions, in order. The modes then rework both and join them.
std::vector<std::string> splitNames(FileList& list, std::size_t n);

// True when the text after the last "." of the name equals `extension`, letter case
// aside: hasExtension("song.Mp3", "MP3") holds, hasExtension("mp3", "mp3") does not.
bool hasExtension(std::string_view name, std::string_view extension);

}  // namespace lumo
