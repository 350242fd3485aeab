// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "option_page_fixture.h"

namespace lumo::test {
namespace {

using ReplacePageTest = OptionPageTest;

// Every step changes one control and then reads the column of new names, so each expectation rests
// on the boxes and radio buttons as the steps before left them. Reordering steps changes the
// expected names.
TEST_F(ReplacePageTest, TypedSearchAndClickedButtonsReplace) {
  addEntries({"mp3_mix.MP3", "a.mp3"});
  showPage(1);
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("仅文件名单选框"))->isChecked());
  EXPECT_FALSE(control<QCheckBox>(QStringLiteral("区分大小写选择框"))->isChecked());
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("mp3_mix.MP3"), QStringLiteral("a.mp3")}))
      << "nothing to find: names unchanged";

  // The replacement box is still empty, so a match is deleted: "mp3_mix.MP3" becomes "_mix.MP3".
  // The mp3 of "a.mp3" lies in the extension, outside the chosen part, and stays.
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("mp3"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("_mix.MP3"), QStringLiteral("a.mp3")}));

  // Case is still ignored, so both MP3 and mp3 match as extensions, and the dot goes together with
  // the emptied extension.
  click(QStringLiteral("仅扩展名单选框"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("mp3_mix"), QStringLiteral("a")}));

  // With case respected, "mp3" no longer matches "MP3": the first name comes back whole while the
  // second still loses its extension.
  click(QStringLiteral("区分大小写选择框"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("mp3_mix.MP3"), QStringLiteral("a")}));

  typeInto(QStringLiteral("替换为编辑框"), QStringLiteral("ogg"));
  // Name and extension are now both searched, so the mp3 in front of "_mix" and the extension of
  // "a.mp3" change; MP3 stays because case still counts.
  click(QStringLiteral("替换删除全部单选框"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("ogg_mix.MP3"), QStringLiteral("a.ogg")}));

  click(QStringLiteral("仅文件名单选框"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("ogg_mix.MP3"), QStringLiteral("a.mp3")}));
}

// The regular expression of the page: each row typed into its boxes, over the same names.
TEST_F(ReplacePageTest, ARegularExpressionReplacesAndAnInvalidOneSaysWhy) {
  // The expected names in every row below follow this order.
  addEntries({"01 - Intro.mp3", "周杰伦 七里香.MP3", "IMG_0001.JPG"});
  showPage(1);
  // Stays checked through all the rows and the two faulty inputs; the last step unchecks it.
  click(QStringLiteral("正则表达式选择框"));
  // Only the part before the extension is searched, so "\d+" leaves the 3 of ".mp3" alone. "q*"
  // matches the empty string at every position, so a dot lands before each character and at the
  // end: "01" gives ".0.1.".
  const struct {
    const char* name;
    QString find;
    QString with;
    bool caseSensitive;
    QStringList names;
  } rows[] = {
      {"groups",
       QStringLiteral("^(\\d+) - (\\w+)"),
       QStringLiteral("$2 ($1)"),
       false,
       {QStringLiteral("Intro (01).mp3"), QStringLiteral("周杰伦 七里香.MP3"), QStringLiteral("IMG_0001.JPG")}},
      {"whole-match",
       QStringLiteral("\\d+"),
       QStringLiteral("#$0"),
       false,
       {QStringLiteral("#01 - Intro.mp3"), QStringLiteral("周杰伦 七里香.MP3"), QStringLiteral("IMG_#0001.JPG")}},
      {"chinese-class",
       QStringLiteral("\\p{Han}+"),
       QStringLiteral("[$0]"),
       false,
       {QStringLiteral("01 - Intro.mp3"), QStringLiteral("[周杰伦] [七里香].MP3"), QStringLiteral("IMG_0001.JPG")}},
      {"case-blind",
       QStringLiteral("^img"),
       QStringLiteral("pic"),
       false,
       {QStringLiteral("01 - Intro.mp3"), QStringLiteral("周杰伦 七里香.MP3"), QStringLiteral("pic_0001.JPG")}},
      {"case-sensitive",
       QStringLiteral("^img"),
       QStringLiteral("pic"),
       true,
       {QStringLiteral("01 - Intro.mp3"), QStringLiteral("周杰伦 七里香.MP3"), QStringLiteral("IMG_0001.JPG")}},
      {"empty-match",
       QStringLiteral("q*"),
       QStringLiteral("."),
       false,
       {QStringLiteral(".0.1. .-. .I.n.t.r.o..mp3"), QStringLiteral(".周.杰.伦. .七.里.香..MP3"),
        QStringLiteral(".I.M.G._.0.0.0.1..JPG")}},
  };
  QLabel* problem = control<QLabel>(QStringLiteral("正则表达式错误标签"));
  for (const auto& row : rows) {
    // A click toggles the box, so it is clicked only when its state differs from the row's. Here
    // that happens for "case-sensitive" and again for "empty-match".
    if (control<QCheckBox>(QStringLiteral("区分大小写选择框"))->isChecked() != row.caseSensitive)
      click(QStringLiteral("区分大小写选择框"));
    // Between the two calls the new expression stands beside the previous row's replacement, so
    // nothing is checked until both are typed.
    typeInto(QStringLiteral("查找内容编辑框"), row.find);
    typeInto(QStringLiteral("替换为编辑框"), row.with);
    EXPECT_EQ(newNameColumn(), row.names) << row.name;
    EXPECT_EQ(problem->text(), QString()) << row.name;
  }

  // The expression has four characters once the C++ escape is resolved; the fifth, named in the
  // message, is the place just past its end.
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("(\\d+"));
  EXPECT_EQ(problem->text(), QStringLiteral("正则表达式有误（第5个字符）：missing closing parenthesis"));
  EXPECT_TRUE(problem->isVisible());
  EXPECT_EQ(newNameColumn(), (QStringList{QString(), QString(), QString()})) << "no names from it";
  EXPECT_EQ(statusPart(1), QString()) << "rows without a name are no conflicts";
  // The replacement goes in first, while the expression is still broken. The valid expression
  // typed next has one group, so $2 points at none.
  typeInto(QStringLiteral("替换为编辑框"), QStringLiteral("$2"));
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("(\\d)"));
  EXPECT_EQ(problem->text(), QStringLiteral("“替换为”中的$2没有对应的分组（表达式中有1个分组）"));

  // Without the check box the same text is found as it stands.
  click(QStringLiteral("正则表达式选择框"));
  // As plain text "(\d)" occurs in none of the names, so they return unchanged and the complaint
  // about $2 is gone.
  EXPECT_EQ(problem->text(), QString());
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("01 - Intro.mp3"), QStringLiteral("周杰伦 七里香.MP3"),
                                          QStringLiteral("IMG_0001.JPG")}));
}

}  // namespace
}  // namespace lumo::test
