// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tags/tag_record.h"

namespace lumo {

// The tag field a token of a naming pattern stands for: "#1" is the artist, ... "#6" the
// genre. The values are the token digits.
enum class PatternField : int { Artist = 1, Title = 2, Album = 3, Track = 4, Year = 5, Genre = 6 };
constexpr int patternFieldCount = 6;

// What the reference box shows for each token, by token digit - 1.
constexpr std::array<std::string_view, patternFieldCount> patternFieldNames{"艺术家", "歌曲名", "专辑",
                                                                            "音轨",   "年代",   "流派"};

// The record's text a token stands for.
constexpr std::string TagRecord::*patternFieldText(PatternField field) {
  switch (field) {
    case PatternField::Artist: return &TagRecord::artist;
    case PatternField::Title: return &TagRecord::title;
    case PatternField::Album: return &TagRecord::album;
    case PatternField::Track: return &TagRecord::track;
    case PatternField::Year: return &TagRecord::year;
    case PatternField::Genre: return &TagRecord::genre;
  }
  return &TagRecord::title;  // not reached: the parser makes no other field
}

// A parsed naming pattern: literals[0], fields[0], literals[1], ..., fields[m-1],
// literals[m]. There is always one literal more than there are fields; a literal may be
// empty.
struct NamingPattern {
  std::vector<std::string> literals;
  std::vector<PatternField> fields;
};

// Splits a pattern into literals and field tokens ("#" and a digit 1 to 6); nothing for
// the empty text. Only the "#" right before the digit is consumed, and a digit right
// after a token makes a token of its own: "#12" is the artist then the title, "##1" is
// the literal "#" then the artist, and "#7", "#0" or a trailing "#" stay literal.
std::optional<NamingPattern> parseNamingPattern(std::string_view text);

// The pattern of names from tags: its literals and field tokens as parseNamingPattern reads
// them, where a part between "[" and "]" appears only when every field in it has a text:
// "[#4 - ]#1 - #2" is "03 - A - B", or "A - B" for a file without a track. Parts do not
// nest. "\[", "\]" and "\\" stand for "[", "]" and "\"; any other "\" stands for itself.
//
// The parsed pattern is its pieces in order, each a literal or a field, each in the
// optional part it stands in or in none.
struct PatternPiece {
  std::string literal;                // a literal's text (its escapes undone); empty for a field
  std::optional<PatternField> field;  // a field token
  std::size_t optionalPart = 0;       // 0: shown whatever the fields; k: in the k-th "[ ]"
};
struct TagNamePattern {
  std::vector<PatternPiece> pieces;
  bool hasField = false;  // a token stands in it
};

// Why a pattern cannot be read: a bracket at the 1-based character `position`.
struct PatternProblem {
  enum class Kind {
    UnclosedBracket,  // a "[" without its "]"
    UnopenedBracket,  // a "]" without a "[" before it
    NestedBracket,    // a "[" inside a part
  } kind = Kind::UnclosedBracket;
  std::size_t position = 0;

  bool operator==(const PatternProblem&) const = default;
};

// The pieces of the pattern (none for the empty text), or the first bracket that is wrong.
std::variant<TagNamePattern, PatternProblem> parseTagNamePattern(std::string_view text);

// What the window says of it: "第3个字符的“[”没有对应的“]”（方括号本身写作\[或\]）".
std::string patternProblemText(const PatternProblem& problem);

// The pattern with "#1" .. "#6" spelled out as `names`, replaced one token after the other
// over the whole text. This is a plain replacement, not a parse: "#12" reads "艺术家2".
std::string describePatternTokens(std::string_view pattern,
                                  const std::array<std::string_view, patternFieldCount>& names = patternFieldNames);

// The pattern box holds at most this many characters.
constexpr std::size_t namingPatternLimit = 50;

// A pattern longer than the limit, cut back to it: its first limit − 1 characters
// followed by its last one. Nothing when it fits. Counts characters, not bytes.
std::optional<std::string> cutNamingPattern(std::string_view pattern);

// The preset schemes of the drop-down list, in item order.
struct PresetScheme {
  std::string_view item;
  std::string_view pattern;
};
constexpr std::array<PresetScheme, 4> presetSchemes{{
    {"艺术家-歌曲名", "#1-#2"},
    {"艺术家-专辑-歌曲名", "#1-#3-#2"},
    {"艺术家-专辑-年代-歌曲名", "#1-#3-#5-#2"},
    {"艺术家-专辑-年代-歌曲名-音轨", "#1-#3-#5-#2-#4"},
}};

}  // namespace lumo
