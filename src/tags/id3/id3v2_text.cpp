// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/id3/id3v2_text.h"

#include <unicode/ustring.h>

#include "text/utf8.h"

namespace lumo {

namespace {

// Converts the text of ID3v2 frames to UTF-8 and cuts it at its terminators, and makes UTF-16 from
// UTF-8. When reading, leadingEncoding names the encoding from the first content byte, and the
// bytes behind it go to decodeTextField. That takes either the text before the first terminator or
// the whole list through decodeTextValues and joinTextValues; both ways end in decodeText.
// Splitting works on views of the caller's bytes, while decoded texts are new strings.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  if (units.empty()) return {};
  // Three bytes per unit are enough: a single unit or its U+FFFD replacement takes at most three,
  // and a surrogate pair takes four for its two units.
  std::string out(units.size() * 3, '\0');
  std::int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), std::int32_t(out.size()), &length, reinterpret_cast<const UChar*>(units.data()),
                     std::int32_t(units.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace

std::optional<TextEncoding> textEncodingOf(std::uint8_t byte) {
  // The bound must be tested before the cast, because decodeText switches on the four named
  // values.
  if (byte > 3) return std::nullopt;
  return static_cast<TextEncoding>(byte);
}

std::optional<TextEncoding> leadingEncoding(std::string_view content) {
  if (content.empty()) return std::nullopt;
  return textEncodingOf(static_cast<std::uint8_t>(content[0]));
}

std::size_t terminatorLength(TextEncoding encoding) {
  return encoding == TextEncoding::utf16 || encoding == TextEncoding::utf16be ? 2 : 1;
}

TerminatedText splitAtTerminator(std::string_view bytes, TextEncoding encoding) {
  if (terminatorLength(encoding) == 1) {
    const std::size_t zero = bytes.find('\0');
    if (zero == std::string_view::npos) return {bytes, {}, false};
    return {bytes.substr(0, zero), bytes.substr(zero + 1), true};
  }
  // Stepping by whole units keeps zeros of neighbouring characters apart: in little-endian 41 00
  // 00 01 the two middle zeros belong to "A" and U+0100 and end nothing.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (bytes[i] == '\0' && bytes[i + 1] == '\0') return {bytes.substr(0, i), bytes.substr(i + 2), true};
  return {bytes, {}, false};
}

std::string decodeText(std::string_view bytes, TextEncoding encoding, const LegacyTextReading& legacy) {
  switch (encoding) {
    case TextEncoding::legacy: return decodeLegacyText(bytes, legacy);
    case TextEncoding::utf16:
    case TextEncoding::utf16be: {
      bool bigEndian = encoding == TextEncoding::utf16be;
      // A byte order mark overrides the order the encoding byte implies, for utf16be too, and is
      // removed so that it does not show up in the text.
      if (bytes.starts_with("\xFF\xFE")) {
        bigEndian = false;
        bytes.remove_prefix(2);
      } else if (bytes.starts_with("\xFE\xFF")) {
        bigEndian = true;
        bytes.remove_prefix(2);
      }
      return utf16ToUtf8(bytes, bigEndian);
    }
    case TextEncoding::utf8:
      if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
      if (isValidUtf8(bytes)) return std::string(bytes);
      return decodeLeniently(bytes, legacy.codePage);
  }
  return {};
}

std::vector<std::string> decodeTextValues(std::string_view bytes, TextEncoding encoding,
                                          const LegacyTextReading& legacy) {
  std::vector<std::string> values;
  for (;;) {
    const TerminatedText value = splitAtTerminator(bytes, encoding);
    values.push_back(decodeText(value.text, encoding, legacy));
    // "A", zero, "B", zero gives two values, while two zeros in a row between them give an empty
    // value in the middle. Empty input gives one empty value, so the result has at least one
    // element.
    if (!value.terminated || value.rest.empty()) return values;
    bytes = value.rest;
  }
}

std::string decodeTextField(std::string_view bytes, TextEncoding encoding, bool list, const LegacyTextReading& legacy) {
  // Outside a list, whatever follows the first terminator is ignored.
  if (!list) return decodeText(splitAtTerminator(bytes, encoding).text, encoding, legacy);
  return joinTextValues(decodeTextValues(bytes, encoding, legacy));
}

std::string joinTextValues(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& value : values) {
    // Skipping empty values avoids stray separators: "", "Rock", "", "Pop" becomes "Rock/Pop".
    if (value.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += value;
  }
  return joined;
}

std::string encodeUtf16WithBom(std::string_view utf8) {
  // UTF-8 needs no more UTF-16 units than it has bytes, and the extra unit leaves room for the
  // zero ICU appends, which length does not count.
  std::u16string units(utf8.size() + 1, u'\0');
  std::int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), std::int32_t(units.size()), &length, utf8.data(),
                       std::int32_t(utf8.size()), 0xFFFD, nullptr, &status);
  // A failed conversion leaves just the byte order mark, an empty text.
  if (U_FAILURE(status)) length = 0;
  std::string out("\xFF\xFE", 2);
  out.reserve(2 + 2 * std::size_t(length));
  for (std::int32_t i = 0; i < length; ++i) {
    // The low byte goes first whatever the machine's own order, to match the FF FE mark: "A"
    // becomes FF FE 41 00.
    out.push_back(static_cast<char>(units[std::size_t(i)] & 0xFF));
    out.push_back(static_cast<char>(units[std::size_t(i)] >> 8));
  }
  return out;
}

}  // namespace lumo
