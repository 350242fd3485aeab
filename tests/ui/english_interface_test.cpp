// SPDX-License-Identifier: GPL-3.0-or-later
// The English interface: every window opened the way a user opens it, with the English
// catalogue in place. Every text it shows is English (no Chinese character is left in a
// caption, tip, title, list, table, menu or message), and every control shows its text
// whole at the design sizes, as it does in Chinese.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "option_page_fixture.h"
#include "shown_texts_check.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/tag_bytes.h"
#include "ui/file_list_view.h"
#include "ui/interface_language.h"
#include "ui/tag_repair_window.h"
#include "ui/tags_from_name_window.h"

namespace lumo::test {
namespace {

// The language of the test, from before the window is built until after it is gone.
struct InterfaceLanguage : testing::WithParamInterface<ShownLanguage> {
  InterfaceLanguage() { EXPECT_TRUE(useShownLanguage(GetParam())); }
  ~InterfaceLanguage() { useShownLanguage(ShownLanguage::Chinese); }
  InterfaceLanguage(const InterfaceLanguage&) = delete;
  InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;
};

// Languages are offered in their own words, and the list's font is the one of the
// settings, "宋体" unless the user chose another.
bool isOwnWords(const ShownText& text) {
  if (text.where.startsWith(QStringLiteral("界面语言组合框"))) return text.text == QStringLiteral("中文");
  return !holdsChinese(QString(text.text).remove(QStringLiteral("“宋体”")));
}

// In English no Chinese is left and no two items of a menu or controls of a window share an
// accelerator; in either language every text shows whole.
void expectEnglishAndWhole(QWidget& window, const char* name) {
  const QList<ShownText> texts = shownTexts(window);
  EXPECT_GT(texts.size(), 2) << name;
  const QStringList chinese = chineseTexts(texts, isOwnWords);
  if (currentShownLanguage() == ShownLanguage::English)
    EXPECT_TRUE(chinese.isEmpty()) << name << " shows Chinese:\n" << chinese.join(QLatin1Char('\n')).toStdString();
  else
    EXPECT_FALSE(chinese.isEmpty()) << name << " is Chinese as written";
  const QStringList cut = cutTexts(window);
  EXPECT_TRUE(cut.isEmpty()) << name << " cuts texts:\n" << cut.join(QLatin1Char('\n')).toStdString();
  // The Chinese texts are given, accelerators and all; the English ones are ours.
  if (currentShownLanguage() == ShownLanguage::English) {
    const QStringList repeated = repeatedAccelerators(window);
    EXPECT_TRUE(repeated.isEmpty()) << name << " repeats accelerators:\n"
                                    << repeated.join(QLatin1Char('\n')).toStdString();
  }
}

// The window a command runs modally, shown and laid out, checked and closed.
std::function<int(QDialog&)> checked(const char* name, bool& seen, const std::function<void(QDialog&)>& before = {}) {
  return [name, &seen, before](QDialog& dialog) {
    dialog.show();
    // The offscreen screen is smaller than a desktop's, and Qt keeps a window that lays
    // itself out to a part of it: it gets the size it asks for, as on a desktop.
    if (dialog.layout()) dialog.resize(dialog.sizeHint().expandedTo(dialog.size()));
    QApplication::processEvents();
    if (before) before(dialog);
    QApplication::processEvents();
    expectEnglishAndWhole(dialog, name);
    seen = true;
    dialog.hide();
    return int(QDialog::Rejected);
  };
}

class EnglishInterfaceTest : public InterfaceLanguage, public OptionPageTest {
 protected:
  TempDir music;

  // Tags of Latin texts, so that any Chinese the windows show is their own.
  void listMusic() {
    TagRecord record;
    record.title = "Morning";
    record.artist = "The Band";
    record.album = "Days";
    record.track = "3";
    record.year = "2004";
    record.genre = "Pop";
    std::string file = buildId3v2Tag(record).value().bytes + silentAudio() + buildId3v1Block(record, 13).bytes;
    writeFile(music.file("The Band - Morning.mp3"), file);
    // A title in the code page, for the repair to Unicode: "Café".
    writeFile(music.file("Legacy - Cafe.mp3"), id3v2Tag(3, v23Frame("TIT2", bytes("\x00"
                                                                                  "Caf\xE9"))) +
                                                   silentAudio());
    writeFile(music.file("untagged.mp3"), silentAudio());
    writeFile(music.file("notes.txt"), "notes");
    addEntries({"The Band - Morning.mp3", "Legacy - Cafe.mp3", "untagged.mp3", "notes.txt"}, music.path());
  }

