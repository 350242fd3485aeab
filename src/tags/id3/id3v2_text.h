// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace lumo {

// The four text encodings of ID3v2 frames, by their encoding byte. Encoding 0 is Latin-1
// by the letter of the format, but the files this program meets hold the code page of the
// tagger's system there (GBK on Chinese Windows), which decodes pure ASCII the same: it is
// read in the legacy code page the user chose.
enum class TextEncoding : std::uint8_t {
  legacy = 0,
  utf16 = 1,    // UTF-16 with a byte order mark
  utf16be = 2,  // UTF-16 big-endian, no mark (ID3v2.4)
  utf8 = 3,     // ID3v2.4
};

// The encoding of an encoding byte; nothing for bytes above 3.
std::optional<TextEncoding> textEncodingOf(std::uint8_t byte);

// The encoding named by the first byte of a frame's content; nothing for an empty content
// or a byte above 3.
std::optional<TextEncoding> leadingEncoding(std::string_view content);

// Bytes of the terminator that ends a text: one zero byte, or two for UTF-16.
std::size_t terminatorLength(TextEncoding encoding);

// The text in front of the first terminator (a UTF-16 terminator starts at an even
// offset), and what follows the terminator. Without a terminator the whole input is the
// text and `rest` is empty.
struct TerminatedText {
  std::string_view text;
  std::string_view rest;
  bool terminated = false;
};
TerminatedText splitAtTerminator(std::string_view bytes, TextEncoding encoding);

// Decodes the bytes of one text (no terminator in it) to UTF-8. Encoding 0 is read as
// decodeLegacyText reads it. Malformed input never fails: a UTF-16 text without a byte
// order mark is read as little-endian (what writers that forget the mark produce), an odd
// last byte is dropped, lone surrogates become U+FFFD, and "UTF-8" bytes that are not UTF-8
// are read in the legacy code page (writers that label their code page as UTF-8).
std::string decodeText(std::string_view bytes, TextEncoding encoding, const LegacyTextReading& legacy = {});

// The values of a terminator-separated list (ID3v2.4), each decoded; a terminator at the
// very end ends the last value and starts none.
std::vector<std::string> decodeTextValues(std::string_view bytes, TextEncoding encoding,
                                          const LegacyTextReading& legacy = {});

// Decodes a text field: the text up to its first terminator, or, for `list` (ID3v2.4), every
// value of the terminator-separated list, the non-empty ones joined with "/".
std::string decodeTextField(std::string_view bytes, TextEncoding encoding, bool list,
                            const LegacyTextReading& legacy = {});

// The non-empty texts joined with "/", as ID3v2.4 lists are shown.
std::string joinTextValues(const std::vector<std::string>& values);

// The UTF-16 form with byte order mark, little-endian (FF FE first), without terminator.
std::string encodeUtf16WithBom(std::string_view utf8);

}  // namespace lumo
