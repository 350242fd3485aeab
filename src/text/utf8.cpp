// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8.h"

#include <cstring>

namespace lumo {

namespace {

// Steps through UTF-8 text with a strict check of the sequence at one byte offset. Counting,
// offset lookup and insertion advance by the length it finds, or by a single byte where it finds
// none, so malformed bytes are neither skipped nor altered. Validation of a whole text uses the
// check directly and stops at the first failure.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at `at`, or 0 when the bytes there are not one.
std::size_t wellFormedLength(std::string_view text, std::size_t at) {
  // Unsigned, because a plain char may be signed and bytes above 0x7F would then compare as
  // negative.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const std::size_t left = text.size() - at;
  // Read without a bounds check: callers must pass `at` below text.size().
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  // 0xC0 and 0xC1 are left out, as they could only begin overlong forms of ASCII.
  if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && isContinuation(byte(1)) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3 || !isContinuation(byte(1)) || !isContinuation(byte(2))) return 0;
    if (b0 == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
    if (b0 == 0xED && byte(1) > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !isContinuation(byte(1)) || !isContinuation(byte(2)) || !isContinuation(byte(3))) return 0;
    if (b0 == 0xF0 && byte(1) < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && byte(1) > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

std::size_t characterLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const std::size_t length = wellFormedLength(text, at);
  // A malformed byte counts as 1, never 0, or the loops that advance by this length would not end.
  return length == 0 ? 1 : length;
}

bool isWellFormedAt(std::string_view text, std::size_t at) {
  return at < text.size() && wellFormedLength(text, at) != 0;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += characterLength(text, at)) ++count;
  return count;
}

std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < index && at < text.size(); ++i) at += characterLength(text, at);
  return at;
}

std::string insertAtCharacter(std::string_view text, std::int64_t position, std::string_view insertion) {
  // Positions up to 1 are caught before the subtraction, so no negative value is cast to an
  // unsigned one. In "aéb", position 3 is index 2 and byte offset 3, just before the "b".
  const std::size_t at = position <= 1 ? 0 : byteOffsetOfCharacter(text, static_cast<std::size_t>(position - 1));
  std::string result;
  result.reserve(text.size() + insertion.size());
  result.append(text.substr(0, at)).append(insertion).append(text.substr(at));
  return result;
}

bool isValidUtf8(std::string_view text) {
  constexpr std::uint64_t highBits = 0x8080808080808080;
  for (std::size_t at = 0; at < text.size();) {
    // The modes ask this of every name on every run, and names are mostly ASCII: a run of it
    // is passed over eight bytes at a time.
    std::uint64_t word = 0;
    // memcpy reads the word at any alignment. A word without high bits is eight whole characters,
    // so the skip ends on a character boundary.
    if (text.size() - at >= sizeof word && (std::memcpy(&word, text.data() + at, sizeof word), !(word & highBits))) {
      at += sizeof word;
      continue;
    }
    const std::size_t length = wellFormedLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace lumo
