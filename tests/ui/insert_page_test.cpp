// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "option_page_fixture.h"

namespace lumo::test {
namespace {

// Checks the page that inserts text into names and extensions, by typing into its boxes and
// reading the preview column. The constructor adds abc.txt and README, one entry with an extension
// and one without, and shows page 2, so each test starts with both rows ready. Positions count
// from 1: a text at position 2 goes in front of the second character. Name and extension have
// separate position boxes, and a check box can tie the extension's text to the name's.
class InsertPageTest : public OptionPageTest {
 protected:
  InsertPageTest() {
    addEntries({"abc.txt", "README"});
    showPage(2);
  }

  QLabel* extTextLabel() const { return control<QLabel>(QStringLiteral("插入扩展名标签")); }
  QLineEdit* extTextBox() const { return control<QLineEdit>(QStringLiteral("插入到扩展名的字符编辑框")); }
};

TEST_F(InsertPageTest, TypedTextsGoToTheirPositions) {
  typeInto(QStringLiteral("插入到文件名的字符编辑框"), QStringLiteral("X"));
  typeInto(QStringLiteral("插入文件名位置编辑框"), QStringLiteral("2"));
  typeInto(QStringLiteral("插入到扩展名的字符编辑框"), QStringLiteral("Y"));
  // The extension's position is still the one it starts with, which puts Y right behind the dot.
  // README has no extension, so Y becomes one and a dot is added.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("aXbc.Ytxt"), QStringLiteral("RXEADME.Y")}));

  typeInto(QStringLiteral("插入扩展名位置编辑框"), QString());
  // Only abc.txt changes, since README has no dot for the text to go in front of.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("aXbcY.txt"), QStringLiteral("RXEADME.Y")}))
      << "an empty position box puts the text in front of the dot";

  click(QStringLiteral("插入扩展名尾单选框"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("aXbc.txtY"), QStringLiteral("RXEADME.Y")}));
}

TEST_F(InsertPageTest, AtTheEndDisablesThePositionBoxAndKeepsItsNumber) {
  auto* namePosition = control<QLineEdit>(QStringLiteral("插入文件名位置编辑框"));
  auto* extPosition = control<QLineEdit>(QStringLiteral("插入扩展名位置编辑框"));
  EXPECT_TRUE(namePosition->isEnabled());
  EXPECT_TRUE(extPosition->isEnabled());
  typeInto(QStringLiteral("插入到文件名的字符编辑框"), QStringLiteral("_1"));
  typeInto(QStringLiteral("插入文件名位置编辑框"), QStringLiteral("3"));

  // The two halves switch separately: this button disables the name's position box and leaves the
  // extension's enabled.
  click(QStringLiteral("插入文件名尾单选框"));
  EXPECT_FALSE(namePosition->isEnabled());
  EXPECT_EQ(namePosition->text(), QStringLiteral("3"));
  EXPECT_TRUE(extPosition->isEnabled());
  // The end is that of the name without its extension, so the text goes in front of the dot:
  // abc_1.txt.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("abc_1.txt"), QStringLiteral("README_1")}));

  click(QStringLiteral("插入文件名位置单选框"));
  EXPECT_TRUE(namePosition->isEnabled());
  EXPECT_EQ(namePosition->text(), QStringLiteral("3"));
  // The number kept in the disabled box counts again: position 3 gives ab_1c.txt.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("ab_1c.txt"), QStringLiteral("RE_1ADME")}));

  click(QStringLiteral("插入扩展名尾单选框"));
  EXPECT_FALSE(extPosition->isEnabled());
  click(QStringLiteral("插入扩展名位置单选框"));
  EXPECT_TRUE(extPosition->isEnabled());
}

TEST_F(InsertPageTest, KeepConsistentMirrorsTheNameText) {
  // Taken before anything is clicked, so that the grey seen later is known to come from the check
  // box.
  EXPECT_EQ(textColour(extTextLabel()), black());
  typeInto(QStringLiteral("插入到文件名的字符编辑框"), QStringLiteral("_v2"));
  click(QStringLiteral("插入文件名尾单选框"));
  click(QStringLiteral("插入扩展名尾单选框"));

  // The name's text was typed before this click, so checking the box must copy what is already
  // there and not just later changes.
  click(QStringLiteral("保持一致选择框"));
  EXPECT_EQ(extTextBox()->text(), QStringLiteral("_v2"));
  EXPECT_FALSE(extTextBox()->isEnabled());
  EXPECT_EQ(textColour(extTextLabel()), grey());
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("abc_v2.txt_v2"), QStringLiteral("README_v2._v2")}));

  // Each change is copied before this box's own preview, which sees both texts.
  const auto previews = countPreviews();
  // A single key, added behind the text already there, so the two previews counted belong to one
  // change.
  QTest::keyClicks(control<QLineEdit>(QStringLiteral("插入到文件名的字符编辑框")), QStringLiteral("b"));
  EXPECT_EQ(extTextBox()->text(), QStringLiteral("_v2b"));
  EXPECT_EQ(previews->count(), 2) << "the copy's preview, then the name box's";
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("abc_v2b.txt_v2b"), QStringLiteral("README_v2b._v2b")}));

  // A second counter, because the first already holds the two previews from the key stroke.
  const auto afterUncheck = countPreviews();
  click(QStringLiteral("保持一致选择框"));
  EXPECT_EQ(afterUncheck->count(), 0) << "unchecking does not preview";
  EXPECT_TRUE(extTextBox()->isEnabled());
  // The copy stays as ordinary text that can be edited; unchecking does not bring back what the
  // box held before.
  EXPECT_EQ(extTextBox()->text(), QStringLiteral("_v2b"));
  EXPECT_EQ(textColour(extTextLabel()), black());
  typeInto(QStringLiteral("插入到文件名的字符编辑框"), QStringLiteral("-"));
  EXPECT_EQ(extTextBox()->text(), QStringLiteral("_v2b")) << "no longer mirrored";
}

}  // namespace
}  // namespace lumo::test
