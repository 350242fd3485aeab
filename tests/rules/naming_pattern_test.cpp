// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/naming_pattern.h"

namespace lumo {
namespace {

// A parsed pattern written out as its literals in quotes and its fields as digits:
// "#1-#2" is `"" 1 "-" 2 ""`.
std::string written(const NamingPattern& pattern) {
  std::string text = '"' + pattern.literals.at(0) + '"';
  // A pattern holds one literal more than it has fields, empty ones included, so fields[i] stands
  // between literals i and i + 1. With at() a literal that the parser left out throws and fails
  // the test instead of reading past the end.
  for (std::size_t i = 0; i < pattern.fields.size(); ++i)
    text += " " + std::to_string(static_cast<int>(pattern.fields[i])) + " \"" + pattern.literals.at(i + 1) + '"';
  return text;
}

TEST(NamingPattern, Parse) {
  struct Case {
    const char* name;
    const char* text;
    const char* parsed;
  };
  const Case cases[] = {
      {"literals-around-tokens", "#1 - #2", R"("" 1 " - " 2 "")"},
      {"no-token", "abc", R"("abc")"},
      {"every-field", "#1#2#3#4#5#6", R"("" 1 "" 2 "" 3 "" 4 "" 5 "" 6 "")"},
      {"digit-behind-a-token-is-a-token", "#12", R"("" 1 "" 2 "")"},
      {"three-digits-behind-one-hash", "a#123b", R"("a" 1 "" 2 "" 3 "b")"},
      {"only-the-last-hash-is-consumed", "##1", R"("#" 1 "")"},
      {"seven-stays-literal", "#7", R"("#7")"},
      {"zero-stays-literal", "#0", R"("#0")"},
      {"trailing-hash-stays-literal", "#1#", R"("" 1 "#")"},
      {"lone-hash", "#", R"("#")"},
      {"token-then-a-digit-out-of-range", "#17", R"("" 1 "7")"},
      {"other-character-ends-the-run", "#1x2", R"("" 1 "x2")"},
      {"hash-digit-pairs-after-text", "x#5y", R"("x" 5 "y")"},
      {"multibyte-literals", "歌#2曲", R"("歌" 2 "曲")"},
  };
  for (const Case& c : cases) {
    const std::optional<NamingPattern> pattern = parseNamingPattern(c.text);
    ASSERT_TRUE(pattern.has_value()) << c.name;
    EXPECT_EQ(written(*pattern), c.parsed) << c.name;
  }
  // An empty text is refused, while a lone "#" in the table above still parses, to one literal and
  // no field.
  EXPECT_FALSE(parseNamingPattern("").has_value());
}

TEST(NamingPattern, DescribeIsAPlainReplacementInTokenOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"#1-#3-#5-#2", "艺术家-专辑-年代-歌曲名"},
      {"#4#6", "音轨流派"},
      {"#12", "艺术家2"},
      {"##1", "#艺术家"},
      {"#7 #0 #", "#7 #0 #"},
      {"", ""},
  };
  // The replacement is textual and simpler than the parser: "#12" becomes the word for "#1" with a
  // plain 2 behind it, though parseNamingPattern reads two fields there.
  for (const auto& [pattern, described] : cases) EXPECT_EQ(describePatternTokens(pattern), described) << pattern;
}

TEST(NamingPattern, CutKeepsTheFirst49CharactersAndTheLast) {
  const std::string first49(49, 'a');
  EXPECT_FALSE(cutNamingPattern(std::string(50, 'a')).has_value());
  // These 52 characters keep the 49 letters and the closing "2"; the "-" and "#" between them go,
  // which leaves 50. At exactly 50, as in the line before, nothing is cut and no value comes back.
  EXPECT_EQ(cutNamingPattern(first49 + "-#2"), first49 + "2");
  // Characters, not bytes: 49 Chinese characters are 147 bytes and stay whole.
  std::string chinese;
  for (int i = 0; i < 49; ++i) chinese += "歌";
  EXPECT_FALSE(cutNamingPattern(chinese + "x").has_value());
  EXPECT_EQ(cutNamingPattern(chinese + "-#专"), chinese + "专");
}

}  // namespace
}  // namespace lumo
