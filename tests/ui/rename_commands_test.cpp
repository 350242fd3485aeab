// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPixmap>
#include <QTimer>
#include <optional>

#include "app/product.h"
#include "option_page_fixture.h"
#include "ui/file_list_view.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

// Runs the rename and undo commands on real files in a temporary folder and checks the result in
// the rows, in the message boxes and on disk. A file is written with its own first name as its
// content, so reading it after a pass tells which file ended up under which name. Answers for the
// dialogs are queued before the command that asks for them. Reports are read from the newest
// message, so a test checks one before it runs the next command.
const QString squares20(20, QChar(u'■'));

// The page "常规" as it starts numbers the files 0, 1, 2, … keeping their extensions.
class RenameCommandsTest : public OptionPageTest {
 protected:
  // Lists the files, creating those in `present`, as adding them does.
  void listFiles(const std::vector<std::string>& names, const std::vector<std::string>& present) {
    // A name left out of `present` is listed without a file behind it, which is how a test gets a
    // row whose rename fails.
    for (const std::string& name : present) writeFile(files.file(name), name);
    addEntries(names, files.path());
    window->setToolbarButtonEnabled(MainWindow::PreviewButton, true);
    window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  }

  // Needs at least one message, so expectReport asserts that before it calls this.
  const MessageRequest& lastMessage() const { return dialogs.messages.back().request; }

  // A report has a fixed title, button and owner; only the text and the icon vary, Information for
  // a full success and Warning when some rows failed. The ASSERT leaves this helper only, and the
  // calling test goes on.
  void expectReport(const QString& text, MessageIcon icon) const {
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(lastMessage().text, text);
    EXPECT_EQ(lastMessage().title, toQString(productTitle()));
    EXPECT_EQ(lastMessage().icon, icon);
    EXPECT_EQ(lastMessage().buttons, MessageButtons::Ok);
    EXPECT_EQ(dialogs.messages.back().owner, window.get());
  }

  // The icons are compared as images, pixel by pixel, because QPixmap has no comparison of its
  // own.
  void expectStatus(int row, const QString& text, StatusIcon icon) const {
    EXPECT_EQ(cell(row, Column::NamingStatus), text) << row;
    const QAbstractItemModel* model = window->listView()->model();
    const QVariant image = model->data(model->index(row, static_cast<int>(Column::NamingStatus)), Qt::DecorationRole);
    EXPECT_EQ(image.value<QPixmap>().toImage(), statusImage(icon).toImage()) << row;
  }

  // The answer must be queued first, as the question comes up inside the command. Yes adds two
  // messages, the question and the report; No adds the question alone.
  void undoAnswering(MessageAnswer answer) {
    dialogs.messageAnswers.push_back(answer);
    window->runToolbarCommand(MainWindow::UndoButton);
  }

  // The folder on disk, not to be confused with state.files, which is the list the window shows.
  TempDir files;
};

// Without the converter of its code page names would read wrong: the pass refuses, and says
// why, and so does the repair to Unicode.
TEST_F(RenameCommandsTest, WithoutTheConverterOfTheCodePageNothingIsRenamed) {
  listFiles({"a.txt"}, {"a.txt"});
  // Set after the files are listed, so that only the commands below meet the unknown code page.
  state.settings.advanced.codePage = "NO-SUCH-PAGE";
  window->runToolbarCommand(MainWindow::RenameButton);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("无法载入代码页 NO-SUCH-PAGE 的转换器")))
      << lastMessage().text.toStdString();
  EXPECT_EQ(lastMessage().icon, MessageIcon::Error);
  EXPECT_TRUE(fileExists(files.file("a.txt")));
  // The repair works on the selected rows, so with none selected its refusal would not be put to
  // the test.
  window->listView()->selectRowsWhere(1, [](int) { return true; });
  window->convertSelectedTagsToUnicode();
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.modalRuns, 0) << "no window opened";
}

