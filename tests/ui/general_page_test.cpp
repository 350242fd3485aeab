// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "option_page_fixture.h"

namespace lumo::test {
namespace {

using GeneralPageTest = OptionPageTest;

const QStringList nameGroupLabels{QStringLiteral("前缀1标签"), QStringLiteral("文件名标签"),
                                  QStringLiteral("文件名位数调节标签"), QStringLiteral("后缀1标签")};
const QStringList nameGroupBoxes{QStringLiteral("文件名前缀编辑框"), QStringLiteral("文件名编辑框"),
                                 QStringLiteral("文件名位数调节编辑框"), QStringLiteral("文件名后缀编辑框")};
const QStringList extGroupLabels{QStringLiteral("前缀2标签"), QStringLiteral("新扩展名标签"),
                                 QStringLiteral("扩展名位数标签"), QStringLiteral("后缀2标签")};
const QStringList extGroupBoxes{QStringLiteral("扩展名前缀编辑框"), QStringLiteral("新扩展名编辑框"),
                                QStringLiteral("扩展名位数调节编辑框"), QStringLiteral("扩展名后缀编辑框")};

// Whether a group has the usable look: caption and labels black and boxes enabled, or
// grey and disabled.
void expectGroupUsable(const QGroupBox* group, const QStringList& labels, const QStringList& boxes, bool usable) {
  const QColor colour = usable ? black() : grey();
  // The object name is printed on failure because a test calls this for both groups, and more than
  // once.
  EXPECT_EQ(textColour(group), colour) << group->objectName().toStdString();
  for (const QString& label : labels)
    EXPECT_EQ(textColour(group->findChild<QLabel*>(label)), colour) << label.toStdString();
  // Each name must be that of a line edit inside this group: findChild searches the group's
  // descendants and gives null for a name it does not find there.
  for (const QString& box : boxes)
    EXPECT_EQ(group->findChild<QLineEdit*>(box)->isEnabled(), usable) << box.toStdString();
}

TEST_F(GeneralPageTest, StartState) {
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("常规文件名单选框"))->isChecked());
  EXPECT_EQ(text(QStringLiteral("起始量编辑框")), QStringLiteral("0"));
  EXPECT_EQ(text(QStringLiteral("增量编辑框")), QStringLiteral("1"));
  EXPECT_EQ(text(QStringLiteral("文件名位数调节编辑框")), QStringLiteral("1"));
  // Empty, unlike the digits box of the name group, which starts with 1. The four extension boxes
  // have to be empty together for a file to lose its extension.
  EXPECT_EQ(text(QStringLiteral("扩展名位数调节编辑框")), QString());
  EXPECT_EQ(control<QLineEdit>(QStringLiteral("新扩展名编辑框"))->palette().color(QPalette::Text), QColor(255, 0, 0));
  expectGroupUsable(control<QGroupBox>(QStringLiteral("文件名分组框")), nameGroupLabels, nameGroupBoxes, true);
  expectGroupUsable(control<QGroupBox>(QStringLiteral("扩展名分组框")), extGroupLabels, extGroupBoxes, false);

  // The entry without a dot shows that no extension is made up: c becomes 2, not 2 with a trailing
  // dot.
  addEntries({"a.mp3", "b.mp3", "c"});
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("0.mp3"), QStringLiteral("1.mp3"), QStringLiteral("2")}));
}

// Twelve entries take the numbers past 9, so the padding is checked for one and for two digits.
TEST_F(GeneralPageTest, TypedBaseAndDigitsNumberTwelvePictures) {
  addEntries(std::vector<std::string>(12, "IMG.jpg"));
  typeInto(QStringLiteral("文件名编辑框"), QStringLiteral("pic"));
  typeInto(QStringLiteral("文件名位数调节编辑框"), QStringLiteral("3"));
  typeInto(QStringLiteral("起始量编辑框"), QStringLiteral("1"));
  QStringList expected;
  // Width 3 in base 10, filled with zeros: k = 7 gives pic007.jpg and k = 12 gives pic012.jpg.
  for (int k = 1; k <= 12; ++k) expected << QStringLiteral("pic%1.jpg").arg(k, 3, 10, QLatin1Char('0'));
  EXPECT_EQ(newNameColumn(), expected);

  // With a step of 0 every row keeps the start number 1. The preview shows the twelve equal names
  // as they are and does not make them distinct.
  typeInto(QStringLiteral("增量编辑框"), QString());
  EXPECT_EQ(newNameColumn(), QStringList(12, QStringLiteral("pic001.jpg"))) << "an empty increment is 0";
}

TEST_F(GeneralPageTest, EveryTaggedBoxAndButtonRunsThePreview) {
  addEntries({"a.txt"});
  for (const QString& box : nameGroupBoxes + extGroupBoxes +
                                QStringList{QStringLiteral("起始量编辑框"), QStringLiteral("增量编辑框"),
                                            QStringLiteral("查找内容编辑框"), QStringLiteral("替换为编辑框")}) {
    // A new counter for each round, so every box is expected to give 1 and not a running total.
    const auto previews = countPreviews();
    // setText also works on a disabled box, which the extension boxes are at this point; key
    // strokes would not reach them. The line edit signals only a real change, and 7 differs from
    // the 0 and 1 that some boxes start with.
    control<QLineEdit>(box)->setText(QStringLiteral("7"));
    EXPECT_EQ(previews->count(), 1) << box.toStdString();
  }
  // The first button is already checked. Its click must preview all the same, so the preview has
  // to hang on the click and not on a change of the checked state.
  for (const QString& button :
       {QStringLiteral("常规文件名单选框"), QStringLiteral("常规扩展名单选框"), QStringLiteral("常规全部单选框"),
        QStringLiteral("仅文件名单选框"), QStringLiteral("仅扩展名单选框"), QStringLiteral("替换删除全部单选框"),
        QStringLiteral("区分大小写选择框"), QStringLiteral("文件名全部小写单选框"),
        QStringLiteral("扩展名首字母小写单选框")}) {
    const auto previews = countPreviews();
    // click() does nothing on a disabled button, so each button listed has to be enabled when its
    // turn comes.
    control<QAbstractButton>(button)->click();
    EXPECT_EQ(previews->count(), 1) << button.toStdString();
  }
}

