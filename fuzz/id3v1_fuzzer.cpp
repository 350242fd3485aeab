// The ID3v1 reader and writer on any 128 bytes: no crash, and a block built from what was
// read is a block that reads again.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tags/id3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TagRecord record;
  if (!parseId3v1(bytes, record)) return 0;
  const std::string block = buildId3v1Block(record, static_cast<std::int32_t>(bytes[127]));
  TagRecord read;
  if (block.size() != id3v1BlockLength || !parseId3v1(block, read)) std::abort();
  // Once through the writer, a record is stable: writing what was read gives the same block.
  const std::string again = buildId3v1Block(read, static_cast<std::int32_t>(bytes[127]));
  TagRecord third;
  if (!parseId3v1(again, third) || buildId3v1Block(third, static_cast<std::int32_t>(bytes[127])) != again) std::abort();
  return 0;
}
