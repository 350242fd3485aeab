// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/insert_mode.h"
#include "rules/mode_test_support.h"

namespace lumo {
namespace {

using test::newNamesOf;
using test::optionsWith;

// Checks where the insert mode puts its two texts, one into the part before the extension and one
// into the extension. inserting() turns a table row into options, and newNamesOf runs them on a
// one-name list through the dispatch that the preview uses. Positions count characters from 1, so
// a position one past the last character appends. A separate test runs empty texts over names
// whose dots are easy to lose.
constexpr std::int64_t atEnd = -1;  // in the cases below: the "文件名尾"/"扩展名尾" button

// nameText inserted at namePosition, extText at extPosition (atEnd for the end).
InsertOptions inserting(std::string nameText, std::int64_t namePosition, std::string extText,
                        std::int64_t extPosition) {
  InsertOptions options;
  options.nameText = std::move(nameText);
  options.extText = std::move(extText);
  // The value -1 picks the end button and is not stored as a position, so a row cannot test the
  // number -1 itself. The row for negative positions uses -7 for that reason.
  if (namePosition == atEnd)
    options.namePlace = InsertPlace::AtEnd;
  else
    options.namePosition = namePosition;
  if (extPosition == atEnd)
    options.extPlace = InsertPlace::AtEnd;
  else
    options.extPosition = extPosition;
  return options;
}

using InsertCase = test::SingleNameCase<InsertOptions>;

class InsertMode : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertMode, BuildsTheName) {
  // Comparing whole vectors also checks that one old name gives exactly one new name.
  EXPECT_EQ(newNamesOf({GetParam().oldName}, GetParam().options), std::vector<std::string>{GetParam().expected});
}

// In "abc", position 2 puts X before the second character, giving aXbc, and 99 is clamped to the
// end. The extension has one more place than the name: 0 lies before the dot, so "abc.txt" becomes
// abcY.txt. ".htaccess" is an empty name with the extension "htaccess", hence X.Yhtaccess.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertMode,
    testing::Values(
        InsertCase{"name_position_1", inserting("X", 1, "", 1), "abc", "Xabc"},
        InsertCase{"name_position_2", inserting("X", 2, "", 1), "abc", "aXbc"},
        InsertCase{"name_position_after_the_last", inserting("X", 4, "", 1), "abc", "abcX"},
        InsertCase{"name_position_0_clamped_to_the_front", inserting("X", 0, "", 1), "abc.txt", "Xabc.txt"},
        InsertCase{"name_position_negative_clamped_to_the_front", inserting("X", -7, "", 1), "abc", "Xabc"},
        InsertCase{"name_position_beyond_clamped_to_the_end", inserting("X", 99, "", 1), "abc.txt", "abcX.txt"},
        InsertCase{"name_position_counts_characters", inserting("X", 2, "", 1), "歌曲.mp3", "歌X曲.mp3"},
        InsertCase{"name_at_end", inserting("_v2", atEnd, "", 1), "a.txt", "a_v2.txt"},
        InsertCase{"ext_position_1_is_after_the_dot", inserting("", 1, "Y", 1), "abc.txt", "abc.Ytxt"},
        InsertCase{"ext_position_0_is_before_the_dot", inserting("", 1, "Y", 0), "abc.txt", "abcY.txt"},
        InsertCase{"ext_position_beyond_clamped_to_the_end", inserting("", 1, "Y", 255), "abc.txt", "abc.txtY"},
        InsertCase{"ext_position_huge", inserting("", 1, "Y", INT64_MAX), "abc.txt", "abc.txtY"},
        InsertCase{"ext_at_end", inserting("", 1, "Y", atEnd), "abc.txt", "abc.txtY"},
        InsertCase{"no_extension_gets_one_at_a_position", inserting("", 1, "bak", 3), "README", "README.bak"},
        InsertCase{"no_extension_gets_one_at_the_end", inserting("", 1, "bak", atEnd), "README", "README.bak"},
        InsertCase{"no_extension_and_no_text", inserting("X", 1, "", 1), "README", "XREADME"},
        InsertCase{"same_text_both_at_end", inserting("_v2", atEnd, "_v2", atEnd), "a.txt", "a_v2.txt_v2"},
        InsertCase{"lone_dot_extension", inserting("", 1, "Y", 1), "abc.", "abc.Y"},
        InsertCase{"dot_file", inserting("X", 1, "Y", 1), ".htaccess", "X.Yhtaccess"}),
    test::rowName<InsertCase>);

TEST(InsertMode, EmptyTextsLeaveNamesAsTheyAre) {
  // Several dots, no dot, a leading dot and a trailing dot: a name split and joined again must get
  // back exactly the dots it had.
  const std::vector<std::string> names = {"a.b.c", "README", ".x", "abc."};
  EXPECT_EQ(newNamesOf(names, InsertOptions{}), names);
  // With both places at the end, "README" must still not gain a dot, since there is no extension
  // text to add.
  EXPECT_EQ(newNamesOf(names, optionsWith<InsertOptions>([](auto& o) {
                         o.namePlace = InsertPlace::AtEnd;
                         o.extPlace = InsertPlace::AtEnd;
                       })),
            names);
}

}  // namespace
}  // namespace lumo
