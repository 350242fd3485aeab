// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/case.h"

namespace lumo {
namespace {

// Checks letter-case conversion, substring search and case-blind name comparison on UTF-8 texts
// and on bytes that are not UTF-8. Most cases are table rows: a parameterised suite hands one row
// at a time to its test body, and the row's name becomes the test's suffix, so names within a
// table must differ and hold only letters, digits and underscores. Results that do not fit a table
// row are checked in plain tests beside it.
struct CaseMapping {
  const char* name;
  std::string lower;
  std::string upper;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CaseMapping& row, std::ostream* out) { *out << row.name; }

class CaseMappings : public testing::TestWithParam<CaseMapping> {};

// A row fits only if its two spellings map onto each other exactly. ß could not be one: it rises
// to SS, which lowers to ss.
TEST_P(CaseMappings, BothWays) {
  EXPECT_EQ(upperText(GetParam().lower), GetParam().upper);
  EXPECT_EQ(lowerText(GetParam().upper), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(Texts, CaseMappings,
                         testing::Values(CaseMapping{"ascii", "abc xyz-09", "ABC XYZ-09"},
                                         CaseMapping{"accented_latin", "àéîõüçñ", "ÀÉÎÕÜÇÑ"},
                                         CaseMapping{"greek", "αβγ", "ΑΒΓ"}, CaseMapping{"cyrillic", "песня", "ПЕСНЯ"},
                                         CaseMapping{"full_width", "ａｂｃ", "ＡＢＣ"},
                                         CaseMapping{"chinese_unchanged", "周杰伦-七里香", "周杰伦-七里香"},
                                         CaseMapping{"empty", "", ""},
                                         // GBK bytes of "歌" and a stray 0xFF: not UTF-8, kept as they are.
                                         CaseMapping{"invalid_bytes_kept", "\xB8\xE8x\xFFy", "\xB8\xE8X\xFFY"}),
                         [](const testing::TestParamInfo<CaseMapping>& info) { return info.param.name; });

// A letter-by-letter table would get the first two wrong: Σ lowers to σ elsewhere in a word, and
// the result can hold more characters than the input.
TEST(CaseMappings, FollowUnicodeContext) {
  EXPECT_EQ(lowerText("ΟΔΟΣ"), "οδος");       // final sigma
  EXPECT_EQ(upperText("straße"), "STRASSE");  // one letter becomes two
  EXPECT_EQ(lowerText("I"), "i");             // root locale: no Turkish dotless i
}

TEST(CaseMappings, TitleCaseKeepsBytesOutsideUtf8) {
  // The stray byte takes the place of the word's first letter, so the A behind it is lowered,
  // while d starts a word after the space. The literal is split because a hex escape takes in
  // every hex digit that follows it, here A, B and C too.
  EXPECT_EQ(titleText("\xFF"
                      "ABC de"),
            "\xFF"
            "abc De");
  EXPECT_EQ(titleText("ABC\xFF-x"), "Abc\xFF-X");
  EXPECT_EQ(titleText(" -_."), " -_.");
  EXPECT_EQ(titleText(""), "");
}

// The offset in found counts from the start of the text, not from the point where the search
// begins: "ab" in "abab" searched from 1 is found at 2.
struct Search {
  const char* name;
  std::string text;
  std::string pattern;
  std::size_t from;
  bool caseSensitive;
  std::optional<std::pair<std::size_t, std::size_t>> found;  // byte offset and length
};
void PrintTo(const Search& row, std::ostream* out) { *out << row.name; }

class FindText : public testing::TestWithParam<Search> {};

TEST_P(FindText, FindsTheFirstMatch) {
  const Search& s = GetParam();
  const auto match = findText(s.text, s.pattern, s.from, s.caseSensitive);
  // Must stop the test on a mismatch, since the comparison below dereferences the expected pair.
  ASSERT_EQ(match.has_value(), s.found.has_value());
  if (match) {
    EXPECT_EQ(std::make_pair(match->offset, match->length), *s.found);
  }
}

// Lengths are those of the matched text, not of the pattern: the Kelvin sign takes 3 bytes though
// "k" has one. In "Моя ПЕСНЯ" three two-byte letters and a space put the match at 7, and five
// letters make it 10 long. A match has to cover whole characters, so A9 is not found inside é (C3
// A9) but is found where it stands alone.
INSTANTIATE_TEST_SUITE_P(Searches, FindText,
                         testing::Values(Search{"ascii_exact", "a.mp3", "mp3", 0, true, {{2, 3}}},
                                         Search{"ascii_case_differs", "a.MP3", "mp3", 0, true, std::nullopt},
                                         Search{"ascii_blind", "a.MP3", "mp3", 0, false, {{2, 3}}},
                                         Search{"from_skips_earlier_matches", "abab", "ab", 1, true, {{2, 2}}},
                                         Search{"from_at_the_end", "ab", "b", 2, false, std::nullopt},
                                         Search{"empty_pattern", "abc", "", 0, false, std::nullopt},
                                         Search{"accented_blind", "xÉTÉ", "été", 0, false, {{1, 5}}},
                                         Search{"cyrillic_blind", "Моя ПЕСНЯ", "песня", 0, false, {{7, 10}}},
                                         Search{"full_width_blind", "ＡＢＣ", "ｂ", 0, false, {{3, 3}}},
                                         Search{"kelvin_sign_folds_to_k", "\u212A", "k", 0, false, {{0, 3}}},
                                         Search{"chinese", "我的歌曲", "歌", 0, false, {{6, 3}}},
                                         Search{"pattern_longer_than_the_rest", "ab", "abc", 0, false, std::nullopt},
                                         Search{"no_match_inside_a_character", "é", "\xA9", 0, true, std::nullopt},
                                         Search{"lead_byte_does_not_match_a_whole_character", "é", "\xC3", 0, false,
                                                std::nullopt},
                                         Search{"stray_byte_matches_itself", "a\xA9z", "\xA9z", 0, false, {{1, 2}}}),
                         [](const testing::TestParamInfo<Search>& info) { return info.param.name; });

// The names a file system that ignores case takes for one: the renames of letter case alone.
TEST(EqualIgnoringCase, TellsSpellingsOfOneNameFromOtherNames) {
  struct Pair {
    const char* a;
    const char* b;
    bool equal;
  };
  // Only letter case is forgiven. A trailing space or a missing last letter makes another name,
  // and bytes that are not UTF-8 equal only themselves, so E8 and E9 differ.
  const Pair pairs[] = {
      {"Song.MP3", "song.mp3", true},         {"ÉTÉ.txt", "été.txt", true},    {"\u212A.txt", "k.txt", true},
      {"song.mp3", "song.mp3 ", false},       {"a.txt", "b.txt", false},       {"歌.mp3", "歌.mp3", true},
      {"\xB8\xE8.mp3", "\xB8\xE8.mp3", true}, {"\xB8\xE8", "\xB8\xE9", false}, {"abc", "ab", false},
  };
  for (const Pair& pair : pairs) EXPECT_EQ(equalIgnoringCase(pair.a, pair.b), pair.equal) << pair.a << " / " << pair.b;
}

}  // namespace
}  // namespace lumo
