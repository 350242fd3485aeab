// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/escaped_text.h"

namespace lumo {
namespace {

// Checks that unescapeText restores what escapeText wrote, and that malformed escapes are left as
// plain text.
TEST(EscapedText, RoundTrips) {
  struct Case {
    const char* name;
    std::string text;
    TextEscapes escapes;
    std::string escaped;
  };
  // A backslash is escaped only where it would read back as the start of an escape: left alone
  // before "u{41}", it would come back as "A".
  const Case cases[] = {
      {"plain", "AC/DC 周杰伦", {}, "AC/DC 周杰伦"},
      {"backslash-alone", "\\", {}, "\\"},
      {"backslash-that-looks-like-an-escape", "\\u{41}", {}, "\\u{5C}u{41}"},
      {"controls", "a\nb\tc\x7F", {}, "a\\u{A}b\\u{9}c\\u{7F}"},
      {"nul", std::string("a\0b", 3), {}, "a\\u{0}b"},
      {"characters", "a=b;c", {.characters = "=;"}, "a\\u{3D}b\\u{3B}c"},
      {"edge-spaces", " a b ", {.edgeSpaces = true}, "\\u{20}a b\\u{20}"},
      {"a-lone-space", " ", {.edgeSpaces = true}, "\\u{20}"},
      {"what-gbk-lacks", "周한😀", {.codePage = "GBK"}, "周\\u{D55C}\\u{1F600}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapeText(c.text, c.escapes), c.escaped) << c.name;
    // unescapeText is not told which escapes were chosen, so the escaped text alone must be
    // enough.
    EXPECT_EQ(unescapeText(c.escaped), c.text) << c.name;
  }
}

TEST(EscapedText, WhatIsNoEscapeReadsAsItStands) {
  for (const std::string text : {"\\u{}", "\\u{1234567}", "\\u{D800}", "\\u{110000}", "\\u{41", "\\u41", "C:\\music"})
    EXPECT_EQ(unescapeText(text), text) << text;
  // Hex digits may be lower case or have leading zeros.
  EXPECT_EQ(unescapeText("\\u{1f600}\\u{0041}"), "😀A");
}

}  // namespace
}  // namespace lumo
