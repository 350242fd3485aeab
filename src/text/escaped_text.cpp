// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/escaped_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "text/code_page.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// The escape that begins at `at`: its character and its length in bytes.
struct Escape {
  char32_t character;
  std::size_t length;
};

// Succeeds only for a complete escape, from the backslash through the closing brace. Both
// escapeText and unescapeText ask this function, so they agree on what counts as one.
std::optional<Escape> escapeAt(std::string_view text, std::size_t at) {
  if (text.substr(at, 3) != "\\u{") return std::nullopt;
  char32_t value = 0;
  std::size_t digits = 0;
  for (std::size_t i = at + 3; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '}') {
      // Surrogates and values above U+10FFFF are refused because UTF-8 has no form for them, so
      // such a sequence stays literal text.
      const bool scalar = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
      if (digits == 0 || !scalar) return std::nullopt;
      return Escape{value, i + 1 - at};
    }
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // Leading zeros count toward the six digits, which also keep the value within 24 bits, so it
    // cannot overflow.
    if (digit < 0 || ++digits > 6) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return std::nullopt;
}

// Expects a scalar value, as escapeAt guarantees. U+00E9 takes the two-byte branch and becomes C3
// A9.
void appendUtf8(std::string& out, char32_t c) {
  const auto byte = [&](unsigned value) { out += static_cast<char>(value); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

// Expects exactly one well-formed character; escapeText checks that before calling.
char32_t codePointOf(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(character[i])); };
  switch (character.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  }
}

void appendEscape(std::string& out, char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "\\u{%X}", static_cast<unsigned>(c));
  out += hex;
}

}  // namespace

std::string escapeText(std::string_view text, const TextEscapes& escapes) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    // The minimum of 1 keeps the loop advancing even if the reported length is 0.
    const std::size_t length = std::max<std::size_t>(characterLength(text, at), 1);
    const std::string_view character = text.substr(at, length);
    // A byte that begins no character (the text should have none) is kept as it is.
    const bool wellFormed = isWellFormedAt(text, at);
    const unsigned char first = static_cast<unsigned char>(character[0]);
    bool escape = first < 0x20 || first == 0x7F;
    if (length == 1 && first < 0x80 && escapes.characters.find(character[0]) != std::string_view::npos) escape = true;
    if (character == " " && escapes.edgeSpaces && (at == 0 || at + 1 == text.size())) escape = true;
    if (character == "\\" && escapeAt(text, at)) escape = true;
    if (wellFormed && first >= 0x80 && !escapes.codePage.empty() && !encodeExactly(character, escapes.codePage))
      escape = true;
    if (escape && wellFormed)
      appendEscape(out, codePointOf(character));
    else
      out += character;
    at += length;
  }
  return out;
}

std::string unescapeText(std::string_view text) {
  std::string out;
  // The shortest escape takes five bytes and a UTF-8 character at most four, so the output never
  // outgrows this reservation.
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // Decoded characters go straight to the output and are not scanned again, so a backslash that
    // came from an escape cannot begin another.
    if (const std::optional<Escape> escape = escapeAt(text, at)) {
      appendUtf8(out, escape->character);
      at += escape->length;
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace lumo
