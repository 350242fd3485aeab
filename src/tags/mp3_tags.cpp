#include "tags/mp3_tags.h"

#include <algorithm>

#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/mp3_file.h"

namespace lumo {

// The same as readId3v1 and readId3v2 on one handle, with the file's length asked once.
Mp3Tags readMp3Tags(const std::string& path) {
  Mp3Tags tags;
  const Mp3File file = openMp3File(path, Mp3Access::read);
  if (!file.isOpen()) return tags;
  tags.opened = true;
  const std::int64_t length = fileLength(file);
  std::string bytes;
  if (length >= std::int64_t(id3v1BlockLength) &&
      readFileBytes(file, length - std::int64_t(id3v1BlockLength), id3v1BlockLength, bytes)) {
    if (TagRecord record; parseId3v1(bytes, record)) tags.v1 = std::move(record);
  }
  if (readFileBytes(file, 0, id3v2HeaderLength, bytes) && isId3v2Header(bytes)) {
    const std::int64_t tagLength = std::min<std::int64_t>(id3v2TagLength(bytes), length);
    std::string rest;
    if (tagLength > std::int64_t(id3v2HeaderLength) &&
        !readFileBytes(file, id3v2HeaderLength, std::size_t(tagLength) - id3v2HeaderLength, rest))
      return tags;
    if (TagRecord record; parseId3v2(bytes + rest, record)) tags.v2 = std::move(record);
  }
  return tags;
}

}  // namespace lumo
