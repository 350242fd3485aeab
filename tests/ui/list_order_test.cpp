// SPDX-License-Identifier: GPL-3.0-or-later
// What the window does with the order of its list and with folders: the submenu 排序,
// rows moved by hand, the folder dialog's "包括子文件夹", folders as rows of their own, and
// dates in the names of page 常规.
#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <ctime>

#include "option_page_fixture.h"
#include "settings/settings_file.h"
#include "tags/id3/id3v2_writer.h"
#include "ui/file_list_view.h"
#include "ui/icons.h"

namespace lumo::test {
namespace {

// Runs the main window on real files in a temporary folder. A test makes files with chosen dates,
// tags or raw bytes in their names, adds them, works the menus, keys and drops, then reads the
// table's columns and the disk. Dialogs are answered from queues in dialogs, which must be filled
// before the command that asks; what each dialog showed is recorded there and checked afterwards.
// Sorts that read the files are waited for, while the sort by name is checked at once.
QString qPath(const std::string& path) { return QString::fromStdString(path); }

void setModified(const std::string& path, std::time_t seconds) {
  // The first time is that of last access, the second that of last change. Both are whole seconds,
  // so no fractions can upset an order.
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  // A failed ASSERT leaves only this helper: the failure is recorded and the calling test goes on.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Compares the whole text, so callers must give the mnemonic and any dots, as in 排序(&S). An item
// not found is recorded as a failure before null is returned, which names the missing text in the
// output.
QAction* item(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  ADD_FAILURE() << "no item " << text.toStdString();
  return nullptr;
}

class ListOrderTest : public OptionPageTest {
 protected:
  // Read through the view's model from top to bottom, so the result is the order the user sees.
  QStringList column(Column which) const {
    QStringList texts;
    for (int row = 0; row < window->listView()->model()->rowCount(); ++row) texts << cell(row, which);
    return texts;
  }
  void sortBy(const QString& text) { item(window->sortMenu(), text)->trigger(); }
  // Waits for a sort that reads the files to show its order.
  void waitForOrder(const QStringList& names) {
    // qWaitFor keeps handling events while it waits, which lets the sort's result arrive. After
    // five seconds it gives up, and the order then shown is printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return column(Column::OldName) == names; }, 5000))
        << column(Column::OldName).join(QLatin1Char(' ')).toStdString();
  }

  // The test's folder on disk, not to be confused with state.files, the list that the window works
  // on.
  TempDir files;
};

TEST_F(ListOrderTest, TheSortSubmenuOrdersTheListAndTheNumbersFollow) {
  const struct {
    const char* name;
    std::time_t modified;
  } listed[] = {{"b.txt", 300}, {"c.txt", 100}, {"a10.txt", 200}, {"a9.txt", 200}};
  std::vector<std::string> names;
  for (const auto& file : listed) {
    writeFile(files.file(file.name), file.name);
    // The table holds offsets from one fixed moment: c.txt, for example, gets 1500000100 seconds.
    setModified(files.file(file.name), 1'500'000'000 + file.modified);
    names.push_back(file.name);
  }
  addEntries(names, files.path());
  // The submenu is one, in menu 文件 and in the list's pop-up menu.
  EXPECT_NE(item(control<QMenu>(QStringLiteral("文件菜单")), QStringLiteral("排序(&S)")), nullptr);
  // The same menu object and not a copy, so a check mark such as that of 倒序 is the same in both
  // places.
  EXPECT_EQ(item(window->listMenu(), QStringLiteral("排序(&S)"))->menu(), window->sortMenu());

  sortBy(QStringLiteral("按修改时间(&M)"));
  // By time: c.txt (100), the two files of 200 in the order they were added, then b.txt (300).
  waitForOrder({QStringLiteral("c.txt"), QStringLiteral("a10.txt"), QStringLiteral("a9.txt"), QStringLiteral("b.txt")});
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("0.txt"), QStringLiteral("1.txt"), QStringLiteral("2.txt"),
                                          QStringLiteral("3.txt")}))
      << "the numbering follows the new order";

