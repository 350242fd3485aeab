// SPDX-License-Identifier: GPL-3.0-or-later
#include <fnmatch.h>
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "main_window_fixture.h"
#include "ui/file_list_view.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

// Drives the ways files enter the list: the file dialog, the folder dialog, a drop and a double
// click. Tests queue answers in the fixture's dialogs, run a command on the main window, then
// compare the list's rows, the toolbar state, the status text and dir.txt, which carries the last
// chosen directory to the next file dialog. A dialog with no queued answer acts as cancelled, so a
// test that queues none still counts the dialogs opened. Paths go to Qt through qPath.
QString qPath(const std::string& path) { return QString::fromStdString(path); }

class AddFilesTest : public MainWindowTest {
 protected:
  std::string dirTxt() const { return configDir.file("dir.txt"); }

  // Reads one column from top to bottom through the view's model, so the order of the rows is part
  // of what a comparison checks.
  QStringList rowTexts(Column column) const {
    QStringList texts;
    for (int row = 0; row < window->listView()->model()->rowCount(); ++row) texts << cell(row, column);
    return texts;
  }

  // Undo stays disabled because adding files renames nothing.
  void expectAddingEnabledPreviewAndRename() const {
    EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));
    EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::RenameButton));
    EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  }

  // Separate from configDir, so dir.txt never turns up among the files a test adds.
  TempDir files;
};

// The text must match exactly, with its "&" mnemonic and trailing dots. A missing item records a
// failure and gives null, so callers check the pointer before they trigger it.
QAction* actionNamed(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  ADD_FAILURE() << "no item " << text.toStdString();
  return nullptr;
}

