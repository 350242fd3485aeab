// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

void appendPieces(TagNamePattern& pattern, std::string_view segment, std::size_t optionalPart) {
  if (segment.empty()) return;
  const std::optional<NamingPattern> parsed = parseNamingPattern(segment);
  for (std::size_t i = 0; i < parsed->literals.size(); ++i) {
    if (!parsed->literals[i].empty()) pattern.pieces.push_back({parsed->literals[i], std::nullopt, optionalPart});
    if (i < parsed->fields.size()) {
      pattern.pieces.push_back({{}, parsed->fields[i], optionalPart});
      pattern.hasField = true;
    }
  }
}

}  // namespace

// Brackets and "\" are ASCII, so the pattern can be walked byte by byte here too.
std::variant<TagNamePattern, PatternProblem> parseTagNamePattern(std::string_view text) {
  TagNamePattern pattern;
  std::string segment;  // the text since the last bracket, its escapes undone
  std::size_t parts = 0;
  std::optional<std::size_t> openedAt;  // the byte offset of the "[" of the part we are in
  const auto position = [&](std::size_t at) { return characterCount(text.substr(0, at)) + 1; };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (c == '\\' && (next == '[' || next == ']' || next == '\\')) {
      segment += next;
      ++at;
    } else if (c == '[') {
      if (openedAt) return PatternProblem{PatternProblem::Kind::NestedBracket, position(at)};
      appendPieces(pattern, segment, 0);
      segment.clear();
      openedAt = at;
      ++parts;
    } else if (c == ']') {
      if (!openedAt) return PatternProblem{PatternProblem::Kind::UnopenedBracket, position(at)};
      appendPieces(pattern, segment, parts);
      segment.clear();
      openedAt.reset();
    } else {
      segment += c;
    }
  }
  if (openedAt) return PatternProblem{PatternProblem::Kind::UnclosedBracket, position(*openedAt)};
  appendPieces(pattern, segment, 0);
  return pattern;
}

std::string patternProblemText(const PatternProblem& problem) {
  const std::string at = "第" + std::to_string(problem.position) + "个字符的";
  std::string text;
  switch (problem.kind) {
    case PatternProblem::Kind::UnclosedBracket: text = at + "“[”没有对应的“]”"; break;
    case PatternProblem::Kind::UnopenedBracket: text = at + "“]”前面没有“[”"; break;
    case PatternProblem::Kind::NestedBracket: text = at + "“[”在另一对方括号之内"; break;
  }
  return text + "（方括号本身写作\\[或\\]）";
}

std::string describePatternTokens(std::string_view pattern,
                                  const std::array<std::string_view, patternFieldCount>& names) {
  std::string text(pattern);
  for (int digit = 1; digit <= patternFieldCount; ++digit) {
    const std::string token{'#', static_cast<char>('0' + digit)};
    const std::string_view name = names[static_cast<std::size_t>(digit - 1)];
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
