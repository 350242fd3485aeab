// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The APEv2 tag as stored at the end of Monkey's Audio, WavPack and Musepack files (and the
// APEv1 tag, laid out alike without a header): a 32-byte footer that says how long the tag
// is, the items before it, and maybe a 32-byte header in front of them. TagLib reads these
// tags for the program; this reader serves what TagLib loses, the stored bytes of text items
// that are not UTF-8, which Windows taggers wrote in their code page.

inline constexpr std::size_t apeFooterLength = 32;

struct ApeFooter {
  std::uint32_t version = 0;  // 2000 for APEv2, 1000 for APEv1
  std::uint32_t tagSize = 0;  // the items and the footer, not the header
  std::uint32_t itemCount = 0;
  std::uint32_t flags = 0;
};

// The footer the 32 bytes are: "APETAGEX" and its numbers. Nothing for other bytes, or for
// a tag size below the footer's own.
std::optional<ApeFooter> parseApeFooter(std::string_view bytes);

// Where in `tail`, the last bytes of a file (at most apeTailLength), the footer of the
// file's APE tag begins: at the very end, or in front of an ID3v1 block ("TAG" 128 bytes
// before the end). Nothing when neither place holds a footer.
inline constexpr std::size_t apeTailLength = apeFooterLength + 128;
std::optional<std::size_t> apeFooterPlace(std::string_view tail);

enum class ApeItemType { text = 0, binary = 1, locator = 2, reserved = 3 };

struct ApeItem {
  std::string key;  // as stored: printable ASCII, 2 to 255 characters
  std::uint32_t flags = 0;
  std::string value;       // the stored bytes; a text item's values are separated by zero bytes
  std::size_t offset = 0;  // of the item's first byte, in the bytes given to parseApeItems

  ApeItemType type() const { return static_cast<ApeItemType>((flags >> 1) & 3); }
  // The first of a text item's values: its bytes up to the first zero byte.
  std::string_view firstValue() const { return std::string_view(value).substr(0, value.find('\0')); }
};

// The items of `items`, the bytes between a tag's header (or its start) and its footer,
// at most `count` of them, in stored order. Broken input is read as far as it makes sense,
// never past the bytes given:
// - an item whose header, key or value runs past the bytes ends the walk (a tag cut short
//   by a copy that stopped, or an item count larger than the items);
// - an item whose key is no key (shorter than 2 or longer than 255 characters, or a
//   character outside printable ASCII) is skipped and the walk goes on, as TagLib skips it;
// - nothing is asked of the flags beyond their type bits: writers set the others freely.
std::vector<ApeItem> parseApeItems(std::string_view items, std::uint32_t count);

// The key in ASCII upper case: keys compare without regard to case.
std::string upperApeKey(std::string_view key);

}  // namespace lumo