  // Every message the windows showed is English.
  void expectEnglishMessages() {
    if (GetParam() != ShownLanguage::English) return;
    for (const ScriptedDialogs::ShownMessage& shown : dialogs.messages) {
      EXPECT_FALSE(holdsChinese(shown.request.title)) << shown.request.title.toStdString();
      EXPECT_FALSE(holdsChinese(shown.request.text)) << shown.request.text.toStdString();
    }
  }
};

TEST_P(EnglishInterfaceTest, SettingsAdvancedSettingsFilterAndAbout) {
  bool settings = false, advanced = false, filter = false, about = false;
  dialogs.modalScripts.push_back(checked("the settings window", settings));
  window->openSettingsWindow();
  dialogs.modalScripts.push_back(checked("the window 高级设置", advanced));
  window->openAdvancedSettingsWindow();
  // The filter window warns of what is missing.
  dialogs.modalScripts.push_back(checked("the filter window", filter, [](QDialog& dialog) {
    dialog.findChild<QPushButton*>(QStringLiteral("确定按钮"))->click();
  }));
  addEntries({"a.txt"});
  window->openFilterWindow();
  dialogs.modalScripts.push_back(checked("the About window", about));
  window->openAboutWindow();
  EXPECT_TRUE(settings && advanced && filter && about);
  EXPECT_EQ(dialogs.messages.size(), 1u) << "the filter's warning";
  expectEnglishMessages();
}

TEST_P(EnglishInterfaceTest, TheTagWindowAndItsReports) {
  listMusic();
  bool seen = false;
  dialogs.modalScripts.push_back(checked("the tag window", seen, [](QDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("歌曲名2编辑框"))->setText(QStringLiteral("Evening"));
    dialog.findChild<QPushButton*>(QStringLiteral("更新按钮"))->click();
  }));
  window->openTagWindowForRow(0);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(dialogs.messages.empty()) << "the update reports";
  expectEnglishMessages();
}

TEST_P(EnglishInterfaceTest, TagsFromFileNamesAndTagsToUnicode) {
  listMusic();
  bool fromNames = false, repair = false;
  dialogs.modalScripts.push_back(checked("the window 从文件名生成标签", fromNames, [](QDialog& dialog) {
    // A pattern that cannot be read says why.
    dialog.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"))->setText(QStringLiteral("#1#2"));
    expectEnglishAndWhole(dialog, "the window 从文件名生成标签 with a pattern it refuses");
    dialog.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"))->setText(QStringLiteral("#1 - #2"));
    // The write asks first, and is told no.
    dialog.findChild<QPushButton*>(QStringLiteral("写入标签按钮"))->click();
  }));
  window->openTagsFromNameWindow();
  dialogs.modalScripts.push_back(checked("the window 标签转为Unicode", repair, [](QDialog& dialog) {
    auto& window = static_cast<TagRepairWindow&>(dialog);
    for (int round = 0; round < 500 && window.isReading(); ++round) QTest::qWait(10);
  }));
  window->listView()->selectAll();
  window->convertSelectedTagsToUnicode();
  EXPECT_TRUE(fromNames && repair);
  EXPECT_FALSE(dialogs.messages.empty()) << "the question before the write";
  expectEnglishMessages();
}

// The main window on each of its pages, over a list with a swap, a name taken outside the
// list, an MP3 file without tags and a text file; then a pass, its undo and the dialogs
// and messages of its commands.
TEST_P(EnglishInterfaceTest, TheMainWindowItsPagesAndItsReports) {
  for (const char* name : {"1.txt", "0.txt", "c.txt", "2.txt", "untagged.mp3"}) writeFile(music.file(name), name);
  addEntries({"1.txt", "0.txt", "c.txt", "untagged.mp3"}, music.path());
  window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  const char* const pages[] = {"常规", "替换/删除", "插入", "大小写", "MP3标签", "文件名编码"};
  for (int page = 0; page < 6; ++page) {
    showPage(page);
    QApplication::processEvents();
    expectEnglishAndWhole(*window, pages[page]);
  }
  // Names from tags: a file without tags, and one of no audio format.
  showPage(4);
  typeInto(QStringLiteral("MP3命名规则编辑框"), QStringLiteral("#1 - #2"));
  expectEnglishAndWhole(*window, "MP3标签 with a pattern");
  typeInto(QStringLiteral("MP3命名规则编辑框"), QStringLiteral("[#1"));
  expectEnglishAndWhole(*window, "MP3标签 with a pattern it refuses");
  showPage(1);
  click(QStringLiteral("正则表达式选择框"));
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("("));
  expectEnglishAndWhole(*window, "替换/删除 with an expression it refuses");
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("^(\\d)$"));
  typeInto(QStringLiteral("替换为编辑框"), QStringLiteral("$1x"));

  // The pass, with a row that fails, and its undo.
  showPage(0);
  window->runToolbarCommand(MainWindow::RenameButton);
  expectEnglishAndWhole(*window, "the list after the pass");
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->runToolbarCommand(MainWindow::UndoButton);
  expectEnglishAndWhole(*window, "the list after the undo");

  // Dialogs and refusals.
  window->addFilesByDialog();
  window->addDirectory(std::nullopt);
  window->listView()->selectRowsWhere(int(state.files.count()), [](int row) { return row == 0; });
  window->openTagWindow();
  click(QStringLiteral("保存方案按钮"));
  EXPECT_GE(dialogs.messages.size(), 5u);
  expectEnglishMessages();
  if (GetParam() == ShownLanguage::English) {
    for (const QString& title : dialogs.fileDialogTitles) EXPECT_FALSE(holdsChinese(title)) << title.toStdString();
    for (const QString& title : dialogs.directoryDialogTitles) EXPECT_FALSE(holdsChinese(title)) << title.toStdString();
    for (const auto& filters : dialogs.fileDialogFilters)
      for (const Dialogs::FileFilter& filter : filters)
        EXPECT_FALSE(holdsChinese(filter.description)) << filter.description.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EnglishInterfaceTest,
                         testing::Values(ShownLanguage::English, ShownLanguage::Chinese),
                         [](const testing::TestParamInfo<ShownLanguage>& info) {
                           return info.param == ShownLanguage::English ? "English" : "Chinese";
                         });

}  // namespace
}  // namespace lumo::test
