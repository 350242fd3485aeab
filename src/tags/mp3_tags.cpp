#include "tags/mp3_tags.h"

#include "tags/tag_file.h"

namespace lumo {

namespace {

using TagReader = bool (*)(const Mp3File&, std::int64_t, TagRecord&);

std::optional<TagRecord> readTag(const Mp3File& file, std::int64_t length, TagReader reader) {
  TagRecord record;
  if (!reader(file, length, record)) return std::nullopt;
  return record;
}

}  // namespace

Mp3Tags readMp3Tags(const Mp3File& file, TagsToRead which) {
  Mp3Tags tags;
  if (!file.isOpen()) return tags;
  tags.opened = true;
  const std::int64_t length = fileLength(file);
  switch (which) {
    case TagsToRead::both:
      tags.v1 = readTag(file, length, readId3v1);
      tags.v2 = readTag(file, length, readId3v2);
      break;
    case TagsToRead::id3v1First:
      tags.v1 = readTag(file, length, readId3v1);
      if (!tags.v1) tags.v2 = readTag(file, length, readId3v2);
      break;
    case TagsToRead::id3v2First:
      tags.v2 = readTag(file, length, readId3v2);
      if (!tags.v2) tags.v1 = readTag(file, length, readId3v1);
      break;
  }
  return tags;
}

Mp3Tags readMp3Tags(const std::string& path, TagsToRead which) {
  return readMp3Tags(openMp3File(path, Mp3Access::read), which);
}

const std::optional<TagRecord>& preferredTag(const Mp3Tags& tags, bool preferV1) {
  if (preferV1) return tags.v1 ? tags.v1 : tags.v2;
  return tags.v2 ? tags.v2 : tags.v1;
}

}  // namespace lumo
