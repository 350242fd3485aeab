#include <gtest/gtest.h>

#include "rules/mode_test_support.h"
#include "rules/replace_mode.h"

namespace lumo {
namespace {

using test::newNamesOf;

ReplaceOptions replacing(std::string find, std::string with, ApplyTo applyTo, bool caseSensitive = false) {
  return ReplaceOptions{std::move(find), std::move(with), caseSensitive, applyTo};
}

using ReplaceCase = test::SingleNameCase<ReplaceOptions>;

class ReplaceMode : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceMode, BuildsTheName) {
  EXPECT_EQ(newNamesOf({GetParam().oldName}, GetParam().options), std::vector<std::string>{GetParam().expected});
}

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

TEST(ReplaceAll, StartsAtACharacterPosition) {
  EXPECT_EQ(replaceAll("aaa", "a", "b", 2, true), "abb");
  EXPECT_EQ(replaceAll("歌歌歌", "歌", "x", 3, true), "歌歌x");
  EXPECT_EQ(replaceAll("abc", "c", "x", 0, true), "abx");
  EXPECT_EQ(replaceAll("abc", "a", "x", 9, true), "abc");
}

TEST(ReplaceAll, NeverSplitsACharacter) {
  // "é" is C3 A9; a stray byte of it must not match inside the character.
  EXPECT_EQ(replaceAll("caf\xC3\xA9", "\xA9", "x", 1, true), "caf\xC3\xA9");
  EXPECT_EQ(replaceAll("caf\xC3\xA9", "\xC3", "x", 1, false), "caf\xC3\xA9");
  // A stray byte in the text matches the same stray byte in the search text.
  EXPECT_EQ(replaceAll("a\xA9z", "\xA9", "-", 1, false), "a-z");
}

}  // namespace
}  // namespace lumo
