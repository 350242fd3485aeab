// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLabel>
#include <filesystem>

#include "option_page_fixture.h"
#include "settings/settings_file.h"
#include "ui/file_list_view.h"

namespace lumo::test {
namespace {

// Names as an old Windows archive leaves them: GBK, one UTF-8 already, one in no code page.
const std::string shiJian = "\x95\x72\xE9\x67.txt";                    // 時間.txt
const std::string jiuGeQuYi = "\xBE\xC9\xB8\xE8\xC7\xFA\xD2\xBB.mp3";  // 旧歌曲一.mp3
// The byte FF starts no character in GBK or in UTF-8, so this name cannot be decoded.
const std::string randomBytes = "\xFF\xFE.bin";

class EncodingPageTest : public OptionPageTest {
 protected:
  QComboBox* codePages() const { return control<QComboBox>(QStringLiteral("原编码组合框")); }
  void choose(const char* codePage) {
    codePages()->setCurrentIndex(codePages()->findData(QString::fromLatin1(codePage)));
  }
  // The names in the folder now, as bytes.
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(files.path())) names.push_back(file.path().filename());
    // directory_iterator gives the files in no fixed order, so the names are sorted by their
    // bytes.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir files;
};

TEST_F(EncodingPageTest, IsTheSixthPageAndPreviewsTheUtf8Names) {
  const auto* tabs = control<QTabWidget>(QStringLiteral("选择夹"));
  ASSERT_EQ(tabs->count(), 6);
  EXPECT_EQ(tabs->tabText(5), QStringLiteral("文件名编码"));
  EXPECT_EQ(codePages()->itemData(0).toString(), QStringLiteral("auto")) << "the default first";
  EXPECT_EQ(codePages()->currentData().toString(), QStringLiteral("auto"));

  const std::string big5ShiJian = "\xAE\xC9\xB6\xA1.txt";  // 時間.txt in Big5
  addEntries({shiJian, jiuGeQuYi, "名字.txt", randomBytes, big5ShiJian, "Caf\xE9.txt"});
  showPage(5);
  EXPECT_EQ(window->currentModeOptions().index(), 6u);
  // Each name in GBK or in Windows-1252, whichever it is; the status column tells the rows
  // that change from those already UTF-8.
  EXPECT_EQ(cell(1, Column::NewName), QStringLiteral("旧歌曲一.mp3"));
  EXPECT_EQ(cell(5, Column::NewName), QStringLiteral("Café.txt"));
  EXPECT_EQ(cell(1, Column::NamingStatus), QStringLiteral("GBK → UTF-8"));
  EXPECT_EQ(cell(5, Column::NamingStatus), QStringLiteral("WINDOWS-1252 → UTF-8"));
  EXPECT_EQ(cell(2, Column::NamingStatus), QStringLiteral("已是UTF-8"));

  choose("GBK");
  const QStringList inGbk = newNameColumn();
  EXPECT_EQ(inGbk.mid(0, 4), (QStringList{QStringLiteral("時間.txt"), QStringLiteral("旧歌曲一.mp3"),
                                          QStringLiteral("名字.txt"), QString()}));
  EXPECT_EQ(state.files.entries[0].newName, "時間.txt") << "UTF-8 bytes";

  // Another code page reads the bytes as other characters, and previews at once.
  const auto previews = countPreviews();
  choose("BIG5");
  EXPECT_GE(previews->count(), 1);
  EXPECT_EQ(cell(4, Column::NewName), QStringLiteral("時間.txt"));
  EXPECT_NE(cell(4, Column::NewName), inGbk[4]);
  EXPECT_EQ(cell(0, Column::NewName), QString()) << "not a Big5 name";
}

TEST_F(EncodingPageTest, StartsAtTheCodePageOfTheAdvancedSettings) {
  AppSettings saved = defaultAppSettings();
  saved.advanced.codePage = "BIG5";
  ASSERT_TRUE(saveSettings(saved, settingsFilePath(configDir.path())));
  // The new window is built before the assignment destroys the old one, so it starts from the file
  // saved above and not from what the old window writes on closing.
  window = std::make_unique<MainWindow>(state, dialogs, configDir.path(), recordPlace());
  EXPECT_EQ(codePages()->currentData().toString(), QStringLiteral("BIG5"));
}

// The acceptance of the page: a GBK folder converted and undone holds exactly the bytes it
// started with.
TEST_F(EncodingPageTest, ConvertingAFolderAndUndoingItRestoresEveryByte) {
  const std::vector<std::string> names = {shiJian, jiuGeQuYi, "名字.txt", randomBytes};
  for (const std::string& name : names) writeFile(files.file(name), name);
  addEntries(names, files.path());
  showPage(5);
  choose("GBK");
  window->setToolbarButtonEnabled(MainWindow::RenameButton, true);

  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_EQ(dialogs.messages.back().request.text,
            QStringLiteral("文件总数：4 个文件\n\n3 个文件更名成功！\n1 个文件更名失败！"));
  EXPECT_EQ(folder(), (std::vector<std::string>{"名字.txt", "旧歌曲一.mp3", "時間.txt", randomBytes}));
  EXPECT_EQ(readFile(files.file("旧歌曲一.mp3")), jiuGeQuYi);
  EXPECT_EQ(cell(3, Column::NamingStatus), QStringLiteral("更名失败"));
  EXPECT_EQ(state.files.entries[3].codingProblem.fault, NameCodingFault::CannotDecode);

  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->runToolbarCommand(MainWindow::UndoButton);
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder(), expected);
  for (const std::string& name : names) EXPECT_EQ(readFile(files.file(name)), name);
}

}  // namespace
}  // namespace lumo::test
