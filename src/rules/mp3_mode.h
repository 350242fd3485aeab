#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_list.h"

namespace lumo {

// Options of the MP3 tag naming mode (page "MP3标签").
struct Mp3NamingOptions {
  std::string pattern;  // "#1".."#6" stand for tag fields
  bool preferV1 = false;
};

// Names entries 1..n from their tags; the mode is always run for all entries. A name that is
// not UTF-8 gets its new name in `codePage`, the code page it is read in.
void applyMp3Mode(FileList& list, const Mp3NamingOptions& options, std::size_t n, std::string_view codePage);

}  // namespace lumo
