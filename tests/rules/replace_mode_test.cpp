// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/mode_test_support.h"
#include "rules/replace_mode.h"

namespace lumo {
namespace {

using test::newNamesOf;

// Checks how names are built by plain and by regular expression replacement, in the main name, the
// extension or both, and how replaceAll treats character boundaries. Two tables of cases run
// through one parameterized test body, which hands a single old name to newNamesOf and compares
// the result. replacing() makes the options of a plain search, and regex() turns the same options
// into an expression search. Separate tests look at the reported expression problems, at a run
// that stops halfway, and at replaceAll called directly with a start position.
ReplaceOptions replacing(std::string find, std::string with, ApplyTo applyTo, bool caseSensitive = false) {
  return ReplaceOptions{std::move(find), std::move(with), caseSensitive, applyTo};
}

using ReplaceCase = test::SingleNameCase<ReplaceOptions>;

class ReplaceMode : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceMode, BuildsTheName) {
  // An expected "" means that the file gets no new name, not that its name becomes empty.
  EXPECT_EQ(newNamesOf({GetParam().oldName}, GetParam().options), std::vector<std::string>{GetParam().expected});
}

// Matches are taken from the left and the search goes on behind each replacement. "aab" with "ab"
// to "b" gives "ab", although a new "ab" has formed; "aaa" with "aa" to "b" gives "ba", as the
// third letter has no partner left. A lone dot at the end goes when the extension is in scope,
// even if nothing matched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceMode,
    testing::Values(
        ReplaceCase{"deleted_extension_leaves_no_dot", replacing("mp3", "", ApplyTo::Extension), "song.mp3", "song"},
        ReplaceCase{"dot_of_the_extension_never_matched", replacing(".txt", "", ApplyTo::Extension), "a.txt", "a.txt"},
        ReplaceCase{"both_parts", replacing("txt", "doc", ApplyTo::Both), "a.txt.txt", "a.doc.doc"},
        ReplaceCase{"name_only_keeps_the_extension", replacing("mp3", "", ApplyTo::FileName), "mp3_mix.mp3",
                    "_mix.mp3"},
        ReplaceCase{"case_blind_by_default", replacing("MP3", "", ApplyTo::Extension), "a.mp3", "a"},
        ReplaceCase{"case_sensitive", replacing("MP3", "", ApplyTo::Extension, true), "a.mp3", "a.mp3"},
        ReplaceCase{"one_pass_left_to_right", replacing("ab", "b", ApplyTo::FileName), "aab", "ab"},
        ReplaceCase{"no_overlapping_matches", replacing("aa", "b", ApplyTo::FileName), "aaa", "ba"},
        ReplaceCase{"replacement_not_searched_again", replacing("a", "aa", ApplyTo::FileName), "aXa", "aaXaa"},
        ReplaceCase{"lone_dot_removed_whatever_is_searched", replacing("zzz", "y", ApplyTo::Extension), "abc.", "abc"},
        ReplaceCase{"lone_dot_removed_in_both", replacing("zzz", "y", ApplyTo::Both), "abc.", "abc"},
        ReplaceCase{"lone_dot_kept_for_name_only", replacing("zzz", "y", ApplyTo::FileName), "abc.", "abc."},
        ReplaceCase{"empty_find_changes_nothing", replacing("", "x", ApplyTo::Both), "a.b", "a.b"},
        ReplaceCase{"no_extension_stays_without", replacing("a", "b", ApplyTo::Extension), "README", "README"},
        ReplaceCase{"dot_file_is_all_extension", replacing("ht", "", ApplyTo::FileName), ".htaccess", ".htaccess"},
        ReplaceCase{"chinese_text", replacing("歌曲", "音乐", ApplyTo::FileName), "我的歌曲01.mp3", "我的音乐01.mp3"},
        ReplaceCase{"accented_letters_match_blind", replacing("ÉTÉ", "ete", ApplyTo::FileName), "Été.txt", "ete.txt"},
        ReplaceCase{"greek_final_sigma_matches_sigma", replacing("ΟΔΟΣ", "x", ApplyTo::FileName), "οδος.txt", "x.txt"},
        ReplaceCase{"cyrillic", replacing("песня", "трек", ApplyTo::FileName), "ПЕСНЯ 1.mp3", "трек 1.mp3"},
        ReplaceCase{"full_width", replacing("ａｂｃ", "x", ApplyTo::FileName), "ＡＢＣ.txt", "x.txt"},
        ReplaceCase{"full_width_case_sensitive", replacing("ａｂｃ", "x", ApplyTo::FileName, true), "ＡＢＣ.txt",
                    "ＡＢＣ.txt"},
        // The name reads neither as GBK nor as Windows-1252 (0x81 is a character of neither
        // there), so an edit cannot be written back.
        ReplaceCase{"undecodable_name_not_edited", replacing("a", "b", ApplyTo::FileName),
                    "\xB8\xE8"
                    "a\x81.mp3",
                    ""}),
    test::rowName<ReplaceCase>);

ReplaceOptions regex(std::string find, std::string with, ApplyTo applyTo, bool caseSensitive = false) {
  ReplaceOptions options = replacing(std::move(find), std::move(with), applyTo, caseSensitive);
  // This setting is the only difference from a plain search: "(a" is an error here and ordinary
  // text in replacing().
  options.regex = true;
  return options;
}

