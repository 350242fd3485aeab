// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/legacy_guess.h"

#include <cstdint>

#include "text/utf8.h"

namespace lumo {

namespace {

// GB2312 in its EUC form: both bytes of a character lie in 0xA1..0xFE, its first no higher
// than 0xF7 (rows 0xF8 and up hold nothing).
constexpr bool isGb2312Lead(unsigned char byte) { return byte >= 0xA1 && byte <= 0xF7; }
constexpr bool isGb2312Trail(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

// ß and the lowercase accented letters of Windows-1252 (0xF7 is "÷").
constexpr bool isWesternLowercaseAccent(unsigned char byte) { return byte >= 0xDF && byte != 0xF7; }
constexpr bool isAsciiLowercase(unsigned char byte) { return byte >= 'a' && byte <= 'z'; }

unsigned char at(std::string_view bytes, std::size_t index) {
  return index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0;
}

// Pairs up as GB2312; `westernPair` tells whether some pair reads better as two letters of a
// Western word.
bool pairsAsGb2312(std::string_view bytes, bool& westernPair) {
  westernPair = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char lead = at(bytes, i);
    if (lead < 0x80) continue;
    const unsigned char trail = at(bytes, i + 1);
    if (!isGb2312Lead(lead) || !isGb2312Trail(trail)) return false;
    if (isWesternLowercaseAccent(lead) && isWesternLowercaseAccent(trail) &&
        ((i > 0 && isAsciiLowercase(at(bytes, i - 1))) || isAsciiLowercase(at(bytes, i + 2))))
      westernPair = true;
    ++i;
  }
  return true;
}

// The code point of the UTF-8 sequence at `i` of well-formed text, and its length.
char32_t codePointAt(std::string_view text, std::size_t i, std::size_t& length) {
  length = characterLength(text, i);
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(at(text, i + k)); };
  switch (length) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  }
}

// Œ œ Š š Ÿ Ž ž: the letters beyond Latin-1 that Western European texts use.
bool isWesternBeyondLatin1(char32_t c) {
  return c == 0x152 || c == 0x153 || c == 0x160 || c == 0x161 || c == 0x178 || c == 0x17D || c == 0x17E;
}

}  // namespace

std::string_view guessLegacyCodePage(std::string_view bytes) {
  bool westernPair = false;
  return pairsAsGb2312(bytes, westernPair) && !westernPair ? guessedChinese : guessedWestern;
}

bool isGbkThatLooksLikeUtf8(std::string_view bytes) {
  bool westernPair = false;
  if (isAscii(bytes) || !isValidUtf8(bytes) || !pairsAsGb2312(bytes, westernPair)) return false;
  for (std::size_t i = 0, length = 0; i < bytes.size(); i += length) {
    const char32_t c = codePointAt(bytes, i, length);
    if (c >= 0x100 && c < 0x800 && !isWesternBeyondLatin1(c)) return true;
  }
  return false;
}

}  // namespace lumo
