// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/tag_text_cleaning.h"

namespace lumo {
namespace {

// Checks the text steps that turn tag values into parts of file names. cleanTagText applies a
// character map to a single value, drops control characters, trims the ends and, when asked,
// replaces characters that FAT forbids. finishTagName works on a whole main name, where a leading
// dot or a reserved device name matters. Track and year values have small extraction functions of
// their own, and each function is tested alone.
TEST(TagTextCleaning, TagTexts) {
  const std::vector<CharacterMapping> defaults = defaultCharacterMap();
  const std::vector<CharacterMapping> custom{{":", " -"}, {"...", "…"}, {".", ""}, {"\n", " / "}, {"é", "e"}};
  struct Case {
    const char* name;
    std::string text;
    // Held by reference, so defaults and custom have to outlive the table.
    const std::vector<CharacterMapping>& map;
    bool fatSafe;
    std::string cleaned;
  };
  // "AC/DC" becomes "AC_DC" through the default map alone, as the empty map leaves its slash.
  // Mapping comes before controls are removed: a newline turns into " / " with custom but vanishes
  // with defaults.
  const Case cases[] = {
      {"slash", "AC/DC", defaults, false, "AC_DC"},
      {"backslash", "a\\b", defaults, false, "a_b"},
      {"controls-removed", "Line one\nline\ttwo\x7F\x01", defaults, false, "Line onelinetwo"},
      {"white-space-trimmed", " \xE3\x80\x80 Title \xC2\xA0", defaults, false, "Title"},
      {"inner-white-space-kept",
       "A  B\xE3\x80\x80"
       "C",
       defaults, false,
       "A  B\xE3\x80\x80"
       "C"},
      {"leading-dot-is-the-names-business", ".hidden", defaults, false, ".hidden"},
      {"windows-characters-kept-by-default", "CON? <a|b> \"c\" *:", defaults, false, "CON? <a|b> \"c\" *:"},
      {"fat-safe", "CON? <a|b> \"c\" *:", defaults, true, "CON_ _a_b_ _c_ __"},
      {"empty", "", defaults, false, ""},
      {"only-white-space", " \t ", defaults, false, ""},
      {"chinese-untouched", "周杰伦／七里香", defaults, false, "周杰伦／七里香"},
      // The table as the user wrote it: the longest match wins, and a replacement is not
      // looked at again (the "/" the newline becomes stays, and "-" is no ":" any more).
      {"longest-match", "Wait... a.b", custom, false, "Wait… ab"},
      {"replacement-not-looked-at-again", "A:B\nC", custom, false, "A -B / C"},
      {"a-control-can-be-mapped-before-it-goes", "x\ny", custom, false, "x / y"},
      {"a-character-of-several-bytes", "Café", custom, false, "Cafe"},
      {"what-the-map-leaves-is-still-made-safe", "a/b?", custom, true, "a_b_"},
      {"empty-map", "AC/DC", {}, false, "AC/DC"},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanTagText(c.text, {c.map, c.fatSafe}), c.cleaned) << c.name;
}

TEST(TagTextCleaning, MainNames) {
  struct Case {
    const char* name;
    std::string mainName;
    bool fatSafe;
    std::string finished;
  };
  // The "_" for a device name goes before the dot, so "lpt1.live" becomes "lpt1_.live". With
  // fatSafe, "..." loses all its dots and ends up empty.
  const Case cases[] = {
      {"leading-dot", ".hidden", false, "_hidden"},
      {"white-space-before-a-dot-kept", " .hidden", false, " .hidden"},
      {"dots-inside-kept", "a.b.", false, "a.b."},
      {"white-space-of-the-pattern-kept", " - Title ", false, " - Title "},
      {"fat-trailing-dots-and-spaces", "Title. . ", true, "Title"},
      {"fat-only-dots", "...", true, ""},
      {"fat-reserved-device", "CON", true, "CON_"},
      {"fat-reserved-any-case-before-a-dot", "lpt1.live", true, "lpt1_.live"},
      {"fat-not-reserved", "CONCERT", true, "CONCERT"},
      {"reserved-without-fat", "CON", false, "CON"},
  };
  for (const Case& c : cases) {
    // finishTagName changes its argument in place, so each row works on a copy.
    std::string name = c.mainName;
    finishTagName(name, c.fatSafe);
    EXPECT_EQ(name, c.finished) << c.name;
  }
}

TEST(TagTextCleaning, TrackAndYear) {
  EXPECT_EQ(trackNumberOf("3/12"), "3");
  EXPECT_EQ(trackNumberOf("03"), "03");
  EXPECT_EQ(trackNumberOf("/12"), "");
  // The year is cut out only where a full date with dashes opens the text; other forms come back
  // whole, so "04" is not widened to four digits.
  EXPECT_EQ(yearOf("2004-05-01"), "2004");
  EXPECT_EQ(yearOf("2004-05-01T12:00"), "2004");
  EXPECT_EQ(yearOf("2004"), "2004");
  EXPECT_EQ(yearOf("20040501"), "20040501") << "no full date";
  EXPECT_EQ(yearOf("04"), "04");
  EXPECT_EQ(yearOf("Spring"), "Spring");
}

}  // namespace
}  // namespace lumo
