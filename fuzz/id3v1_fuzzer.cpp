// SPDX-License-Identifier: GPL-3.0-or-later
// The ID3v1 reader and writer on any 128 bytes: no crash, a block built from what was read
// is a block that reads again, and built over the block it was read from it is that block.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tags/id3/id3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TagRecord record;
  if (!parseId3v1(bytes, record)) return 0;
  const std::int32_t genre = static_cast<std::uint8_t>(bytes[127]);
  // Nothing changed: every byte stays, whatever the code page made of it.
  if (buildId3v1Block(record, genre, {}, bytes).bytes != bytes) std::abort();
  const std::string block = buildId3v1Block(record, genre).bytes;
  TagRecord read;
  if (block.size() != id3v1BlockLength || !parseId3v1(block, read)) std::abort();
  // Once through the writer, a record is stable: writing what was read gives the same block.
  const std::string again = buildId3v1Block(read, genre).bytes;
  TagRecord third;
  if (!parseId3v1(again, third) || buildId3v1Block(third, genre).bytes != again) std::abort();
  return 0;
}
