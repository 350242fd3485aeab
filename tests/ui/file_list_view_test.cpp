// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>

#include "option_page_fixture.h"
#include "ui/file_list_view.h"

namespace lumo::test {
namespace {

using FileListViewTest = OptionPageTest;

const std::string shiJian = "\x95\x72\xE9\x67.txt";  // 時間.txt in GBK
const std::string randomBytes = "\xFF\xFE.bin";      // in no code page

// The list guesses, and says so: the code page a name was read in, why a name has none,
// and the whole text of a cell too narrow for it.
TEST_F(FileListViewTest, SaysWhatItReadInItsTooltips) {
  state.settings.advanced.codePage = "GBK";
  showPage(1);  // nothing to replace: the new names are the old ones
  addEntries({shiJian, randomBytes, "plain.txt"});
  const QAbstractItemModel* model = window->listView()->model();
  const auto tip = [&](int row, Column column) {
    return window->listView()->toolTipFor(model->index(row, static_cast<int>(column)));
  };
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("時間.txt"));
  EXPECT_EQ(tip(0, Column::OldName), QStringLiteral("GBK编码的文件名"));
  EXPECT_EQ(tip(0, Column::NewName), QStringLiteral("GBK编码的文件名"));
  EXPECT_TRUE(tip(1, Column::OldName).startsWith(QStringLiteral("无法按GBK解码的文件名")));
  EXPECT_EQ(tip(2, Column::OldName), QString());

  // A new name in UTF-8 can hold any character.
  showPage(2);
  control<QLineEdit>(QStringLiteral("插入到文件名的字符编辑框"))->setText(QStringLiteral("한"));
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("한時間.txt"));
  EXPECT_EQ(tip(0, Column::NewName), QString());

  // Kept in GBK, a character GBK cannot hold leaves the name empty, and the row says why.
  state.settings.advanced.keepNameCodePage = 1;
  control<QLineEdit>(QStringLiteral("插入到文件名的字符编辑框"))->setText(QStringLiteral("한 "));
  control<QLineEdit>(QStringLiteral("插入到文件名的字符编辑框"))->setText(QStringLiteral("한"));
  EXPECT_EQ(cell(0, Column::NewName), QString());
  EXPECT_EQ(tip(0, Column::NewName), QStringLiteral("新文件名中的“한”无法用GBK编码保存，此文件不会更名"));
  EXPECT_EQ(cell(2, Column::NewName), QStringLiteral("한plain.txt"));
  EXPECT_EQ(tip(1, Column::NewName), QStringLiteral("文件名无法按GBK解码，此文件不会更名"));

  // The code page of the settings decides how the names read.
  state.settings.advanced.codePage = "BIG5";
  EXPECT_EQ(tip(0, Column::OldName).left(4), QStringLiteral("无法按B"));
  // Under "auto" the tip names the code page the name was read in.
  state.settings.advanced.codePage = "auto";
  EXPECT_EQ(tip(0, Column::OldName), QStringLiteral("WINDOWS-1252编码的文件名")) << "traditional characters";
  state.settings.advanced.codePage = "GBK";

  // A cell too narrow for its text shows it whole in its tooltip, before the note.
  window->listView()->setColumnWidth(0, 20);
  EXPECT_EQ(tip(0, Column::OldName), QStringLiteral("時間.txt\nGBK编码的文件名"));
  EXPECT_EQ(tip(2, Column::OldName), QStringLiteral("plain.txt"));
  window->listView()->setColumnWidth(0, 150);
  EXPECT_EQ(tip(2, Column::OldName), QString());
}

// The tooltip of a very long name breaks it into lines that stay on the screen, and loses
// none of it: at the places its words allow, or anywhere in a name that has none.
TEST_F(FileListViewTest, ALongNameIsWrappedInItsTooltip) {
  const std::string spaced = [] {
    std::string name;
    for (int word = 0; word < 40; ++word) name += "word" + std::to_string(word) + " ";
    return name + ".mp3";
  }();
  const std::string chinese = [] {
    std::string name;
    for (int i = 0; i < 53; ++i) name += "很长的名字";
    return name + ".mp3";  // 267 characters
  }();
  addEntries({std::string(263, 'x') + ".mp3", chinese, spaced});
  const QAbstractItemModel* model = window->listView()->model();
  const QFontMetrics metrics(QToolTip::font());
  const int screenWidth = window->screen()->availableGeometry().width();
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const QString name = cell(row, Column::OldName);
    const QString tip = window->listView()->toolTipFor(model->index(row, 0));
    const QStringList lines = tip.split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), name);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), screenWidth / 2) << line.toStdString();
  }
  // A name with spaces breaks at them.
  const QString tip = window->listView()->toolTipFor(model->index(2, 0));
  for (const QString& line : tip.split(QLatin1Char('\n')).mid(0, 1)) EXPECT_TRUE(line.endsWith(QLatin1Char(' ')));
}

}  // namespace
}  // namespace lumo::test
