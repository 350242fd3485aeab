// The ID3v2 reader on any bytes: no crash, no read past the input, and what it reads
// survives a write: the tag built from the record and the carried frames reads back as the
// same record and, written again, gives the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tags/id3v2_reader.h"
#include "tags/id3v2_text.h"
#include "tags/id3v2_writer.h"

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

  const std::optional<std::string> written = buildId3v2Tag(record, framesToCarry(*tag));
  if (!written) return 0;
  TagRecord read;
  check(parseId3v2(*written, read));
  // A URL outside GBK is written percent-encoded, and the genre is resolved once more (the
  // resolution is not idempotent: "(abcd))" gives ")", which gives "Blues"); everything else
  // comes back as it was.
  TagRecord expected = record;
  if (!exactGbk(record.url)) expected.url = read.url;
  if (!record.genre.empty()) expected.genre = resolveGenreReference(record.genre);
  check(read == expected);

  const std::optional<Id3v2Tag> again = parseId3v2Frames(*written);
  check(again.has_value());
  check(buildId3v2Tag(record, framesToCarry(*again)) == written);
  return 0;
}
