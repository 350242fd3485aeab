#include <QPixmap>

#include "app/product.h"
#include "main_window_fixture.h"
#include "ui/file_list_view.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

const QString squares20(20, QChar(u'■'));

class RenameCommandsTest : public MainWindowTest {
 protected:
  // Lists the files (creating those in `present`) and gives each a new name, as a
  // preview of the shown page would; the pass computes them again from that page.
  void listFiles(const std::vector<std::string>& names, const std::vector<std::string>& present) {
    for (const std::string& name : present) writeFile(files.file(name), name);
    addEntries(names, files.path());
    for (FileEntry& entry : state.files.entries) entry.newName = "new " + entry.oldName;
    window->setToolbarButtonEnabled(MainWindow::PreviewButton, true);
    window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  }

  const MessageRequest& lastMessage() const { return dialogs.messages.back().request; }

  void expectReport(const QString& text, MessageIcon icon) const {
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(lastMessage().text, text);
    EXPECT_EQ(lastMessage().title, toQString(productTitle()));
    EXPECT_EQ(lastMessage().icon, icon);
    EXPECT_EQ(lastMessage().buttons, MessageButtons::Ok);
    EXPECT_EQ(dialogs.messages.back().owner, window.get());
  }

  void expectStatus(int row, const QString& text, StatusIcon icon) const {
    EXPECT_EQ(cell(row, Column::NamingStatus), text) << row;
    const QAbstractItemModel* model = window->listView()->model();
    const QVariant image = model->data(model->index(row, static_cast<int>(Column::NamingStatus)), Qt::DecorationRole);
    EXPECT_EQ(image.value<QPixmap>().toImage(), statusImage(icon).toImage()) << row;
  }

  void undoAnswering(MessageAnswer answer) {
    dialogs.messageAnswers.push_back(answer);
    window->runToolbarCommand(MainWindow::UndoButton);
  }

  TempDir files;
};

TEST_F(RenameCommandsTest, APartialPassMarksEachRowAndReportsTheCounts) {
  listFiles({"a.txt", "gone.txt", "b.txt"}, {"a.txt", "b.txt"});
  window->runToolbarCommand(MainWindow::RenameButton);

  expectReport(QStringLiteral("文件总数：3 个文件\n\n2 个文件更名成功！\n1 个文件更名失败！"), MessageIcon::Warning);
  for (const int row : {0, 2}) {
    const FileEntry& entry = state.files.entries[static_cast<std::size_t>(row)];
    EXPECT_EQ(cell(row, Column::OldName), displayFileName(entry.newName)) << "cell 0 shows the new name";
    EXPECT_TRUE(fileExists(files.file(entry.newName)));
    expectStatus(row, QStringLiteral("更名成功"), StatusIcon::Success);
  }
  EXPECT_EQ(cell(1, Column::OldName), QStringLiteral("gone.txt"));
  EXPECT_EQ(cell(1, Column::NewName), displayFileName(state.files.entries[1].newName)) << "the name tried";
  expectStatus(1, QStringLiteral("更名失败"), StatusIcon::Failure);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));
  EXPECT_EQ(statusPart(1), QString()) << "emptied after the toolbar command";

  // A row added after the pass has no undo record either.
  writeFile(files.file("later.txt"), "later.txt");
  addEntries({"later.txt"}, files.path());
  window->setToolbarButtonEnabled(MainWindow::UndoButton, true);  // adding leaves it as it was
  undoAnswering(MessageAnswer::Yes);
  expectReport(QStringLiteral("文件总数：4 个文件\n\n2 个文件撤消成功！\n2 个文件撤消失败！"), MessageIcon::Warning);
  for (const char* name : {"a.txt", "b.txt", "later.txt"}) EXPECT_EQ(readFile(files.file(name)), name);
  expectStatus(0, QStringLiteral("撤消成功"), StatusIcon::Success);
  expectStatus(1, QStringLiteral("撤消失败"), StatusIcon::Failure);
  expectStatus(3, QStringLiteral("撤消失败"), StatusIcon::Failure);
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("a.txt"));
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

TEST_F(RenameCommandsTest, TheProgressStaysWhileTheRenameReportIsUpAndGoesBeforeTheUndoReport) {
  listFiles({"a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt", "c.txt"});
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
  const std::string renamedTo = state.files.entries[0].oldName;

  undoAnswering(MessageAnswer::No);
  ASSERT_EQ(dialogs.messages.size(), 2u) << "the question, and no report";
  EXPECT_EQ(lastMessage().text, QStringLiteral("是否真的撤消上一次操作？"));
  EXPECT_EQ(lastMessage().title, QStringLiteral("询问："));
  EXPECT_EQ(lastMessage().icon, MessageIcon::Information);
  EXPECT_EQ(lastMessage().buttons, MessageButtons::YesNo);
  EXPECT_TRUE(fileExists(files.file(renamedTo)));
  EXPECT_EQ(state.files.entries[0].oldName, renamedTo);
  expectStatus(0, QStringLiteral("更名成功"), StatusIcon::Success);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

// Possible after choosing a folder without files, or after the filter removed every row.
TEST_F(RenameCommandsTest, AnEmptyListRenamesAndUndoesNothingSuccessfully) {
  window->runToolbarCommand(MainWindow::RenameButton);
  expectReport(QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  undoAnswering(MessageAnswer::Yes);
  expectReport(QStringLiteral("上一次的操作已经成功撤消！"), MessageIcon::Information);
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

// The whole road: a folder through the folder dialog, the preview, "开始命名", "撤消".
TEST_F(RenameCommandsTest, AddPreviewRenameUndo) {
  for (const char* name : {"02.jpg", "01.jpg", "10.jpg"}) writeFile(files.file(name), name);
  dialogs.directoryChoices.push_back(QString::fromStdString(files.path()));
  window->runToolbarCommand(MainWindow::ChooseDirectoryButton);
  ASSERT_EQ(state.files.count(), 3u);
  window->runToolbarCommand(MainWindow::PreviewButton);
  for (FileEntry& entry : state.files.entries) entry.newName = "photo " + entry.oldName;

  window->runToolbarCommand(MainWindow::RenameButton);
  expectReport(QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  for (int row = 0; row < 3; ++row) {
    const FileEntry& entry = state.files.entries[static_cast<std::size_t>(row)];
    expectStatus(row, QStringLiteral("更名成功"), StatusIcon::Success);
    EXPECT_EQ(cell(row, Column::OldName), displayFileName(entry.newName));
    EXPECT_EQ(readFile(files.file(entry.newName)), entry.undoName);
  }

  undoAnswering(MessageAnswer::Yes);
  expectReport(QStringLiteral("上一次的操作已经成功撤消！"), MessageIcon::Information);
  for (const char* name : {"01.jpg", "02.jpg", "10.jpg"}) EXPECT_EQ(readFile(files.file(name)), name);
  for (int row = 0; row < 3; ++row) expectStatus(row, QStringLiteral("撤消成功"), StatusIcon::Success);
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("01.jpg"));
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

}  // namespace
}  // namespace lumo::test
