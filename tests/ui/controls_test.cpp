// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <cstdlib>

#include "ui/kit/controls.h"
#include "ui/kit/number_box.h"

namespace lumo::test {
namespace {

// The caption rule: a caption that needs more room than designed keeps its left edge and
// the middle of its design height, and is never cut; one that fits keeps its design.
TEST(Controls, ACaptionGrowsAroundItsDesignBoxUntilItFits) {
  // Declared before the controls because it is their parent and must live as long as they are
  // measured.
  QWidget window;
  const struct {
    const char* name;
    QWidget* control;
    DesignRect design;
  } cases[] = {
      {"label/short-box", makeLabel(&window, u"a", u"预览框背景的颜色", {10, 20, 30, 12}), {10, 20, 30, 12}},
      {"label/room-enough", makeLabel(&window, u"b", u"ab", {10, 20, 200, 40}), {10, 20, 200, 40}},
      {"check-box", makeCheckBox(&window, u"c", u"区分大小写", {10, 20, 40, 12}), {10, 20, 40, 12}},
      {"radio-button", makeRadioButton(&window, u"d", u"仅文件名", {10, 20, 40, 12}, true), {10, 20, 40, 12}},
  };
  for (const auto& c : cases) {
    const QRect design(c.design.x, c.design.y, c.design.width, c.design.height);
    const QRect placed = c.control->geometry();
    // The left edge is fixed and the design box must lie inside the result, so growth goes to the
    // right and evenly up and down.
    EXPECT_EQ(placed.x(), design.x()) << c.name;
    EXPECT_TRUE(placed.contains(design)) << c.name;
    // One pixel of slack covers rounding: a box grown from 12 to 17 pixels would have to move up
    // by 2.5.
    EXPECT_LE(std::abs(placed.center().y() - design.center().y()), 1) << c.name;
    EXPECT_GE(placed.width(), c.control->sizeHint().width()) << c.name;
    EXPECT_GE(placed.height(), c.control->sizeHint().height()) << c.name;
  }
  // The loop would also accept a box larger than needed, so the caption that fits is compared
  // exactly.
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("b"))->geometry(), QRect(10, 20, 200, 40));
}

TEST(Controls, AWrappingLabelKeepsItsWidthAndTakesTheLinesItNeeds) {
  QWidget window;
  QLabel* label = makeWrappingLabel(&window, u"credit", QString(60, u'字'), {24, 144, 288, 12});
  EXPECT_TRUE(label->wordWrap());
  EXPECT_EQ(label->x(), 24);
  EXPECT_EQ(label->width(), 288);
  // The width stays at 288, so the height must come from the wrapped text; the designed 12 pixels
  // are only a starting value.
  EXPECT_EQ(label->height(), label->heightForWidth(288));
  EXPECT_GT(label->height(), 2 * label->fontMetrics().height()) << "60 characters take three lines";
}

TEST(Controls, ANumberBoxIsWideEnoughForItsLargestNumber) {
  QWidget window;
  // The range ends at 200, and the designed 20 pixels are too narrow for that number with the
  // box's frame, so the width follows widthFor("200") while the height stays 18.
  NumberBox* narrow = makeNumberBox(&window, u"narrow", {0, 0, 20, 18}, {1, 200, 3}, u"10");
  EXPECT_EQ(narrow->width(), narrow->widthFor(QStringLiteral("200")));
  EXPECT_GT(narrow->width(), 20);
  EXPECT_EQ(narrow->height(), 18);
  // 120 pixels are already enough for 255, so the design width is kept. The last argument ends up
  // in the "tag" property, and the 3 after the range limits the number of digits.
  NumberBox* wide = makeNumberBox(&window, u"wide", {0, 0, 120, 18}, {1, 255, 3}, u"1", u"3");
  EXPECT_EQ(wide->width(), 120);
  EXPECT_EQ(wide->text(), QStringLiteral("1"));
  EXPECT_EQ(wide->property("tag").toString(), QStringLiteral("3"));
  EXPECT_EQ(wide->maxLength(), 3);
}

}  // namespace
}  // namespace lumo::test
