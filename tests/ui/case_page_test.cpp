// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRadioButton>

#include "option_page_fixture.h"

namespace lumo::test {
namespace {

using CasePageTest = OptionPageTest;

// Switches the rules for name and extension in turn and compares the whole preview column after
// each pair of clicks. The first comparison comes before any click and so fixes the starting
// rules: both parts in upper case. "README" has no extension and follows the name rule alone.
TEST_F(CasePageTest, ClickedRulesChangeTheCase) {
  addEntries({"01 my song.MP3", "ABC.txt", "README"});
  showPage(3);
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("01 MY SONG.MP3"), QStringLiteral("ABC.TXT"), QStringLiteral("README")}));

  click(QStringLiteral("文件名首字母大写单选框"));
  click(QStringLiteral("扩展名全部小写单选框"));
  // The first letter counts, not the first character: "01 my song" becomes "01 My song". The other
  // letters keep their case, so "ABC" stays as it is.
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("01 My song.mp3"), QStringLiteral("ABC.txt"), QStringLiteral("README")}));

  click(QStringLiteral("文件名首字母小写单选框"));
  click(QStringLiteral("扩展名首字母大写单选框"));
  // Each rule starts from the old name, not from the previous preview: "MP3" stays "MP3", whereas
  // starting from the "mp3" shown before would give "Mp3".
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("01 my song.MP3"), QStringLiteral("aBC.Txt"), QStringLiteral("rEADME")}));

  click(QStringLiteral("文件名全部小写单选框"));
  click(QStringLiteral("扩展名全部大写单选框"));
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("01 my song.MP3"), QStringLiteral("abc.TXT"), QStringLiteral("readme")}));
  EXPECT_FALSE(control<QRadioButton>(QStringLiteral("文件名首字母小写单选框"))->isChecked())
      << "the buttons of one group exclude each other";
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("扩展名全部大写单选框"))->isChecked());
}

TEST_F(CasePageTest, APartLeftAsItIsAndTitleCase) {
  // The second name holds a space, a hyphen and an underscore, and each of them starts a new word.
  // Title case also lowers the rest of a word, so "QUICK-brown_fox" becomes "Quick-Brown_Fox".
  addEntries({"Holiday Photo.JPG", "the QUICK-brown_fox.TXT"});
  showPage(3);
  click(QStringLiteral("文件名不变单选框"));
  click(QStringLiteral("扩展名全部小写单选框"));
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("Holiday Photo.jpg"), QStringLiteral("the QUICK-brown_fox.txt")}));
  click(QStringLiteral("文件名单词首字母大写单选框"));
  click(QStringLiteral("扩展名单词首字母大写单选框"));
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("Holiday Photo.Jpg"), QStringLiteral("The Quick-Brown_Fox.Txt")}));
  click(QStringLiteral("扩展名不变单选框"));
  // The extensions return to their original "JPG" and "TXT", while the name keeps its title case:
  // the two groups work independently.
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("Holiday Photo.JPG"), QStringLiteral("The Quick-Brown_Fox.TXT")}));
  EXPECT_FALSE(control<QRadioButton>(QStringLiteral("扩展名单词首字母大写单选框"))->isChecked());
}

}  // namespace
}  // namespace lumo::test
