#include "tags/mp3_tags.h"

#include "tags/tag_file.h"

namespace lumo {

namespace {

std::optional<TagRecord> readTag(const Mp3File& file, bool (*reader)(const Mp3File&, TagRecord&)) {
  TagRecord record;
  if (!reader(file, record)) return std::nullopt;
  return record;
}

}  // namespace

Mp3Tags readMp3Tags(const Mp3File& file, TagsToRead which) {
  Mp3Tags tags;
  if (!file.isOpen()) return tags;
  tags.opened = true;
  switch (which) {
    case TagsToRead::both:
      tags.v1 = readTag(file, readId3v1);
      tags.v2 = readTag(file, readId3v2);
      break;
    case TagsToRead::id3v1First:
      tags.v1 = readTag(file, readId3v1);
      if (!tags.v1) tags.v2 = readTag(file, readId3v2);
      break;
    case TagsToRead::id3v2First:
      tags.v2 = readTag(file, readId3v2);
      if (!tags.v2) tags.v1 = readTag(file, readId3v1);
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
