// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <QToolButton>

#include "option_page_fixture.h"
#include "ui/kit/number_box.h"

namespace lumo::test {
namespace {

using NumberBoxTest = OptionPageTest;

// Drives three number boxes of the option pages with key presses and mouse clicks and reads back
// their text. Typing is filtered by character and length but not by range, while stepping stops at
// the limits, so the two tests cover these rules apart.
TEST_F(NumberBoxTest, TakesDigitsOnlyUpToItsLength) {
  auto* box = control<NumberBox>(QStringLiteral("文件名位数调节编辑框"));  // 1 to 255, at most 3
  // The letter, the minus and the point are dropped, which leaves 1234, and the length of 3 cuts
  // that to 123.
  typeInto(QStringLiteral("文件名位数调节编辑框"), QStringLiteral("1a-2.34"));
  EXPECT_EQ(box->text(), QStringLiteral("123"));
  typeInto(QStringLiteral("文件名位数调节编辑框"), QString());
  EXPECT_EQ(box->text(), QString()) << "a number box may be empty";
  typeInto(QStringLiteral("文件名位数调节编辑框"), QStringLiteral("999"));
  EXPECT_EQ(box->text(), QStringLiteral("999")) << "typing is held to the digits, not to the range";
}

TEST_F(NumberBoxTest, SpinnerStaysInItsRange) {
  auto* box = control<NumberBox>(QStringLiteral("扩展名位数调节编辑框"));  // 0 to 100, starts empty
  click(QStringLiteral("常规全部单选框"));
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), QStringLiteral("0")) << "an empty box starts at its minimum";
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->text(), QStringLiteral("0"));
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), QStringLiteral("1"));
  // Set directly, since one step up from 100 is enough to try the upper limit.
  box->setText(QStringLiteral("100"));
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), QStringLiteral("100"));

  auto* increment = control<NumberBox>(QStringLiteral("增量编辑框"));  // 1 to 9999
  const QList<QToolButton*> arrows = increment->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  for (QToolButton* arrow : arrows) {
    // Picked by arrow type, so the order of the children does not matter. Down goes first, while
    // the box still holds its minimum.
    if (arrow->arrowType() == Qt::DownArrow) QTest::mouseClick(arrow, Qt::LeftButton);
  }
  EXPECT_EQ(increment->text(), QStringLiteral("1"));
  for (QToolButton* arrow : arrows) {
    if (arrow->arrowType() == Qt::UpArrow) QTest::mouseClick(arrow, Qt::LeftButton);
  }
  EXPECT_EQ(increment->text(), QStringLiteral("2"));
}

}  // namespace
}  // namespace lumo::test