// "x*" matches the empty text before "a", before "b" and at the end, so "ab" becomes "-a-b-";
// after an empty match the search has to move on by a character or it would not end. A bad
// expression or a missing group gives no name at all rather than the old one.
INSTANTIATE_TEST_SUITE_P(
    Regex, ReplaceMode,
    testing::Values(
        ReplaceCase{"groups", regex(R"((\d+) - (.+))", "$2 ($1)", ApplyTo::FileName), "01 - Intro.mp3",
                    "Intro (01).mp3"},
        ReplaceCase{"whole_match", regex(R"(\d+)", "[$0]", ApplyTo::FileName), "a1b22.txt", "a[1]b[22].txt"},
        ReplaceCase{"chinese_class", regex(R"(\p{Han}+)", "CN", ApplyTo::FileName), "周杰伦 - 七里香 Live.mp3",
                    "CN - CN Live.mp3"},
        ReplaceCase{"case_blind", regex("^img_", "photo-", ApplyTo::FileName), "IMG_0001.JPG", "photo-0001.JPG"},
        ReplaceCase{"case_sensitive", regex("^img_", "photo-", ApplyTo::FileName, true), "IMG_0001.JPG",
                    "IMG_0001.JPG"},
        ReplaceCase{"empty_match", regex("x*", "-", ApplyTo::FileName), "ab.txt", "-a-b-.txt"},
        // The extension is matched behind its dot: "^" stands after it, the dot is never matched.
        ReplaceCase{"extension_behind_its_dot", regex("^jpe?g$", "jpg", ApplyTo::Extension), "a.JPEG", "a.jpg"},
        ReplaceCase{"dot_of_the_extension_never_matched", regex(R"(\.)", "_", ApplyTo::Both), "a.b.c", "a_b.c"},
        ReplaceCase{"deleted_extension_leaves_no_dot", regex(".+", "", ApplyTo::Extension), "song.mp3", "song"},
        ReplaceCase{"lone_dot_removed", regex("zzz", "", ApplyTo::Extension), "abc.", "abc"},
        ReplaceCase{"empty_expression_changes_nothing", regex("", "x", ApplyTo::Both), "a.b", "a.b"},
        ReplaceCase{"invalid_expression_names_nothing", regex("(a", "b", ApplyTo::FileName), "a.txt", ""},
        ReplaceCase{"missing_group_names_nothing", regex("a", "$1", ApplyTo::FileName), "a.txt", ""},
        // Read by its characters, and its new name written in UTF-8.
        ReplaceCase{"gbk_name_edited_by_character", regex("歌+", "曲", ApplyTo::FileName), "\xBE\xC9\xB8\xE8.mp3",
                    "旧曲.mp3"}),
    test::rowName<ReplaceCase>);

TEST(ReplaceMode, RegexProblemsAreTold) {
  EXPECT_EQ(replaceProblem(regex("(a", "", ApplyTo::FileName))->kind, RegexProblem::Kind::InvalidExpression);
  EXPECT_EQ(replaceProblem(regex("a", "$2", ApplyTo::FileName))->kind, RegexProblem::Kind::MissingGroup);
  EXPECT_FALSE(replaceProblem(regex("(a)", "$1", ApplyTo::FileName)));
  EXPECT_FALSE(replaceProblem(replacing("(a", "", ApplyTo::FileName))) << "a plain search has no syntax";
}

// An expression that backtracks without end stops at the first name it gives up on: that one
// and the rest get no name, with why.
TEST(ReplaceMode, ARegexThatGivesUpStopsTheRun) {
  FileList list;
  // The 40 letters can be divided among the nested repeats in a vast number of ways, and the "!"
  // behind them makes each one fail at "$". The names around it contain no "a" and cannot match,
  // so a missing name there comes from the stop, not from the expression.
  appendEntries(list, {"b.txt", std::string(40, 'a') + "!.txt", "c.txt"}, "/d/");
  computeNewNames(list, regex("(a+)+$", "x", ApplyTo::FileName), list.count(), {});
  EXPECT_EQ(list.entries[0].newName, "b.txt");
  for (const std::size_t k : {1u, 2u}) {
    EXPECT_EQ(list.entries[k].newName, "") << k;
    EXPECT_EQ(list.entries[k].noNameReason, NoNameReason::ExpressionGaveUp) << k;
  }
  // The same list is used again, so the reason left in row 2 has to be cleared by the new run;
  // "c.txt" has no "b" in it to replace.
  computeNewNames(list, regex("b", "x", ApplyTo::FileName), list.count(), {});
  EXPECT_EQ(list.entries[2].noNameReason, NoNameReason::None) << "the next run starts afresh";
}

TEST(ReplaceAll, StartsAtACharacterPosition) {
  // The start counts from 1: with 2 the first "a" stays. Each Chinese character takes three bytes,
  // yet 3 means the third character. A start of 0 still searches the text, and one past the end
  // returns it unchanged.
  EXPECT_EQ(replaceAll("aaa", "a", "b", 2, true), "abb");
  EXPECT_EQ(replaceAll("歌歌歌", "歌", "x", 3, true), "歌歌x");
  EXPECT_EQ(replaceAll("abc", "c", "x", 0, true), "abx");
  EXPECT_EQ(replaceAll("abc", "a", "x", 9, true), "abc");
}

TEST(ReplaceAll, NeverSplitsACharacter) {
  // "é" is C3 A9; a stray byte of it must not match inside the character.
  EXPECT_EQ(replaceAll("caf\xC3\xA9", "\xA9", "x", 1, true), "caf\xC3\xA9");
  // The leading byte is held back just as the trailing one is, since replacing either would leave
  // half a character behind.
  EXPECT_EQ(replaceAll("caf\xC3\xA9", "\xC3", "x", 1, false), "caf\xC3\xA9");
  // A stray byte in the text matches the same stray byte in the search text.
  EXPECT_EQ(replaceAll("a\xA9z", "\xA9", "-", 1, false), "a-z");
}

}  // namespace
}  // namespace lumo