  // 倒序 sorts again by the key last chosen; ties keep their order.
  item(window->sortMenu(), QStringLiteral("倒序(&R)"))->trigger();
  // Not the earlier order turned round, which would put a9.txt before a10.txt. Only the times are
  // compared the other way.
  waitForOrder({QStringLiteral("b.txt"), QStringLiteral("a10.txt"), QStringLiteral("a9.txt"), QStringLiteral("c.txt")});
  sortBy(QStringLiteral("按文件名(&N)"));
  // Numbers inside names compare by value: 10 is more than 9, so a10.txt comes before a9.txt when
  // descending. Comparing character by character would put a9.txt first.
  EXPECT_EQ(column(Column::OldName), (QStringList{QStringLiteral("c.txt"), QStringLiteral("b.txt"),
                                                  QStringLiteral("a10.txt"), QStringLiteral("a9.txt")}))
      << "by name at once, descending while 倒序 is checked";
  EXPECT_EQ(cell(3, Column::NewName), QStringLiteral("3.txt"));
}

TEST_F(ListOrderTest, RowsMovedByHandStaySelectedAndAreNumberedAnew) {
  addEntries({"a.txt", "b.txt", "c.txt", "d.txt"}, files.path());
  FileListView* view = window->listView();
  // Selects c.txt and d.txt, the last two of the four rows.
  view->selectRowsWhere(4, [](int row) { return row == 2 || row == 3; });
  QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
  // The selected rows move up as a block, and b.txt, which they pass, ends up below both.
  EXPECT_EQ(column(Column::OldName), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt"),
                                                  QStringLiteral("d.txt"), QStringLiteral("b.txt")}));
  EXPECT_EQ(view->selectedRowNumbers(), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(cell(1, Column::NewName), QStringLiteral("1.txt"));
  // The first press brings back the starting order. The second finds the block at the end and must
  // change neither the rows nor the selection.
  QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);  // the last row stays the last
  EXPECT_EQ(column(Column::OldName), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                                  QStringLiteral("c.txt"), QStringLiteral("d.txt")}));
  EXPECT_EQ(view->selectedRowNumbers(), (std::vector<std::size_t>{2, 3}));

  // Where a drag of the selected rows puts them.
  window->moveSelectedRowsTo(0);
  // The block goes to the front with its own order kept, c.txt before d.txt.
  EXPECT_EQ(column(Column::OldName), (QStringList{QStringLiteral("c.txt"), QStringLiteral("d.txt"),
                                                  QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
  EXPECT_EQ(newNameColumn(), (QStringList{QStringLiteral("0.txt"), QStringLiteral("1.txt"), QStringLiteral("2.txt"),
                                          QStringLiteral("3.txt")}));
}

TEST_F(ListOrderTest, TheFolderDialogsSubfolderBoxIsKeptAndDroppedFoldersFollowIt) {
  // Parents stand before their children, since mkdir makes one level at a time.
  for (const char* folder : {"top", "top/sub", "top/sub/deep", "other", "other/inner"})
    ASSERT_EQ(mkdir(files.file(folder).c_str(), 0755), 0);
  for (const char* file : {"top/a.txt", "top/sub/b.txt", "top/sub/deep/c.txt", "other/d.txt", "other/inner/e.txt"})
    writeFile(files.file(file), "x");

  // The answers for the next folder dialog: the folder to choose, and the box for subfolders
  // checked.
  dialogs.directoryChoices.push_back(qPath(files.file("top")));
  dialogs.subfolderChoices.push_back(true);
  window->runToolbarCommand(MainWindow::ChooseDirectoryButton);
  EXPECT_EQ(dialogs.subfolderBoxes.back(), std::optional<bool>(false)) << "unchecked at first";
  // A folder's own files come before those of its subfolders, down to the third level.
  EXPECT_EQ(column(Column::OldName),
            (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
  EXPECT_EQ(cell(2, Column::Directory), qPath(files.file("top/sub/deep/")));

  // A drop follows the box.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(qPath(files.file("other")))});
  // Drag and drop events reach a scroll area through its viewport, which hands them to the view.
  QWidget* target = window->listView()->viewport();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  // The first three rows came from the dialog. The dropped folder's files are added behind them,
  // e.txt from the subfolder included, because the box was left checked.
  EXPECT_EQ(column(Column::OldName).mid(3), (QStringList{QStringLiteral("d.txt"), QStringLiteral("e.txt")}));

  // With Ctrl held, the dropped folder is a row of its own, and with the box, so is
  // every folder below it.
  QDropEvent folderDrop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
  // Each drop is led in by its own enter event, as in a real drag.
  QApplication::sendEvent(target, &enter);
  QApplication::sendEvent(target, &folderDrop);
  // Each folder is followed by its contents: other, its file d.txt, then inner with e.txt. The two
  // files are already in rows 3 and 4 and are listed a second time.
  EXPECT_EQ(column(Column::OldName).mid(5), (QStringList{QStringLiteral("other"), QStringLiteral("d.txt"),
                                                         QStringLiteral("inner"), QStringLiteral("e.txt")}));
  const QAbstractItemModel* model = window->listView()->model();
  // Row 5 is the folder other and row 6 the file d.txt, so only the folder carries an icon. The
  // pixmaps are turned into images because images can be compared by content.
  EXPECT_EQ(model->data(model->index(5, 0), Qt::DecorationRole).value<QPixmap>().toImage(), folderImage().toImage());
  EXPECT_FALSE(model->data(model->index(6, 0), Qt::DecorationRole).isValid());

  // Kept in config.ini when the window goes, and shown so the next time.
  window.reset();
  AppSettings saved;
  loadSettings(saved, settingsFilePath(configDir.path()));
  EXPECT_EQ(saved.advanced.includeSubfolders, 1);
  window = std::make_unique<MainWindow>(state, dialogs, configDir.path(), recordPlace());
  // Without a path given, the dialog is asked, and that records how the box was shown.
  window->addDirectory(std::nullopt);
  EXPECT_EQ(dialogs.subfolderBoxes.back(), std::optional<bool>(true));
}

// Page 文件名编码 over a folder added as itself with its tree, GBK folders and files inside
// it: every one gets its UTF-8 name in one pass, and the undo brings the GBK names back.
TEST_F(ListOrderTest, AGbkTreeAddedAsFoldersIsConvertedAndUndone) {
  const std::string data = "library/\xD7\xCA\xC1\xCF";  // 资料
  const std::string file = "\xCE\xC4\xBC\xFE.txt";      // 文件.txt
  // substr(8) drops the eight bytes of "library/" and leaves the GBK folder name, so a folder of
  // that name holds another of the same name. Renaming the outer one changes the path of
  // everything inside it.
  for (const std::string& folder : {std::string("library"), data, data + "/" + data.substr(8)})
    ASSERT_EQ(mkdir(files.file(folder).c_str(), 0755), 0);
  // Both files have the same name, so their contents tell them apart after the renaming.
  writeFile(files.file(data + "/" + file), "one");
  writeFile(files.file(data + "/" + data.substr(8) + "/" + file), "two");

  // The dialog's paths are text: the folder chosen has a name of UTF-8.
  dialogs.directoryChoices.push_back(qPath(files.file("library")));
  dialogs.subfolderChoices.push_back(true);
  item(window->listMenu(), QStringLiteral("添加文件夹本身(&D)..."))->trigger();
  EXPECT_EQ(dialogs.directoryDialogTitles.back(), QStringLiteral("请选择要添加的文件夹"));
  // Three folders and two files, each a row of its own.
  ASSERT_EQ(state.files.count(), 5u);
  showPage(5);
  window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_EQ(dialogs.messages.back().request.text, QStringLiteral("文件更名完毕！"));
  // Reading through the UTF-8 paths proves that every folder on the way was renamed as well as the
  // file.
  EXPECT_EQ(readFile(files.file("library/资料/文件.txt")), "one");
  EXPECT_EQ(readFile(files.file("library/资料/资料/文件.txt")), "two");
  EXPECT_EQ(cell(4, Column::Directory), qPath(files.file("library/资料/资料/"))) << "the rows follow their folders";

  // Undo asks first, so the answer has to be queued before the command runs.
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->runToolbarCommand(MainWindow::UndoButton);
  EXPECT_EQ(dialogs.messages.back().request.text, QStringLiteral("上一次的操作已经成功撤消！"));
  EXPECT_EQ(readFile(files.file(data + "/" + file)), "one");
  EXPECT_EQ(readFile(files.file(data + "/" + data.substr(8) + "/" + file)), "two");
  // Compared as bytes and not as shown text: GBK names are not valid UTF-8 and would not survive
  // the conversion to QString.
  EXPECT_EQ(state.files.entries[4].directory, files.file(data + "/" + data.substr(8) + "/"));
}

// Photos of tests/data/photos/ (made by exiftool), one without a date taken.
TEST_F(ListOrderTest, PhotosNamedByTheDateTakenOnTheGeneralPage) {
  const std::string photo = readFixture("photos/taken.jpg");
  std::string later = photo;
  // The new date has the same 19 characters as the old, so no byte behind it moves and the offsets
  // stored in the photo stay right.
  later.replace(later.find("2023:05:14 15:30:07"), 19, "2024:01:02 03:04:05");
  // The first file gets the later date, so that the order by date differs from the order in which
  // the files are added.
  writeFile(files.file("a.jpg"), later);
  writeFile(files.file("b.jpg"), photo);
  writeFile(files.file("c.jpg"), readFixture("photos/exif-without-date.jpg"));
  // This photo has no date taken, so its name is expected to carry the time of last change
  // instead.
  setModified(files.file("c.jpg"), 1'000'000'000);
  std::tm local{};
  const std::time_t modified = 1'000'000'000;
  // The expected text is worked out in local time, so the test holds in every time zone. In UTC it
  // would be 20010909_014640.
  localtime_r(&modified, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
  addEntries({"a.jpg", "b.jpg", "c.jpg"}, files.path());

  typeInto(QStringLiteral("文件名前缀编辑框"), QStringLiteral("IMG_<taken>_"));
  // The date fills the place of <taken> as year, month and day, an underscore, then the time. The
  // number follows the prefix, as in IMG_20240102_030405_0.jpg.
  EXPECT_EQ(newNameColumn(),
            (QStringList{QStringLiteral("IMG_20240102_030405_0.jpg"), QStringLiteral("IMG_20230514_153007_1.jpg"),
                         QStringLiteral("IMG_%1_2.jpg").arg(QString::fromLatin1(stamp))}));
  sortBy(QStringLiteral("按拍摄日期(&T)"));
  // c.jpg sorts by its time of last change, in 2001, and so comes before the photos of 2023 and
  // 2024.
  waitForOrder({QStringLiteral("c.jpg"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg")});
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("IMG_%1_0.jpg").arg(QString::fromLatin1(stamp)));
}

// Page MP3标签's 目标文件夹: the folders of the pattern go below the folder chosen, the list
// shows where each file goes, and the undo brings the files back and removes the folders.
TEST_F(ListOrderTest, TheMp3PagesTargetFolder) {
  TagRecord tags;
  // A slash inside a tag must not open a folder level. It becomes an underscore, while the slashes
  // of the pattern do separate folders.
  tags.artist = "AC/DC";
  tags.album = "Back in Black";
  tags.title = "Hells Bells";
  writeFile(files.file("song.mp3"), buildId3v2Tag(tags)->bytes + std::string(300, '\x55'));
  // A second folder, apart from the one holding song.mp3, so the renaming also has to move the
  // file.
  TempDir target;
  addEntries({"song.mp3"}, files.path());
  showPage(4);
  QToolButton* button = control<QToolButton>(QStringLiteral("目标文件夹按钮"));
  EXPECT_EQ(button->text(), QStringLiteral("目标文件夹"));
  // #1 is the artist, #3 the album and #2 the title, so the tags give two folder levels and a file
  // name. The extension is kept from the file.
  typeInto(QStringLiteral("MP3命名规则编辑框"), QStringLiteral("#1/#3/#2"));
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("AC_DC/Back in Black/Hells Bells.mp3"));

  dialogs.directoryChoices.push_back(qPath(target.path()));
  item(button->menu(), QStringLiteral("选择目标文件夹(&C)..."))->trigger();
  EXPECT_EQ(dialogs.directoryDialogTitles.back(), QStringLiteral("请选择目标文件夹"));
  // No value at all means that the dialog had no such box, which differs from false, a box shown
  // unchecked.
  EXPECT_EQ(dialogs.subfolderBoxes.back(), std::nullopt) << "no 包括子文件夹 there";
  EXPECT_NE(button->toolTip().indexOf(qPath(target.path())), -1);
  // With a target chosen the column shows the full path; before, it showed only the part made from
  // the pattern.
  EXPECT_EQ(cell(0, Column::NewName), qPath(target.file("AC_DC/Back in Black/Hells Bells.mp3")));

  window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_EQ(dialogs.messages.back().request.text, QStringLiteral("文件更名完毕！"));
  // Neither folder existed under the target, so the renaming has to make them on the way.
  EXPECT_TRUE(fileExists(target.file("AC_DC/Back in Black/Hells Bells.mp3")));
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->runToolbarCommand(MainWindow::UndoButton);
  EXPECT_TRUE(fileExists(files.file("song.mp3")));
  // AC_DC is the topmost folder that the renaming made, so with it gone the album folder below is
  // gone too.
  EXPECT_FALSE(fileExists(target.file("AC_DC")));

  item(button->menu(), QStringLiteral("不用目标文件夹(&N)"))->trigger();
  EXPECT_EQ(button->text(), QStringLiteral("目标文件夹"));
  // Without a target the name is again only what the pattern gives. The pattern itself is still in
  // its box.
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("AC_DC/Back in Black/Hells Bells.mp3"));
}

}  // namespace
}  // namespace lumo::test
