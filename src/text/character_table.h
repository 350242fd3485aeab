// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// iconv's own answers for every character of a code page whose characters are all one or
// two bytes long and each have a single form: GBK, Shift_JIS, EUC-KR, the Windows code
// pages. (An ASCII byte on its own reads as itself, as everywhere in the code-page module.) An iconv call has a fixed
// cost many times that of converting a short name, and the naming modes read and write every listed name on every run;
// with the table a name converts without a call. A table is built once per code page and thread, from about 55 000
// conversions (a few milliseconds). A code page with longer characters (GB18030), with
// characters of two forms (Big5) or that reads some bytes as more than one character gets
// none, and its texts go through iconv.
class CharacterTable {
 public:
  // The table of the code page, or nothing.
  static const CharacterTable* of(std::string_view codePage);

  // Appends the UTF-8 form of the bytes. False at the first sequence that is no character of
  // the code page (or one cut off at the end); `bytes` then starts there.
  bool decode(std::string_view& bytes, std::string& out) const;

  // Appends the code-page form of UTF-8 text. False when the text is not well-formed UTF-8 or
  // holds a character that no byte sequence reads as (iconv may still know a form for it);
  // `out` is then left in between.
  bool encode(std::string_view utf8, std::string& out) const;

 private:
  static constexpr char32_t noCharacter = 0xFFFFFFFF;
  static constexpr char32_t leadByte = 0xFFFFFFFE;

  std::array<char32_t, 128> single_{};  // by byte - 0x80: a character, noCharacter or leadByte
  std::vector<char32_t> pairs_;         // by (lead - 0x80) * 256 + second byte
  std::vector<std::uint16_t> forms_;    // by code point of the BMP: its byte or two bytes, 0 for none

  friend struct CharacterTableBuilder;
};

}  // namespace lumo
