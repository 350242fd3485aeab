#include "rules/naming_pattern.h"

#include "text/utf8.h"

namespace lumo {

// "#" and the digits are ASCII, and no byte of a multi-byte UTF-8 character is, so the
// pattern can be walked byte by byte.
std::optional<NamingPattern> parseNamingPattern(std::string_view text) {
  if (text.empty()) return std::nullopt;
  NamingPattern pattern;
  std::size_t start = 0;
  bool afterHash = false;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '#') {
      afterHash = true;
    } else if (afterHash && c >= '1' && c <= '6') {
      // The literal ends before the "#" in front of the digit. Behind a token that "#" is
      // not there (start == pos): "#12" gives an empty literal between its two tokens.
      const std::size_t literalEnd = pos - 1 >= start ? pos - 1 : start;
      pattern.literals.emplace_back(text.substr(start, literalEnd - start));
      pattern.fields.push_back(static_cast<PatternField>(c - '0'));
      start = pos + 1;
    } else if (afterHash) {
      afterHash = false;
    }
  }
  pattern.literals.emplace_back(text.substr(start));
  return pattern;
}

std::string describePatternTokens(std::string_view pattern) {
  std::string text(pattern);
  for (int digit = 1; digit <= patternFieldCount; ++digit) {
    const std::string token{'#', static_cast<char>('0' + digit)};
    const std::string_view name = patternFieldNames[static_cast<std::size_t>(digit - 1)];
    std::string replaced;
    replaced.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, from)) {
      replaced.append(text, from, at - from).append(name);
      from = at + token.size();
    }
    replaced.append(text, from);
    text = std::move(replaced);
  }
  return text;
}

std::optional<std::string> cutNamingPattern(std::string_view pattern) {
  const std::size_t length = characterCount(pattern);
  if (length <= namingPatternLimit) return std::nullopt;
  const std::size_t keepEnd = byteOffsetOfCharacter(pattern, namingPatternLimit - 1);
  const std::size_t lastStart = byteOffsetOfCharacter(pattern, length - 1);
  return std::string(pattern.substr(0, keepEnd)) + std::string(pattern.substr(lastStart));
}

}  // namespace lumo
