// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/apev2/apev2_tag.h"

#include "tags/little_endian.h"

namespace lumo {

namespace {

// Finds the footer of an APE tag in a file's last bytes and cuts the tag's items out of the bytes
// before it. The place apeFooterPlace returns is where parseApeFooter reads the tag size and item
// count, which bound what parseApeItems walks. Nothing is shared between calls, and the items own
// copies of their bytes.
constexpr std::string_view preamble = "APETAGEX";
constexpr std::size_t itemHeaderLength = 8;  // the value's length, the flags
constexpr std::size_t shortestKey = 2;
constexpr std::size_t longestKey = 255;

bool isKey(std::string_view key) {
  if (key.size() < shortestKey || key.size() > longestKey) return false;
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned, they fail the second.
  for (const char c : key)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace

std::optional<ApeFooter> parseApeFooter(std::string_view bytes) {
  if (bytes.size() < apeFooterLength || !bytes.starts_with(preamble)) return std::nullopt;
  ApeFooter footer;
  footer.version = littleEndian32(bytes.substr(8));
  footer.tagSize = littleEndian32(bytes.substr(12));
  footer.itemCount = littleEndian32(bytes.substr(16));
  footer.flags = littleEndian32(bytes.substr(20));
  if (footer.tagSize < apeFooterLength) return std::nullopt;
  return footer;
}

std::optional<std::size_t> apeFooterPlace(std::string_view tail) {
  constexpr std::size_t id3v1Length = apeTailLength - apeFooterLength;
  // As TagLib looks: behind an ID3v1 block the tag ends where the block begins.
  const bool id3v1 = tail.size() >= id3v1Length && tail.substr(tail.size() - id3v1Length).starts_with("TAG");
  const std::size_t after = id3v1 ? id3v1Length : 0;
  if (tail.size() < after + apeFooterLength) return std::nullopt;
  // For a 160-byte tail this is 0 in front of an ID3v1 block and 128 without one.
  const std::size_t place = tail.size() - after - apeFooterLength;
  if (!parseApeFooter(tail.substr(place))) return std::nullopt;
  return place;
}

std::vector<ApeItem> parseApeItems(std::string_view items, std::uint32_t count) {
  std::vector<ApeItem> found;
  std::size_t at = 0;
  // `at` never passes the end, so the unsigned subtraction cannot wrap.
  for (std::uint32_t i = 0; i < count && items.size() - at >= itemHeaderLength; ++i) {
    const std::size_t valueLength = littleEndian32(items.substr(at));
    const std::uint32_t flags = littleEndian32(items.substr(at + 4));
    const std::size_t keyAt = at + itemHeaderLength;
    const std::size_t keyEnd = items.find('\0', keyAt);
    if (keyEnd == std::string_view::npos) break;
    const std::size_t valueAt = keyEnd + 1;
    // Compared with what remains, as adding a huge stored length to valueAt could overflow where
    // size_t has 32 bits.
    if (valueLength > items.size() - valueAt) break;
    const std::string_view key = items.substr(keyAt, keyEnd - keyAt);
    if (isKey(key)) found.push_back({std::string(key), flags, std::string(items.substr(valueAt, valueLength)), at});
    // Key "Title" with a 3-byte value moves on by 8 + 5 + 1 + 3 = 17 bytes; a skipped item moves
    // on too, and counts towards `count`.
    at = valueAt + valueLength;
  }
  return found;
}

std::string upperApeKey(std::string_view key) {
  std::string upper(key);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return upper;
}

}  // namespace lumo
