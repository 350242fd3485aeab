// The record of the last tag write on any bytes: reading it never crashes or asks for more
// memory than it holds, every file it gives has lengths some file can have, and writing
// those files and reading them again gives the same files with no damage.
//
// The input is a list of pieces: a kind byte, a 16-bit little-endian length and that many
// bytes. A piece whose kind has its top bit clear becomes an entry of that kind with its
// checks, so that the fuzzer reaches every kind of sound entry; one with it set is written
// as it stands (damage, or an entry cut short at the end).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/state_record.h"
#include "tags/tag_undo_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string whole = lumo::tagUndoRecordBytes({});
  std::string record = whole;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (input.size() >= 3) {
    const auto kind = static_cast<unsigned char>(input[0]);
    const std::size_t length =
        std::min<std::size_t>(input.size() - 3, static_cast<unsigned char>(input[1]) |
                                                    (std::size_t(static_cast<unsigned char>(input[2])) << 8));
    const std::string_view payload = input.substr(3, length);
    input.remove_prefix(3 + length);
    if (kind & 0x80)
      record.append(payload);
    else
      lumo::appendStateEntry(record, char(kind), payload);
  }

  const std::optional<lumo::TagUndoRecordContents> read = lumo::parseTagUndoRecord(record);
  if (!read) std::abort();  // its header is whole
  for (const lumo::TagUndoEntry& entry : read->entries)
    if (entry.newStartLength < 0 || entry.newEndLength < 0 || entry.newStartLength + entry.newEndLength > entry.newSize)
      std::abort();
  const std::optional<lumo::TagUndoRecordContents> again =
      lumo::parseTagUndoRecord(lumo::tagUndoRecordBytes(read->entries, read->ended));
  if (!again || again->damaged != 0 || again->entries != read->entries || again->ended != read->ended) std::abort();
  return 0;
}