TEST_F(GeneralPageTest, ApplyToSwitchesTheGroupsAndKeepsTheirTexts) {
  addEntries({"song.mp3", "README"});
  // Typed while the name group is usable; the text has to outlast the time the group is disabled
  // and count again afterwards.
  typeInto(QStringLiteral("文件名编辑框"), QStringLiteral("f"));
  const auto* names = control<QGroupBox>(QStringLiteral("文件名分组框"));
  const auto* exts = control<QGroupBox>(QStringLiteral("扩展名分组框"));

  click(QStringLiteral("常规扩展名单选框"));
  expectGroupUsable(names, nameGroupLabels, nameGroupBoxes, false);
  expectGroupUsable(exts, extGroupLabels, extGroupBoxes, true);
  EXPECT_EQ(text(QStringLiteral("文件名编辑框")), QStringLiteral("f"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("song"), QStringLiteral("README")}))
      << "all four extension boxes empty: no extension";
  typeInto(QStringLiteral("新扩展名编辑框"), QStringLiteral("txt"));
  // An entry that had no extension gets one as well: README becomes README.txt.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("song.txt"), QStringLiteral("README.txt")}));

  click(QStringLiteral("常规全部单选框"));
  expectGroupUsable(names, nameGroupLabels, nameGroupBoxes, true);
  expectGroupUsable(exts, extGroupLabels, extGroupBoxes, true);
  // Both halves are built anew: base f, number 0 and extension txt, with nothing of song.mp3 left.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("f0.txt"), QStringLiteral("f1.txt")}));

  click(QStringLiteral("常规文件名单选框"));
  expectGroupUsable(names, nameGroupLabels, nameGroupBoxes, true);
  expectGroupUsable(exts, extGroupLabels, extGroupBoxes, false);
  // The typed extension stays in its disabled box but no longer counts: song.mp3 gives f0.mp3, and
  // README, having no extension, gives f1.
  EXPECT_EQ(text(QStringLiteral("新扩展名编辑框")), QStringLiteral("txt"));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("f0.mp3"), QStringLiteral("f1")}));
}

TEST_F(GeneralPageTest, ClearEmptiesNineBoxesWithOnePreview) {
  addEntries({"a.mp3", "b.mp3"});
  // Four name boxes, four extension boxes and the start number make nine. The increment is left
  // out on purpose, since clearing must not touch it.
  const QStringList cleared = nameGroupBoxes + extGroupBoxes + QStringList{QStringLiteral("起始量编辑框")};
  for (const QString& box : cleared) control<QLineEdit>(box)->setText(QStringLiteral("5"));
  control<QLineEdit>(QStringLiteral("增量编辑框"))->setText(QStringLiteral("2"));
  // Makes sure of the premise: the extension boxes are disabled here, so the checks after the
  // click prove that clearing reaches disabled boxes too.
  ASSERT_FALSE(control<QLineEdit>(QStringLiteral("扩展名前缀编辑框"))->isEnabled()) << "the group is unusable";

  // Counted only from here, because each setText above may run a preview of its own.
  const auto previews = countPreviews();
  click(QStringLiteral("常规清空按钮"));
  EXPECT_EQ(previews->count(), 1);
  for (const QString& box : cleared) EXPECT_EQ(text(box), QString()) << box.toStdString();
  EXPECT_EQ(text(QStringLiteral("增量编辑框")), QStringLiteral("2"));
  // Nine boxes change with one preview, and the setting for automatic previews must still be on
  // afterwards.
  EXPECT_EQ(state.settings.autoPreview, 1);
  // An empty start counts as 0 and the step is still 2, so the rows get 0 and 2. An empty digits
  // box adds no padding.
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("0.mp3"), QStringLiteral("2.mp3")}));
}

TEST_F(GeneralPageTest, ClearWithThePreviewOffRunsNone) {
  addEntries({"a.mp3"});
  // Switched off before the text is set, and written straight into the state that the window works
  // on.
  state.settings.autoPreview = 0;
  control<QLineEdit>(QStringLiteral("文件名编辑框"))->setText(QStringLiteral("x"));
  const auto previews = countPreviews();
  click(QStringLiteral("常规清空按钮"));
  EXPECT_EQ(previews->count(), 0);
  // The counterpart of the test before: clearing must leave the setting as it found it, not switch
  // it on.
  EXPECT_EQ(state.settings.autoPreview, 0);
}

TEST_F(GeneralPageTest, SwitchingThePageRerunsThePreviewInItsMode) {
  addEntries({"Song.mp3"});
  EXPECT_EQ(newNameColumn(), QStringList{QStringLiteral("0.mp3")});
  // No box is touched in between, so the page switch alone has to refresh the column. Page 3, left
  // at its defaults, puts both name and extension in capitals.
  showPage(3);
  EXPECT_EQ(newNameColumn(), QStringList{QStringLiteral("SONG.MP3")});
  showPage(0);
  EXPECT_EQ(newNameColumn(), QStringList{QStringLiteral("0.mp3")});
}

}  // namespace
}  // namespace lumo::test
