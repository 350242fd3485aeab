// SPDX-License-Identifier: GPL-3.0-or-later
// The ID3v2 reader on any bytes: no crash, no read past the input, and what it reads
// survives a write: the tag built from the record over the old tag reads back as the same
// record and, written again over itself, gives the same bytes; and its repair to Unicode
// reads as the same record.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tags/id3/id3v2_reader.h"
#include "tags/id3/id3v2_text.h"
#include "tags/id3/id3v2_unicode.h"
#include "tags/id3/id3v2_writer.h"
#include "text/utf8.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TagRecord record;
  if (!parseId3v2(bytes, record)) return 0;
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(bytes);
  check(tag.has_value());

  if (const std::optional<std::string> unicode = id3v2TagInUnicode(bytes, {})) {
    TagRecord repaired;
    check(parseId3v2(*unicode, repaired) && repaired == record);
    check(!id3v2TagInUnicode(*unicode, {}));  // nothing is left to repair
  }

  const std::optional<NewId3v2Tag> built = buildId3v2Tag(record, {}, &*tag);
  if (!built) return 0;
  const std::string& written = built->bytes;
  TagRecord read;
  check(parseId3v2(written, read));
  // A URL beyond ASCII is written percent-encoded unless its old frame is kept, and the genre
  // may be resolved once more (the resolution is not idempotent: "(abcd))" gives ")", which
  // gives "Blues"); everything else comes back as it was.
  TagRecord expected = record;
  if (!isAscii(record.url)) expected.url = read.url;
  if (!record.genre.empty() && read.genre != record.genre) expected.genre = resolveGenreReference(record.genre);
  check(read == expected);

  const std::optional<Id3v2Tag> again = parseId3v2Frames(written);
  check(again.has_value());
  const std::optional<NewId3v2Tag> rebuilt = buildId3v2Tag(record, {}, &*again);
  check(rebuilt && rebuilt->bytes == written);
  return 0;
}
