// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// Character positions in UTF-8 text. A character is one well-formed UTF-8 sequence;
// a byte that does not begin a well-formed sequence (a stray continuation byte, a
// truncated or overlong sequence, an encoded surrogate, a GBK byte in an old file
// name) counts as one character of its own and is kept as it is.

// Length in bytes of the character that starts at byte offset `at` (1 to 4); 0 at the end.
std::size_t characterLength(std::string_view text, std::size_t at);

// True when the bytes at `at` are a well-formed UTF-8 sequence (and not just a lone byte).
bool isWellFormedAt(std::string_view text, std::size_t at);

std::size_t characterCount(std::string_view text);

// Byte offset of the character with the 0-based index `index`; text.size() when the
// text has no more than `index` characters.
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index);

// Inserts `insertion` so that it begins at the 1-based character position `position`.
// Positions below 1 put it in front, positions past the end put it after the last character.
std::string insertAtCharacter(std::string_view text, std::int64_t position, std::string_view insertion);

// True when the whole text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// True when no byte of the text is above 0x7F.
bool isAscii(std::string_view text);

}  // namespace lumo