TEST_F(AddFilesTest, ChosenFilesAreAppendedInDialogOrderAndTheirDirectoryRemembered) {
  // The order c, a, b would expose any sorting of the chosen files. The files are not created on
  // disk; the dialog's answer alone is enough to add rows.
  dialogs.fileChoices.push_back({qPath(files.file("c.mp3")), qPath(files.file("a.mp3")), qPath(files.file("b.mp3"))});
  window->runToolbarCommand(MainWindow::AddFilesButton);

  // ASSERT, because the lines below index element 0 and would read past the end of an empty list.
  ASSERT_EQ(dialogs.fileDialogTitles.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogTitles[0], QStringLiteral("请选择文件(可多选)："));
  EXPECT_EQ(dialogs.fileDialogDirectories[0], QString()) << "an empty dir.txt gives no initial directory";
  EXPECT_EQ(rowTexts(Column::OldName),
            (QStringList{QStringLiteral("c.mp3"), QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
  EXPECT_EQ(rowTexts(Column::Directory), QStringList(3, qPath(files.path())));
  // The stored line ends in CR LF, while the directory given to the next dialog is expected
  // without it, so the line ending must be stripped on reading.
  EXPECT_EQ(readFile(dirTxt()), files.path() + "\r\n");
  expectAddingEnabledPreviewAndRename();
  EXPECT_EQ(statusPart(0), QStringLiteral("3个文件"));

  // The next dialog opens where the files were chosen; a cancel changes nothing.
  window->runToolbarCommand(MainWindow::AddFilesButton);
  // No answer was queued for this second dialog, which makes it the cancelled one; the row count
  // and dir.txt must stay as they were.
  ASSERT_EQ(dialogs.fileDialogDirectories.size(), 2u);
  EXPECT_EQ(dialogs.fileDialogDirectories[1], qPath(files.path()));
  EXPECT_EQ(state.files.count(), 3u);
  EXPECT_EQ(readFile(dirTxt()), files.path() + "\r\n");

  // The same file again is a second row.
  dialogs.fileChoices.push_back({qPath(files.file("a.mp3"))});
  window->addFilesByDialog();
  EXPECT_EQ(state.files.count(), 4u);
  EXPECT_EQ(cell(3, Column::OldName), QStringLiteral("a.mp3"));
}

TEST_F(AddFilesTest, CancelledDialogChangesNothing) {
  window->addFilesByDialog();
  EXPECT_EQ(state.files.count(), 0u);
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));
  EXPECT_EQ(readFile(dirTxt()), "") << "created empty when missing";
}

TEST_F(AddFilesTest, FiltersKeepTheirDescriptionsAndMatchAsOnWindows) {
  window->addFilesByDialog();
  ASSERT_EQ(dialogs.fileDialogFilters.size(), 1u);
  const QList<Dialogs::FileFilter>& filters = dialogs.fileDialogFilters[0];
  ASSERT_EQ(filters.size(), 4);
  EXPECT_EQ(filters[0].description, QStringLiteral("所有文件(*.*)"));
  EXPECT_EQ(filters[1].description, QStringLiteral("音乐文件(*.mp3;wav;wma)"));
  EXPECT_EQ(filters[2].description, QStringLiteral("图片文件(*.gif;*.jpg;*.jpeg;*.bmp;*.png)"));
  EXPECT_EQ(filters[3].description, QStringLiteral("文本文件(*.txt)"));

  // As a file dialog on Linux matches its patterns: exactly, the way fnmatch does.
  const auto matches = [](const Dialogs::FileFilter& filter, const char* name) {
    // With flags 0 fnmatch is case-sensitive and returns 0 for a match. "SONG.MP3" can therefore
    // pass only if the patterns themselves cover both cases.
    for (const QString& pattern : filter.patterns)
      if (fnmatch(pattern.toUtf8().constData(), name, 0) == 0) return true;
    return false;
  };
  struct Case {
    int filter;
    const char* name;
    bool matches;
  };
  // The odd names pin the patterns down: "README" has no dot, so the first filter cannot be "*.*";
  // "wav" alone must fail although the description lists it bare; "a.txt.bak" must fail because
  // the pattern has to reach the end of the name.
  const Case cases[] = {
      {0, "README", true},     {0, "a.b.c", true},    {1, "song.mp3", true}, {1, "SONG.MP3", true},
      {1, "take.wav", true},   {1, "Take.Wma", true}, {1, "wav", false},     {1, "notes.txt", false},
      {2, "photo.JPG", true},  {2, "x.jpeg", true},   {2, "x.tiff", false},  {3, "readme.TXT", true},
      {3, "a.txt.bak", false},
  };
  for (const Case& c : cases) EXPECT_EQ(matches(filters[c.filter], c.name), c.matches) << c.filter << " " << c.name;
}

TEST_F(AddFilesTest, ADirTxtThatCannotBeOpenedIsNeitherReadNorWritten) {
  ASSERT_EQ(mkdir(dirTxt().c_str(), 0755), 0);  // a folder in its place cannot be opened as a file
  dialogs.fileChoices.push_back({qPath(files.file("a.txt"))});
  window->addFilesByDialog();
  EXPECT_EQ(dialogs.fileDialogDirectories[0], QString());
  EXPECT_EQ(state.files.count(), 1u);
  // The folder must still be a folder afterwards: adding the file may not replace it in order to
  // store the directory.
  struct stat info {};
  ASSERT_EQ(stat(dirTxt().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(AddFilesTest, ADirectoryAddsItsFilesOnlyAndEnablesTheButtonsEvenWhenEmpty) {
  // The names tell number order from text order: a plain comparison would put "10.jpg" before
  // "2.jpg", while the list is expected to read 1, 2, 10.
  for (const char* name : {"10.jpg", "2.jpg", "1.jpg"}) writeFile(files.file(name), "x");
  // The subfolder and the file in it must both stay out of the list, which shows that the folder
  // is not searched recursively.
  ASSERT_EQ(mkdir(files.file("sub").c_str(), 0755), 0);
  writeFile(files.file("sub/inner.jpg"), "x");
  TempDir empty;

  // path() ends with a separator. The dialog's answer is given without one, and the Directory
  // column is still expected to show it, so adding a folder must complete the path.
  std::string withoutSeparator = files.path();
  withoutSeparator.pop_back();
  dialogs.directoryChoices = {qPath(empty.path()), qPath(withoutSeparator)};
  window->runToolbarCommand(MainWindow::ChooseDirectoryButton);
  ASSERT_EQ(dialogs.directoryDialogTitles.size(), 1u);
  EXPECT_EQ(dialogs.directoryDialogTitles[0], QStringLiteral("请选择一个目录"));
  // The first answer is the empty folder: no row is added, yet the buttons are enabled as after a
  // successful choice.
  EXPECT_EQ(state.files.count(), 0u);
  expectAddingEnabledPreviewAndRename();

  window->runToolbarCommand(MainWindow::ChooseDirectoryButton);
  EXPECT_EQ(rowTexts(Column::OldName),
            (QStringList{QStringLiteral("1.jpg"), QStringLiteral("2.jpg"), QStringLiteral("10.jpg")}));
  EXPECT_EQ(rowTexts(Column::Directory), QStringList(3, qPath(files.path())));
  EXPECT_EQ(statusPart(0), QStringLiteral("3个文件"));
}

TEST_F(AddFilesTest, CancelledFolderDialogChangesNothing) {
  // Without a directory argument addDirectory asks through the folder dialog; as no answer is
  // queued, that dialog counts as cancelled.
  window->addDirectory(std::nullopt);
  EXPECT_EQ(dialogs.directoryDialogTitles.size(), 1u);
  EXPECT_EQ(state.files.count(), 0u);
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::RenameButton));
}

// Dropped files land before the contents of dropped folders, whatever the drop order,
// and the files of one folder go in with a single append.
TEST_F(AddFilesTest, ADropOnTheWindowAddsFilesFirstThenFolders) {
  ASSERT_EQ(mkdir(files.file("folder").c_str(), 0755), 0);
  writeFile(files.file("folder/inside.txt"), "x");
  writeFile(files.file("b.txt"), "x");
  writeFile(files.file("a.txt"), "x");

  // The folder comes first in the drop and "b.txt" before "a.txt", so the expected b, a, inside
  // shows both rules: files go before folders, and files keep their dropped order. The path that
  // does not exist must add no row.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(qPath(files.file("folder"))), QUrl::fromLocalFile(qPath(files.file("b.txt"))),
                QUrl::fromLocalFile(qPath(files.file("a.txt"))), QUrl::fromLocalFile(qPath(files.file("missing")))});
  // Created before the drop so that it hears every insertion. It counts signals, not rows: three
  // rows arrive in two insertions.
  QSignalSpy inserted(window->listView()->model(), &QAbstractItemModel::rowsInserted);
  // As a real drag: Qt hands a drop only to a widget that accepted the drag's entry.
  QWidget* target = window->listView()->viewport();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);

  EXPECT_EQ(rowTexts(Column::OldName),
            (QStringList{QStringLiteral("b.txt"), QStringLiteral("a.txt"), QStringLiteral("inside.txt")}));
  EXPECT_EQ(cell(2, Column::Directory), qPath(files.file("folder/")));
  EXPECT_EQ(inserted.count(), 2) << "one append for the two files, one for the folder";
  expectAddingEnabledPreviewAndRename();
  EXPECT_EQ(statusPart(0), QStringLiteral("3个文件"));
}