TEST_F(RenameCommandsTest, APartialPassMarksEachRowAndReportsTheCounts) {
  // gone.txt has no file, so the middle row fails. It still uses up number 1, which is why b.txt
  // becomes 2.txt.
  listFiles({"a.txt", "gone.txt", "b.txt"}, {"a.txt", "b.txt"});
  window->runToolbarCommand(MainWindow::RenameButton);

  expectReport(QStringLiteral("文件总数：3 个文件\n\n2 个文件更名成功！\n1 个文件更名失败！"), MessageIcon::Warning);
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("0.txt")) << "cell 0 shows the new name";
  EXPECT_EQ(cell(2, Column::OldName), QStringLiteral("2.txt"));
  EXPECT_EQ(readFile(files.file("0.txt")), "a.txt");
  EXPECT_EQ(readFile(files.file("2.txt")), "b.txt");
  expectStatus(0, QStringLiteral("更名成功"), StatusIcon::Success);
  expectStatus(2, QStringLiteral("更名成功"), StatusIcon::Success);
  EXPECT_EQ(cell(1, Column::OldName), QStringLiteral("gone.txt"));
  EXPECT_EQ(cell(1, Column::NewName), QStringLiteral("1.txt")) << "the name tried";
  expectStatus(1, QStringLiteral("更名失败"), StatusIcon::Failure);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));
  EXPECT_EQ(statusPart(1), QString()) << "emptied after the toolbar command";

  // A row added after the pass has no undo record either.
  writeFile(files.file("later.txt"), "later.txt");
  // The list now has four rows: two that were renamed, one that failed and this one. The undo can
  // put back only the first two, hence 2 and 2 in its report.
  addEntries({"later.txt"}, files.path());
  window->setToolbarButtonEnabled(MainWindow::UndoButton, true);  // adding leaves it as it was
  undoAnswering(MessageAnswer::Yes);
  expectReport(QStringLiteral("文件总数：4 个文件\n\n2 个文件撤消成功！\n2 个文件撤消失败！"), MessageIcon::Warning);
  for (const char* name : {"a.txt", "b.txt", "later.txt"}) EXPECT_EQ(readFile(files.file(name)), name);
  expectStatus(0, QStringLiteral("撤消成功"), StatusIcon::Success);
  expectStatus(1, QStringLiteral("撤消失败"), StatusIcon::Failure);
  expectStatus(3, QStringLiteral("撤消失败"), StatusIcon::Failure);
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("a.txt"));
  EXPECT_FALSE(fileExists(files.file("0.txt")));
  // The undo is used up even though two of its rows failed.
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

TEST_F(RenameCommandsTest, TheProgressStaysWhileTheRenameReportIsUpAndGoesBeforeTheUndoReport) {
  listFiles({"a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt", "c.txt"});
  // Called directly, because the toolbar command empties this part of the status bar when it ends
  // and the progress could not be seen. Three files fill all 20 squares.
  window->renameAllAndReport();
  EXPECT_EQ(statusPart(1), squares20);
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->undoAndReport();
  EXPECT_EQ(statusPart(1), QString());
}

