// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/case_mode.h"
#include "rules/mode_test_support.h"

namespace lumo {
namespace {

using test::newNamesOf;

using CaseCase = test::SingleNameCase<CaseOptions>;

// Every row of the two tables below runs through this one fixture, so a new case needs only a new
// row: old name, rules and the exact name expected.
class CaseMode : public testing::TestWithParam<CaseCase> {};

// The name goes in as a list of one entry and the whole result list is compared, so a missing or
// an extra name fails just like a wrong one.
TEST_P(CaseMode, BuildsTheName) {
  EXPECT_EQ(newNamesOf({GetParam().oldName}, GetParam().options), std::vector<std::string>{GetParam().expected});
}

// Short forms that keep the rows readable. In a row's braces the first rule is for the main name
// and the second for the extension: {firstUpper, lower} turns "01 my song.MP3" into "01 My
// song.mp3".
constexpr CaseRule upper = CaseRule::AllUpper;
constexpr CaseRule lower = CaseRule::AllLower;
constexpr CaseRule firstUpper = CaseRule::FirstUpper;
constexpr CaseRule firstLower = CaseRule::FirstLower;
constexpr CaseRule keep = CaseRule::Keep;
constexpr CaseRule title = CaseRule::TitleCase;

// Two ideas of a letter meet here. The first-letter rules count only A to Z and pass over
// everything else, so "éte.txt" becomes "éTe.txt", while the all-upper and all-lower rules also
// change accented, Greek, Cyrillic and full-width letters. A name that starts with its only dot is
// all extension, hence ".HTACCESS" under {lower, upper}. In the last row the bytes before "abc"
// stand in their own literal, because a, b and c are hex digits and would be taken into the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseMode,
    testing::Values(
        CaseCase{"initial_state", {}, "Song.mp3", "SONG.MP3"},
        CaseCase{"first_letter_after_digits_and_space", {firstUpper, lower}, "01 my song.MP3", "01 My song.mp3"},
        CaseCase{"first_lower", {firstLower, upper}, "ABC.txt", "aBC.TXT"},
        CaseCase{"first_letter_of_the_extension_follows_the_dot", {firstLower, firstUpper}, "a.mp3", "a.Mp3"},
        CaseCase{"lone_dot", {firstLower, firstUpper}, "abc.", "abc."},
        CaseCase{"no_letter", {firstUpper, upper}, "123.mp3", "123.MP3"},
        CaseCase{"rest_keeps_its_case", {firstUpper, upper}, "hELLO", "HELLO"},
        CaseCase{"only_the_first_letter", {firstUpper, upper}, "hello world", "Hello world"},
        CaseCase{"no_extension", {lower, upper}, "README", "readme"},
        CaseCase{"dot_file", {lower, upper}, ".htaccess", ".HTACCESS"},
        CaseCase{"chinese_skipped_whole", {firstUpper, lower}, "歌曲abc.MP3", "歌曲Abc.mp3"},
        CaseCase{"accented_letter_is_not_a_first_letter", {firstUpper, lower}, "éte.txt", "éTe.txt"},
        CaseCase{"no_ascii_letter_changes_nothing", {firstUpper, lower}, "éé.TXT", "éé.txt"},
        CaseCase{"unicode_upper", {upper, upper}, "été ΣΟΦΙΑ привет ａｂｃ.mp3", "ÉTÉ ΣΟΦΙΑ ПРИВЕТ ＡＢＣ.MP3"},
        CaseCase{"unicode_lower", {lower, lower}, "ÉTÉ ΣΟΦΙΑ ПРИВЕТ ＡＢＣ.MP3", "été σοφια привет ａｂｃ.mp3"},
        CaseCase{"gbk_name_written_in_utf8",
                 {upper, upper},
                 "\xB8\xE8"
                 "abc.mp3",
                 "歌ABC.MP3"}),
    test::rowName<CaseCase>);

// The rules that leave a part alone, and title case.
INSTANTIATE_TEST_SUITE_P(
    KeepAndTitle, CaseMode,
    testing::Values(
        CaseCase{"name_kept_extension_lower", {keep, lower}, "Holiday Photo.JPG", "Holiday Photo.jpg"},
        CaseCase{"extension_kept", {upper, keep}, "a.Mp3", "A.Mp3"},
        CaseCase{"both_kept", {keep, keep}, "MiXeD.TxT", "MiXeD.TxT"},
        CaseCase{
            "title_at_space_dash_underscore", {title, title}, "the QUICK-brown_fox.TXT", "The Quick-Brown_Fox.Txt"},
        CaseCase{"title_name_kept_extension", {title, keep}, "the QUICK-brown_fox.TXT", "The Quick-Brown_Fox.TXT"},
        CaseCase{"title_at_dots_of_the_name", {title, lower}, "a.b.C", "A.B.c"},
        CaseCase{"title_word_of_digits", {title, lower}, "01 my SONG.MP3", "01 My Song.mp3"},
        CaseCase{"title_apostrophe_inside_a_word", {title, lower}, "don't STOP.mp3", "Don't Stop.mp3"},
        CaseCase{"title_unicode", {title, lower}, "élan ΣΟΦΙΑ.txt", "Élan Σοφια.txt"},
        CaseCase{"title_ideographic_space", {title, lower}, "abc\u3000DEF.txt", "Abc\u3000Def.txt"},
        CaseCase{"title_chinese_unchanged", {title, lower}, "周杰伦 七里香.MP3", "周杰伦 七里香.mp3"},
        CaseCase{"title_digraph", {title, lower}, "\u01C6emal.txt", "\u01C5emal.txt"}),
    test::rowName<CaseCase>);

// The flag picks the direction, true for upper case. A text without a letter, empty or "--", comes
// back as it was.
TEST(ChangeFirstLetter, EdgeTexts) {
  EXPECT_EQ(changeFirstLetter("", true), "");
  EXPECT_EQ(changeFirstLetter("a", true), "A");
  EXPECT_EQ(changeFirstLetter("1z", true), "1Z");
  EXPECT_EQ(changeFirstLetter("--", false), "--");
  // A byte that is not valid UTF-8 is stepped over and kept, and the letter behind it still
  // changes. The literals are split because "b" is a hex digit and would extend the escape.
  EXPECT_EQ(changeFirstLetter("\xFF"
                              "b",
                              true),
            "\xFF"
            "B");
}

// The argument is a text, not a char, so characters of several bytes can be asked about; the
// full-width "Ａ" and the empty text must both be refused.
TEST(IsAsciiLetter, ExactlyTheLettersAToZ) {
  for (const char* letter : {"A", "Z", "a", "z", "m"}) EXPECT_TRUE(isAsciiLetter(letter)) << letter;
  // "[", "@" and "`" sit beside the letters in the code table; "ı" upper-cases to "I".
  for (const char* other : {"@", "[", "`", "{", "0", " ", "é", "ı", "Ａ", "歌", ""})
    EXPECT_FALSE(isAsciiLetter(other)) << other;
}

}  // namespace
}  // namespace lumo
