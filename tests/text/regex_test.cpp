// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/regex.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Checks regular-expression replacement from building a replacer to its messages. make takes the
// expression, the replacement and the case rule, and returns a variant that holds either a usable
// replacer or a problem. The replacer then edits a text in place, and its return value tells
// whether the matching ran to its end. The tests follow that path: replacements that work, one
// replacer used again, input that is refused, the wording of problems, and an expression that is
// given up.
struct RegexCase {
  const char* name;
  const char* expression;
  const char* replacement;
  bool caseSensitive;
  std::string text;
  std::string expected;
};

TEST(RegexReplacer, ReplacesEveryMatch) {
  // Empty matches count too. In "baaac", a* matches emptily before "b", then takes "aaa", then
  // matches emptily before "c" and at the end, which gives "-b--c-".
  const RegexCase cases[] = {
      {"groups-reordered", R"((\d+)-(\w+))", "$2_$1", false, "01-intro", "intro_01"},
      {"whole-match", R"(\d+)", "[$0]", false, "a1b22", "a[1]b[22]"},
      {"double-dollar-is-a-dollar", "a", "$$", false, "aba", "$b$"},
      {"other-dollar-stands-for-itself", "a", "$x$", false, "a", "$x$"},
      {"one-digit-a-group", "(a)", "$10", false, "a", "a0"},
      {"group-outside-the-match-is-empty", "(a)|b", "[$1]", false, "ab", "[a][]"},
      {"chinese-class", R"(\p{Han}+)", "X", false, "周杰伦 - Song 七里香", "X - Song X"},
      {"word-characters-are-unicode", R"(\w+)", "w", false, "歌曲 abc_1 ｆｕｌｌ", "w w w"},
      {"a-character-is-whole", "^..", "", false, "周杰伦", "伦"},
      {"case-blind-by-default", "song", "x", false, "SONG Song", "x x"},
      {"case-sensitive", "song", "x", true, "SONG Song song", "SONG Song x"},
      {"case-blind-unicode", "été", "x", false, "ÉTÉ Été", "x x"},
      {"empty-matches-between-characters", "x*", "-", false, "abc", "-a-b-c-"},
      {"empty-match-after-a-match", "a*", "-", false, "baaac", "-b--c-"},
      {"start-anchor", "^", ">", false, "ab", ">ab"},
      {"end-anchor", "$", "<", false, "ab", "ab<"},
      {"no-match-unchanged", "zzz", "y", false, "abc", "abc"},
      {"replacement-not-searched-again", "a", "aa", false, "aXa", "aaXaa"},
      // A byte no code page read (shown as its own character) is matched by nothing.
      {"invalid-utf8-left-alone", "a", "b", false,
       "a\xFF"
       "a",
       "b\xFF"
       "b"},
  };
  for (const RegexCase& c : cases) {
    auto made = RegexReplacer::make(c.expression, c.replacement, c.caseSensitive);
    // Stops here on a problem, as std::get would throw on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<RegexReplacer>(made)) << c.name;
    std::string text = c.text;
    // True does not mean that something was replaced: the row without a match expects it as well.
    EXPECT_TRUE(std::get<RegexReplacer>(made).replaceAll(text)) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(RegexReplacer, OneReplacerServesManyTexts) {
  auto made = RegexReplacer::make(R"((\d))", "<$1>", true);
  const RegexReplacer& replacer = std::get<RegexReplacer>(made);
  // Only the first pair is spelled out; it fixes the element type for the braced ones. "b" comes
  // after a text that matched, so a group left over from it would show.
  for (const auto& [text, expected] : {std::pair{"a1", "a<1>"}, {"b", "b"}, {"22", "<2><2>"}, {"", ""}}) {
    std::string replaced = text;
    ASSERT_TRUE(replacer.replaceAll(replaced));
    EXPECT_EQ(replaced, expected) << text;
  }
}

TEST(RegexReplacer, RefusesWhatCannotBeUsed) {
  struct Refused {
    const char* name;
    std::string expression;
    const char* replacement;
    RegexProblem::Kind kind;
    std::size_t position;
    int group;
  };
  // Positions count characters from 1, and an expression that ends too early is reported one past
  // its end: "(abc" has 4 characters and gives 5, "歌曲(?<" has 5 characters in 9 bytes and gives 6.
  // A missing group has position 0 and names the group instead.
  const Refused cases[] = {
      {"unclosed-group", "(abc", "", RegexProblem::Kind::InvalidExpression, 5, 0},
      {"position-counts-characters", "歌曲(?<", "", RegexProblem::Kind::InvalidExpression, 6, 0},
      {"nothing-to-repeat", "a**", "", RegexProblem::Kind::InvalidExpression, 3, 0},
      {"not-utf8", "\xB8\xE8", "", RegexProblem::Kind::InvalidExpression, 1, 0},
      {"group-the-expression-lacks", "(a)b", "$2", RegexProblem::Kind::MissingGroup, 0, 2},
  };
  for (const Refused& c : cases) {
    auto made = RegexReplacer::make(c.expression, c.replacement, false);
    const RegexProblem* problem = std::get_if<RegexProblem>(&made);
    ASSERT_NE(problem, nullptr) << c.name;
    EXPECT_EQ(problem->kind, c.kind) << c.name;
    EXPECT_EQ(problem->position, c.position) << c.name;
    EXPECT_EQ(problem->group, c.group) << c.name;
    if (c.kind == RegexProblem::Kind::InvalidExpression) {
      EXPECT_FALSE(problem->reason.empty()) << c.name;
    }
  }
}

TEST(RegexReplacer, ProblemTexts) {
  auto made = RegexReplacer::make("(abc", "", false);
  EXPECT_EQ(regexProblemText(std::get<RegexProblem>(made)), "正则表达式有误（第5个字符）：missing closing parenthesis");
  // The 3 is the group asked for and the 1 is how many the expression has; the message shows both.
  EXPECT_EQ(regexProblemText({RegexProblem::Kind::MissingGroup, {}, 0, 3, 1}),
            "“替换为”中的$3没有对应的分组（表达式中有1个分组）");
}

TEST(RegexReplacer, GivesUpOnAnExpressionThatBacktracksWithoutEnd) {
  auto made = RegexReplacer::make("(a+)+$", "x", true);
  // The "!" keeps $ from matching behind the run of "a", and (a+)+ can split 40 of them in 2^39
  // ways, too many to try one by one.
  const std::string name = std::string(40, 'a') + "!";
  std::string text = name;
  EXPECT_FALSE(std::get<RegexReplacer>(made).replaceAll(text));
  // Giving up must leave the text as it was, not half replaced.
  EXPECT_EQ(text, name);
}

}  // namespace
}  // namespace lumo
