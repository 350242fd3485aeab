// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/case.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

#include "text/utf8.h"

namespace lumo {

namespace {

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The root locale's case map: no language-specific rules (no Turkish dotless i), so a
// name changes case the same way on every machine.
const UCaseMap* rootCaseMap() {
  struct Close {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
  };
  static const std::unique_ptr<UCaseMap, Close> map = [] {
    UErrorCode error = U_ZERO_ERROR;
    return std::unique_ptr<UCaseMap, Close>(ucasemap_open("", 0, &error));
  }();
  return map.get();
}

// Appends the case-mapped form of a run of well-formed UTF-8.
void appendMapped(std::string& out, std::string_view run, bool upper) {
  if (isAscii(run)) {
    for (const char c : run) out += upper ? asciiUpper(c) : asciiLower(c);
    return;
  }
  const auto map = upper ? ucasemap_utf8ToUpper : ucasemap_utf8ToLower;
  const std::size_t at = out.size();
  // Case mapping seldom makes a text more than three times longer; when it does, ICU
  // reports the room it needs and the second attempt has it.
  std::int32_t capacity = static_cast<std::int32_t>(run.size() * 3 + 4);
  for (int attempt = 0; attempt < 2; ++attempt) {
    out.resize(at + static_cast<std::size_t>(capacity));
    UErrorCode error = U_ZERO_ERROR;
    const std::int32_t length =
        map(rootCaseMap(), out.data() + at, capacity, run.data(), static_cast<std::int32_t>(run.size()), &error);
    if (U_SUCCESS(error)) {
      out.resize(at + static_cast<std::size_t>(length));
      return;
    }
    if (error != U_BUFFER_OVERFLOW_ERROR) break;
    capacity = length;
  }
  // ICU could not map the run (out of memory): keep it as it was rather than lose it.
  out.resize(at);
  out.append(run);
}

std::string mapCase(std::string_view text, bool upper) {
  std::string out;
  out.reserve(text.size());
  if (isAscii(text)) {
    for (const char c : text) out += upper ? asciiUpper(c) : asciiLower(c);
    return out;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t runStart = at;
    while (at < text.size() && isWellFormedAt(text, at)) at += characterLength(text, at);
    if (at > runStart) appendMapped(out, text.substr(runStart, at - runStart), upper);
    while (at < text.size() && !isWellFormedAt(text, at)) out += text[at++];
  }
  return out;
}

// One character reduced to what matching compares: its code point, case-folded unless
// the match is case-sensitive; a byte outside well-formed UTF-8 becomes a negative value
// of its own, so that it equals only the same byte.
struct MatchCharacter {
  std::size_t length;
  UChar32 key;
};

UChar32 decode(std::string_view text, std::size_t at, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  switch (length) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  }
}

MatchCharacter matchCharacter(std::string_view text, std::size_t at, bool caseSensitive) {
  const auto first = static_cast<unsigned char>(text[at]);
  if (first < 0x80) {
    const char c = caseSensitive ? text[at] : asciiLower(text[at]);
    return {1, static_cast<unsigned char>(c)};
  }
  if (!isWellFormedAt(text, at)) return {1, -1 - static_cast<UChar32>(first)};
  const std::size_t length = characterLength(text, at);
  const UChar32 codePoint = decode(text, at, length);
  return {length, caseSensitive ? codePoint : static_cast<UChar32>(u_foldCase(codePoint, U_FOLD_CASE_DEFAULT))};
}

bool separatesWords(UChar32 c) { return c == '_' || c == '-' || c == '.' || u_isUWhiteSpace(c); }

// Appends one character in title case (its simple mapping: "ǆ" gives "ǅ").
void appendTitle(std::string& out, UChar32 c) {
  char bytes[U8_MAX_LENGTH];
  std::size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, u_totitle(c));
  out.append(bytes, length);
}

}  // namespace

std::string titleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    // The separators between words, as they are.
    const std::size_t separators = at;
    while (at < text.size() && isWellFormedAt(text, at)) {
      const std::size_t length = characterLength(text, at);
      if (!separatesWords(decode(text, at, length))) break;
      at += length;
    }
    out.append(text, separators, at - separators);
    if (at == text.size()) break;
    // A word: its first character in title case, the rest lower case. A byte outside UTF-8
    // begins a word as itself.
    if (isWellFormedAt(text, at)) {
      const std::size_t length = characterLength(text, at);
      appendTitle(out, decode(text, at, length));
      at += length;
    } else {
      out += text[at++];
    }
    const std::size_t restStart = at;
    while (at < text.size() &&
           !(isWellFormedAt(text, at) && separatesWords(decode(text, at, characterLength(text, at)))))
      at += characterLength(text, at);
    out += lowerText(text.substr(restStart, at - restStart));
  }
  return out;
}

std::string upperText(std::string_view text) { return mapCase(text, true); }

std::string lowerText(std::string_view text) { return mapCase(text, false); }

std::optional<TextSpan> findText(std::string_view text, std::string_view pattern, std::size_t from,
                                 bool caseSensitive) {
  if (pattern.empty() || from >= text.size()) return std::nullopt;
  // ASCII never occurs inside a multi-byte character, so an ASCII pattern can be searched
  // byte by byte; only a case-blind search in non-ASCII text needs the folding below
  // (the Kelvin sign folds to "k").
  if (isAscii(pattern)) {
    if (caseSensitive) {
      const auto at = text.find(pattern, from);
      if (at == std::string_view::npos) return std::nullopt;
      return TextSpan{at, pattern.size()};
    }
    if (isAscii(text.substr(from))) {
      for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < pattern.size() && asciiLower(text[at + i]) == asciiLower(pattern[i])) ++i;
        if (i == pattern.size()) return TextSpan{at, pattern.size()};
      }
      return std::nullopt;
    }
  }
  std::vector<UChar32> keys;
  for (std::size_t at = 0; at < pattern.size();) {
    const MatchCharacter c = matchCharacter(pattern, at, caseSensitive);
    keys.push_back(c.key);
    at += c.length;
  }
  for (std::size_t start = from; start < text.size();) {
    const MatchCharacter first = matchCharacter(text, start, caseSensitive);
    if (first.key == keys.front()) {
      std::size_t at = start + first.length;
      std::size_t matched = 1;
      while (matched < keys.size() && at < text.size()) {
        const MatchCharacter c = matchCharacter(text, at, caseSensitive);
        if (c.key != keys[matched]) break;
        at += c.length;
        ++matched;
      }
      if (matched == keys.size()) return TextSpan{start, at - start};
    }
    start += first.length;
  }
  return std::nullopt;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t atA = 0;
  std::size_t atB = 0;
  while (atA < a.size() && atB < b.size()) {
    const MatchCharacter left = matchCharacter(a, atA, false);
    const MatchCharacter right = matchCharacter(b, atB, false);
    if (left.key != right.key) return false;
    atA += left.length;
    atB += right.length;
  }
  return atA == a.size() && atB == b.size();
}

}  // namespace lumo
