/*
 * Takes the find and replace page through one sequence of typing and clicks and reads the
 * previewed names after each step. Every step keeps the settings of those before it, so the order
 * matters.
 */
#include <QCheckBox>
#include <QRadioButton>

#include "option_page_fixture.h"

namespace lumo::test {
namespace {

using ReplacePageTest = OptionPageTest;

TEST_F(ReplacePageTest, TypedSearchAndClickedButtonsReplace) {
  addEntries({"mp3_mix.MP3", "a.mp3"});
  showPage(1);
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("仅文件名单选框"))->isChecked());
  EXPECT_FALSE(control<QCheckBox>(QStringLiteral("区分大小写选择框"))->isChecked());
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("mp3_mix.MP3"), QStringLiteral("a.mp3")}))
      << "nothing to find: names unchanged";

  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("mp3"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("_mix.MP3"), QStringLiteral("a.mp3")}));

  click(QStringLiteral("仅扩展名单选框"));
  // An emptied extension takes its dot along: a.mp3 becomes a, not a with a dot.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("mp3_mix"), QStringLiteral("a")}));

  click(QStringLiteral("区分大小写选择框"));
  // Now MP3 no longer matches mp3, so only the second name changes.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("mp3_mix.MP3"), QStringLiteral("a")}));

  typeInto(QStringLiteral("替换为编辑框"), QStringLiteral("ogg"));
  click(QStringLiteral("替换删除全部单选框"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("ogg_mix.MP3"), QStringLiteral("a.ogg")}));

  click(QStringLiteral("仅文件名单选框"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("ogg_mix.MP3"), QStringLiteral("a.mp3")}));
}

}  // namespace
}  // namespace lumo::test