TEST_F(RenameCommandsTest, AnsweringNoToTheUndoQuestionChangesNothing) {
  listFiles({"a.txt"}, {"a.txt"});
  window->runToolbarCommand(MainWindow::RenameButton);
  expectReport(QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  const std::string renamedTo = "0.txt";

  undoAnswering(MessageAnswer::No);
  // The first message is the report of the rename, the second the question.
  ASSERT_EQ(dialogs.messages.size(), 2u) << "the question, and no report";
  EXPECT_EQ(lastMessage().text, QStringLiteral("是否真的撤消上一次操作？"));
  EXPECT_EQ(lastMessage().title, QStringLiteral("询问："));
  EXPECT_EQ(lastMessage().icon, MessageIcon::Information);
  EXPECT_EQ(lastMessage().buttons, MessageButtons::YesNo);
  EXPECT_TRUE(fileExists(files.file(renamedTo)));
  // After a successful pass the entry's old name is the name the file now has, and a refused undo
  // must leave it so.
  EXPECT_EQ(state.files.entries[0].oldName, renamedTo);
  expectStatus(0, QStringLiteral("更名成功"), StatusIcon::Success);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

// "开始命名" again at once names every file as it is already named: the rows say so as any
// pass does, but "撤消" still puts back the pass that renamed them.
TEST_F(RenameCommandsTest, APassThatChangesNoNameKeepsTheUndoOfTheLastOne) {
  listFiles({"a.txt", "b.txt"}, {"a.txt", "b.txt"});
  window->runToolbarCommand(MainWindow::RenameButton);
  ASSERT_TRUE(fileExists(files.file("0.txt")));
  // The entries are now 0.txt and 1.txt and are given the same names again. Had this pass replaced
  // the undo records, the undo below would leave the files under those names.
  window->runToolbarCommand(MainWindow::RenameButton);
  expectReport(QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  expectStatus(0, QStringLiteral("更名成功"), StatusIcon::Success);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  undoAnswering(MessageAnswer::Yes);
  expectReport(QStringLiteral("上一次的操作已经成功撤消！"), MessageIcon::Information);
  for (const char* name : {"a.txt", "b.txt"}) EXPECT_EQ(readFile(files.file(name)), name);
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("a.txt"));
}

// Possible after choosing a folder without files, or after the filter removed every row.
TEST_F(RenameCommandsTest, AnEmptyListRenamesAndUndoesNothingSuccessfully) {
  // Nothing was listed, so no row can fail, and the pass gives the short report of a full success
  // instead of the counts.
  window->runToolbarCommand(MainWindow::RenameButton);
  expectReport(QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  undoAnswering(MessageAnswer::Yes);
  expectReport(QStringLiteral("上一次的操作已经成功撤消！"), MessageIcon::Information);
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

// The whole road: a folder through the folder dialog, names typed into "常规", the
// preview, "开始命名", "撤消".
TEST_F(RenameCommandsTest, AddPreviewRenameUndo) {
  // Written out of order on purpose: the rows are expected sorted by name, as `before` lists them
  // further down.
  for (const char* name : {"02.jpg", "01.jpg", "10.jpg"}) writeFile(files.file(name), name);
  dialogs.directoryChoices.push_back(QString::fromStdString(files.path()));
  window->runToolbarCommand(MainWindow::ChooseDirectoryButton);
  ASSERT_EQ(state.files.count(), 3u);
  typeInto(QStringLiteral("文件名编辑框"), QStringLiteral("photo"));
  // Two digits and a start of 1 give the first row 01, so 01.jpg is planned as photo01.jpg and
  // 10.jpg, the third row, as photo03.jpg.
  typeInto(QStringLiteral("文件名位数调节编辑框"), QStringLiteral("2"));
  typeInto(QStringLiteral("起始量编辑框"), QStringLiteral("1"));
  window->runToolbarCommand(MainWindow::PreviewButton);
  const QStringList planned{QStringLiteral("photo01.jpg"), QStringLiteral("photo02.jpg"),
                            QStringLiteral("photo03.jpg")};
  EXPECT_EQ(newNameColumn(), planned);

  window->runToolbarCommand(MainWindow::RenameButton);
  expectReport(QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  const char* const before[] = {"01.jpg", "02.jpg", "10.jpg"};
  for (int row = 0; row < 3; ++row) {
    expectStatus(row, QStringLiteral("更名成功"), StatusIcon::Success);
    EXPECT_EQ(cell(row, Column::OldName), planned[row]);
    // before[row] serves as both the old name and the content, so this proves that the right file
    // got the planned name.
    EXPECT_EQ(readFile(files.file(planned[row].toStdString())), before[row]);
  }

  undoAnswering(MessageAnswer::Yes);
  expectReport(QStringLiteral("上一次的操作已经成功撤消！"), MessageIcon::Information);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(readFile(files.file(before[row])), before[row]);
    // The planned name must be gone too, or the undo would have copied the file instead of moving
    // it back.
    EXPECT_FALSE(fileExists(files.file(planned[row].toStdString())));
    expectStatus(row, QStringLiteral("撤消成功"), StatusIcon::Success);
    EXPECT_EQ(cell(row, Column::OldName), QString::fromUtf8(before[row]));
  }
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

// The pass lets the window repaint its progress; meanwhile "预览" waits, while the undo
// leaves it usable.
TEST_F(RenameCommandsTest, ThePreviewWaitsWhileARenamePassRuns) {
  listFiles({"a.txt"}, {"a.txt"});
  std::optional<bool> seen;
  const auto lookDuringThePass = [&] {
    // Cleared so that the second look cannot pass on the value left by the first.
    seen.reset();
    // A timer of 0 ms fires as soon as events are processed, which here happens inside the pass.
    // If the pass let none through, `seen` would stay empty.
    QTimer::singleShot(0, window.get(), [&] { seen = window->isToolbarButtonEnabled(MainWindow::PreviewButton); });
  };
  lookDuringThePass();
  window->runToolbarCommand(MainWindow::RenameButton);
  ASSERT_TRUE(seen.has_value()) << "the pass lets events through";
  EXPECT_FALSE(*seen);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));

  lookDuringThePass();
  undoAnswering(MessageAnswer::Yes);
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(*seen);
}

TEST_F(RenameCommandsTest, EveryEntryIsRenamedWhenThePreviewShowedTheFirstTenOnly) {
  // Set before the files are listed, because adding them already fills the preview.
  state.settings.previewAll = 0;
  state.settings.previewCount = 10;
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("f" + std::to_string(i) + ".txt");
  listFiles(names, names);
  // Rows 9 and 10 lie on either side of the limit of 10: the last with a planned name and the
  // first without.
  EXPECT_EQ(cell(9, Column::NewName), QStringLiteral("9.txt"));
  EXPECT_EQ(cell(10, Column::NewName), QString());
  window->runToolbarCommand(MainWindow::RenameButton);
  expectReport(QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  // The number equals the row, so f10.txt and f11.txt, which had no planned name on show, must
  // become 10.txt and 11.txt.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(readFile(files.file(std::to_string(i) + ".txt")), names[i]);
  EXPECT_EQ(cell(11, Column::OldName), QStringLiteral("11.txt"));
}

}  // namespace
}  // namespace lumo::test
