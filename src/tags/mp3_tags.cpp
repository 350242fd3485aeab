// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/mp3_tags.h"

#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/tag_file.h"

namespace lumo {

namespace {

using TagParser = bool (*)(std::string_view, TagRecord&, const LegacyTextReading&);
using TagReader = TagBytes (*)(const Mp3File&, std::int64_t);

// The path both tags take, with the reader and parser passed in. Nothing comes back for a missing
// tag, a failed read or bytes the parser rejects; only `fault` tells a failed read from the rest,
// and it keeps the first failure when both reads fail.
std::optional<TagRecord> readTag(const Mp3File& file, std::int64_t length, TagReader reader, TagParser parser,
                                 const LegacyTextReading& legacy, FileFault& fault) {
  const TagBytes bytes = reader(file, length);
  if (bytes.failed() && !fault.failed()) fault = bytes.fault;
  TagRecord record;
  if (!bytes.found() || !parser(bytes.bytes, record, legacy)) return std::nullopt;
  return record;
}

}  // namespace

Mp3Tags readMp3Tags(const Mp3File& file, const LegacyTextReading& legacy, TagsToRead which) {
  if (!file.isOpen()) return {};
  return readMp3Tags(file, fileLength(file), legacy, which);
}

Mp3Tags readMp3Tags(const Mp3File& file, std::int64_t length, const LegacyTextReading& legacy, TagsToRead which) {
  Mp3Tags tags;
  if (!file.isOpen()) return tags;
  tags.opened = true;
  // Lambdas, so that a tag is read only when the switch below calls for it.
  const auto v1 = [&] { return readTag(file, length, readId3v1Block, parseId3v1, legacy, tags.readFault); };
  const auto v2 = [&] { return readTag(file, length, readId3v2Tag, parseId3v2, legacy, tags.readFault); };
  switch (which) {
    case TagsToRead::both:
      tags.v1 = v1();
      tags.v2 = v2();
      break;
    case TagsToRead::id3v1First:
      tags.v1 = v1();
      // A failed read of the first tag also leads here, so the result can hold the other tag and a
      // readFault together.
      if (!tags.v1) tags.v2 = v2();
      break;
    case TagsToRead::id3v2First:
      tags.v2 = v2();
      if (!tags.v2) tags.v1 = v1();
      break;
  }
  return tags;
}

Mp3Tags readMp3Tags(const std::string& path, const LegacyTextReading& legacy, const CutShortEdits& edits,
                    TagsToRead which) {
  const Mp3File file = openSettledMp3File(path, Mp3Access::read, edits);
  // A handle that did not open has an all-zero status; the length 0 does no harm, as the overload
  // returns before using it.
  return readMp3Tags(file, file.openedStatus().st_size, legacy, which);
}

// The result refers into `tags`, which must outlive it. With neither tag present it is the other,
// empty optional.
const std::optional<TagRecord>& preferredTag(const Mp3Tags& tags, bool preferV1) {
  if (preferV1) return tags.v1 ? tags.v1 : tags.v2;
  return tags.v2 ? tags.v2 : tags.v1;
}

}  // namespace lumo
