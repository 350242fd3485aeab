// SPDX-License-Identifier: GPL-3.0-or-later
// The band "方案" beside the tabs: a page's options saved under a name, kept in config.ini
// over a restart, chosen again and deleted, each question answered as a user would.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "option_page_fixture.h"
#include "settings/mode_schemes.h"
#include "settings/settings_file.h"

namespace lumo::test {
namespace {

class SchemeBandTest : public OptionPageTest {
 protected:
  QComboBox* schemes() const { return control<QComboBox>(QStringLiteral("方案组合框")); }
  QStringList items() const {
    QStringList names;
    for (int i = 0; i < schemes()->count(); ++i) names << schemes()->itemText(i);
    return names;
  }
  // Types the name over the box's text, a key a character (Chinese ones as an input
  // method hands them in).
  void nameScheme(const QString& name) {
    QLineEdit* edit = schemes()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    for (const QChar character : name)
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
  // Opens the list and clicks the item, as a user does.
  void chooseItem(int index) {
    schemes()->showPopup();
    QAbstractItemView* view = schemes()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
  }
  std::string settingsPath() const { return settingsFilePath(configDir.path()); }
  // Closes the window and opens it again on the same settings folder.
  void restart() {
    window.reset();
    window = std::make_unique<MainWindow>(state, dialogs, configDir.path(), recordPlace());
    window->show();
  }
};

TEST_F(SchemeBandTest, SavedKeptOverARestartChosenAndDeleted) {
  addEntries({"a b.txt", "c d.TXT"});
  showPage(1);
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral(" "));
  typeInto(QStringLiteral("替换为编辑框"), QStringLiteral("_"));
  click(QStringLiteral("替换删除全部单选框"));
  nameScheme(QStringLiteral(" 空格 "));
  click(QStringLiteral("保存方案按钮"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(items(), QStringList{QStringLiteral("空格")});
  EXPECT_EQ(savedSchemeNames(settingsPath(), NamingMode::ReplaceDelete), std::vector<std::string>{"空格"});

  restart();
  showPage(1);
  EXPECT_EQ(text(QStringLiteral("查找内容编辑框")), QString()) << "a new window starts as designed";
  EXPECT_EQ(items(), QStringList{QStringLiteral("空格")});
  const auto previews = countPreviews();
  chooseItem(0);
  EXPECT_EQ(text(QStringLiteral("查找内容编辑框")), QStringLiteral(" "));
  EXPECT_EQ(text(QStringLiteral("替换为编辑框")), QStringLiteral("_"));
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("替换删除全部单选框"))->isChecked());
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("a_b.txt"), QStringLiteral("c_d.TXT")}));
  EXPECT_EQ(previews->count(), 1) << "one preview for the whole scheme";

  showPage(3);
  EXPECT_EQ(items(), QStringList()) << "each page lists its own";
  showPage(1);

  // Saved again under its name: asked first; No keeps it, Yes replaces it.
  typeInto(QStringLiteral("替换为编辑框"), QStringLiteral("-"));
  nameScheme(QStringLiteral("空格"));
  dialogs.messageAnswers.push_back(MessageAnswer::No);
  click(QStringLiteral("保存方案按钮"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].request.text, QStringLiteral("方案“空格”已存在，要用本页现在的选项替换它吗？"));
  EXPECT_EQ(std::get<ReplaceOptions>(*savedScheme(settingsPath(), NamingMode::ReplaceDelete, "空格")).replaceText, "_");
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  click(QStringLiteral("保存方案按钮"));
  EXPECT_EQ(std::get<ReplaceOptions>(*savedScheme(settingsPath(), NamingMode::ReplaceDelete, "空格")).replaceText, "-");

  // Deleted after a Yes.
  dialogs.messageAnswers.push_back(MessageAnswer::No);
  click(QStringLiteral("删除方案按钮"));
  EXPECT_EQ(items(), QStringList{QStringLiteral("空格")}) << "No keeps it";
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  click(QStringLiteral("删除方案按钮"));
  EXPECT_EQ(dialogs.messages.back().request.text, QStringLiteral("要删除方案“空格”吗？"));
  EXPECT_EQ(items(), QStringList());
  EXPECT_TRUE(savedSchemeNames(settingsPath(), NamingMode::ReplaceDelete).empty());
}

TEST_F(SchemeBandTest, ANameIsAskedForAndEnterChoosesOnly) {
  addEntries({"Song.mp3"});
  showPage(3);
  click(QStringLiteral("文件名单词首字母大写单选框"));
  click(QStringLiteral("保存方案按钮"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].request.text, QStringLiteral("请先在“方案”框中输入方案的名称。"));
  EXPECT_TRUE(savedSchemeNames(settingsPath(), NamingMode::Case).empty());

  nameScheme(QStringLiteral("标题"));
  click(QStringLiteral("保存方案按钮"));
  click(QStringLiteral("文件名全部大写单选框"));
  // Enter on a name that is saved takes it; on any other it saves nothing.
  nameScheme(QStringLiteral("其他"));
  QTest::keyClick(schemes()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(items(), QStringList{QStringLiteral("标题")});
  nameScheme(QStringLiteral("标题"));
  QTest::keyClick(schemes()->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("文件名单词首字母大写单选框"))->isChecked());
  EXPECT_EQ(newNameColumn(), QStringList{QStringLiteral("Song.MP3")});
  dialogs.messageAnswers.clear();
  nameScheme(QStringLiteral("无此方案"));
  click(QStringLiteral("删除方案按钮"));
  EXPECT_EQ(dialogs.messages.back().request.text, QStringLiteral("本页没有名为“无此方案”的方案。"));
}

}  // namespace
}  // namespace lumo::test