TEST_F(AddFilesTest, EveryTriggerLeadsToItsDialog) {
  QMenu* fileMenu = control<QMenu>(QStringLiteral("文件菜单"));
  QMenu* listMenu = window->listMenu();
  struct Case {
    QAction* action;
    bool opensFileDialog;  // otherwise the folder dialog
  };
  const Case cases[] = {
      {actionNamed(fileMenu, QStringLiteral("添加文件(&N)...")), true},
      {actionNamed(fileMenu, QStringLiteral("选择目录(&D)...")), false},
      {actionNamed(listMenu, QStringLiteral("加入文件(&F)")), true},
      {actionNamed(listMenu, QStringLiteral("添加整个目录(&O)")), false},
      {window->toolbarButton(MainWindow::AddFilesButton), true},
      {window->toolbarButton(MainWindow::ChooseDirectoryButton), false},
  };
  for (const Case& c : cases) {
    // ASSERT stops here on a menu item that was not found, before the null pointer is used.
    ASSERT_NE(c.action, nullptr);
    // Counts are taken anew for each case, as the recorded titles pile up over the loop. A trigger
    // must add one title to its own list and none to the other.
    const std::size_t files = dialogs.fileDialogTitles.size();
    const std::size_t folders = dialogs.directoryDialogTitles.size();
    c.action->trigger();
    EXPECT_EQ(dialogs.fileDialogTitles.size(), files + (c.opensFileDialog ? 1 : 0)) << c.action->text().toStdString();
    EXPECT_EQ(dialogs.directoryDialogTitles.size(), folders + (c.opensFileDialog ? 0 : 1))
        << c.action->text().toStdString();
  }
}

TEST_F(AddFilesTest, DoubleClickOnTheListWithNoRowSelectedOpensTheFileDialog) {
  addEntries({"a.txt"}, files.path());
  FileListView* view = window->listView();
  // The window is shown first, because the click positions below depend on the laid-out size of
  // the viewport.
  window->show();
  view->clearSelection();
  // With a single row at the top, a point five pixels above the lower edge hits no row.
  const QPoint belowTheRows(20, view->viewport()->height() - 5);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, belowTheRows);
  EXPECT_EQ(dialogs.fileDialogTitles.size(), 1u);

  // This answer should stay unused; the count of dialogs below remains 1 from the earlier double
  // click.
  dialogs.fileChoices.push_back({qPath(files.file("b.txt"))});
  view->selectRowsWhere(1, [](int) { return true; });  // on a row that is no MP3 file: nothing
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                     view->visualRect(view->model()->index(0, 0)).center());
  EXPECT_EQ(dialogs.fileDialogTitles.size(), 1u);
}

}  // namespace
}  // namespace lumo::test
