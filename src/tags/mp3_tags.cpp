#include "tags/mp3_tags.h"

#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/mp3_file.h"

namespace lumo {

Mp3Tags readMp3Tags(const std::string& path) {
  Mp3Tags tags;
  const Mp3File file = openMp3File(path, Mp3Access::read);
  if (!file.isOpen()) return tags;
  tags.opened = true;
  if (TagRecord record; readId3v1(file, record)) tags.v1 = std::move(record);
  if (TagRecord record; readId3v2(file, record)) tags.v2 = std::move(record);
  return tags;
}

}  // namespace lumo
