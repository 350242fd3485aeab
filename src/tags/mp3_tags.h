#pragma once

#include <optional>
#include <string>

#include "tags/tag_record.h"

namespace lumo {

// Both tags of one MP3 file, for callers that read many files (the MP3 naming mode, the
// command line): one open, and reads of only the ID3v2 header and tag and the last 128
// bytes.
struct Mp3Tags {
  bool opened = false;          // false: the file could not be opened for reading
  std::optional<TagRecord> v1;  // readId3v1 into an empty record, when the file has the tag
  std::optional<TagRecord> v2;  // readId3v2 into an empty record, when the file has the tag
};

Mp3Tags readMp3Tags(const std::string& path);

}  // namespace lumo
