// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "app/product.h"
#include "main_window_fixture.h"
#include "ui/file_list_view.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

// Checks the window's parts one by one: tabs, toolbar, status bar, list keys, menus and the
// placing of the page controls. Rows usually come in through addEntries, which also refreshes the
// preview and the status bar; some tests write to the shared state directly to set up a case the
// window has not seen. Actions go in as key events or calls on the window, and results are read
// from the list model, the status labels and the enabled states. Menu states are worked out on
// request, so updateListMenuStates has to run before they are read.
QAction* menuItem(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  ADD_FAILURE() << "no menu item " << text.toStdString();
  return nullptr;
}

// Hands the view a predicate that is asked per row number: {1, 3} over five rows picks the second
// and the fourth.
void selectRows(FileListView* view, std::initializer_list<int> rows) {
  view->selectRowsWhere(view->model()->rowCount(),
                        [&](int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); });
}

TEST_F(MainWindowTest, StartState) {
  EXPECT_EQ(window->windowTitle(), toQString(productTitle()));
  EXPECT_EQ(window->size(), QSize(598, 378));
  auto* tabs = control<QTabWidget>(QStringLiteral("选择夹"));
  EXPECT_EQ(tabs->currentIndex(), 0);
  // Each tab, in the order of the modes, runs the options of its own mode.
  const QStringList captions{QStringLiteral("常规"),   QStringLiteral("替换/删除"), QStringLiteral("插入"),
                             QStringLiteral("大小写"), QStringLiteral("MP3标签"),   QStringLiteral("文件名编码")};
  // Stops here on a mismatch, because the loop uses the tab index to read captions.
  ASSERT_EQ(tabs->count(), captions.size());
  for (int index = 0; index < tabs->count(); ++index) {
    EXPECT_EQ(tabs->tabText(index), captions[index]);
    tabs->setCurrentIndex(index);
    // The options come from the page in front, so the tab is switched first. The cast ties the tab
    // order to the numbering of NamingMode: moving a tab without its mode fails here.
    EXPECT_EQ(modeOf(window->currentModeOptions()), static_cast<NamingMode>(index)) << index;
  }
  tabs->setCurrentIndex(0);
  // These three work on rows, and the list is still empty.
  for (const int button : {MainWindow::UndoButton, MainWindow::PreviewButton, MainWindow::RenameButton})
    EXPECT_FALSE(window->isToolbarButtonEnabled(button)) << button;
  for (const int button : {MainWindow::ChooseDirectoryButton, MainWindow::AddFilesButton, MainWindow::WebSiteButton})
    EXPECT_TRUE(window->isToolbarButtonEnabled(button)) << button;
  EXPECT_EQ(statusPart(0), QStringLiteral("0个文件"));
  EXPECT_EQ(statusPart(1), QStringLiteral("进度"));
  EXPECT_EQ(statusPart(2), QStringLiteral("自动预览－关"));
  const QAbstractItemModel* model = window->listView()->model();
  const QStringList headers{QStringLiteral("旧文件名"), QStringLiteral("新文件名"), QStringLiteral("路径"),
                            QStringLiteral("命名状态"), QStringLiteral("MP3标签状态")};
  // The position in the list of headers is the column number, so this fixes the order of the
  // columns as well as their captions.
  for (int column = 0; column < headers.size(); ++column)
    EXPECT_EQ(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headers[column]);
}

TEST_F(MainWindowTest, ToolbarTextsAndStatusBarWidths) {
  const QStringList texts{
      QStringLiteral("选择目录"), QStringLiteral("加入多个文件"), QString(), QStringLiteral("撤消"),
      QStringLiteral("预览"),     QStringLiteral("开始命名"),     QString(), QStringLiteral("官方网站")};
  // Separators count in the button index, so 2 and 6 are gaps, written as empty texts. The list of
  // texts needs an entry for every index up to toolbarButtonCount.
  for (int index = 0; index < MainWindow::toolbarButtonCount; ++index) {
    EXPECT_EQ(window->toolbarButton(index)->isSeparator(), texts[index].isEmpty()) << index;
    EXPECT_EQ(window->toolbarButton(index)->text(), texts[index]) << index;
  }
  EXPECT_EQ(control<QLabel>(QStringLiteral("文件个数"))->width(), 80);
  EXPECT_EQ(control<QLabel>(QStringLiteral("进度"))->width(), 247);
  EXPECT_EQ(control<QLabel>(QStringLiteral("自动预览"))->width(), 80);
}

// Part 0 keeps its design width of 80 until its text needs more; then it grows, and
// never runs into the progress part.
TEST_F(MainWindowTest, TheFileCountPartFitsItsText) {
  window->show();
  const auto* count = control<QLabel>(QStringLiteral("文件个数"));
  const auto* progress = control<QLabel>(QStringLiteral("进度"));
  // The empty list comes first, to check the design width before the long count makes the label
  // grow.
  for (const std::size_t files : {std::size_t(0), std::size_t(100000)}) {
    SCOPED_TRACE(files);
    // The same name repeated is enough, since the entries are counted and not compared: 100000
    // rows give a text of nine characters.
    if (files > 0) addEntries(std::vector<std::string>(files, "a.jpg"));
    // The label's new width takes effect in the layout, which runs from the event loop.
    QTest::qWait(0);
    EXPECT_GE(count->width(), 80);
    // Measured against the inside of the label, because a frame or margin takes room away from the
    // text.
    EXPECT_GE(count->contentsRect().width(), count->fontMetrics().horizontalAdvance(count->text()));
    EXPECT_LE(count->geometry().right(), progress->geometry().left());
  }
  EXPECT_EQ(statusPart(0), QStringLiteral("100000个文件"));
}

// The pages' controls are designed in the coordinates of the tab control, wherever the
// style begins the pages; and each fits on its page.
TEST_F(MainWindowTest, PageControlsSitAtTheirDesignPlacesInTheTabControl) {
  // Shown first so that the style and the layouts have given the pages their final places.
  window->show();
  auto* tabs = control<QTabWidget>(QStringLiteral("选择夹"));
  const struct {
    int page;
    const char16_t* name;
    QRect design;
  } controls[] = {
      {0, u"分组框3", {52, 22, 228, 27}},
      {0, u"常规清空按钮", {519, 27, 60, 20}},
      {0, u"扩展名分组框", {6, 89, 578, 37}},
      {1, u"删除分组框", {5, 25, 579, 96}},
      {2, u"插入到文件名的字符编辑框", {168, 31, 96, 18}},
      {2, u"分组框2", {114, 87, 462, 35}},
      {3, u"分组框7", {303, 28, 278, 82}},  // higher than designed: a third row of rules
      {4, u"外形框3", {87, 99, 495, 24}},
  };
  for (const auto& c : controls) {
    const QString name = QString::fromUtf16(c.name);
    auto* widget = control<QWidget>(name);
    ASSERT_NE(widget, nullptr);
    // A control belongs directly to its page; its position is therefore relative to the page and
    // not to the tab control.
    EXPECT_EQ(widget->parentWidget(), tabs->widget(c.page)) << name.toStdString();
    // Maps the control's top left corner from its own coordinates to those of the tab control, so
    // the offset at which the style begins the page is included. The size needs no mapping.
    EXPECT_EQ(QRect(widget->mapTo(tabs, QPoint()), widget->size()), c.design) << name.toStdString();
  }
  for (int page = 0; page < tabs->count(); ++page) {
    // Each page is brought to the front before it is measured, since a page that was never in
    // front may not have its size yet.
    tabs->setCurrentIndex(page);
    const QWidget* shown = tabs->widget(page);
    // Direct children alone are compared, because the geometry of anything deeper is relative to
    // its own parent and not to the page.
    for (const QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(shown->rect().contains(child->geometry())) << child->objectName().toStdString() << " is cut off";
  }
}

TEST_F(MainWindowTest, StatusBarCountsFilesAndShowsThePreviewSwitch) {
  // Set directly in the shared state; the status bar picks it up when addEntries refreshes it.
  state.settings.autoPreview = 1;
  addEntries({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  EXPECT_EQ(statusPart(0), QStringLiteral("12个文件"));
  EXPECT_EQ(statusPart(2), QStringLiteral("自动预览－开"));
}

TEST_F(MainWindowTest, DeleteRemovesTheSelectedRowsInOrder) {
  addEntries({"r0", "r1", "r2", "r3", "r4"});
  FileListView* view = window->listView();
  // Rows 1 and 3 are not adjacent on purpose. Once r1 is gone, r3 moves up to row 2 and r4 to row
  // 3, so removing by the old numbers from the top would take r4 instead of r3.
  selectRows(view, {1, 3});
  QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);  // whatever modifiers are held
  ASSERT_EQ(state.files.count(), 3u);
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("r0"));
  EXPECT_EQ(cell(1, Column::OldName), QStringLiteral("r2"));
  EXPECT_EQ(cell(2, Column::OldName), QStringLiteral("r4"));
  EXPECT_EQ(statusPart(0), QStringLiteral("3个文件"));
}

TEST_F(MainWindowTest, DeleteWithNothingSelectedRemovesNothingButRefreshesTheStatusBar) {
  addEntries({"a", "b"});
  // No row may be selected, so that the key press has nothing to delete and the refresh is its one
  // visible effect.
  window->listView()->clearSelection();
  appendEntries(state.files, {"c"}, "/d/");  // the status bar does not know of it yet
  QTest::keyClick(window->listView(), Qt::Key_Delete);
  EXPECT_EQ(state.files.count(), 3u);
  EXPECT_EQ(statusPart(0), QStringLiteral("3个文件"));
}

TEST_F(MainWindowTest, RemovingEveryRowDisablesTheListButtons) {
  addEntries({"a", "b"});
  // The buttons are switched on by hand, so that finding them off at the end is the work of the
  // removal and not the state they started in.
  for (const int button : {MainWindow::UndoButton, MainWindow::PreviewButton, MainWindow::RenameButton})
    window->setToolbarButtonEnabled(button, true);
  window->selectAll();
  window->removeSelected();
  EXPECT_EQ(state.files.count(), 0u);
  EXPECT_EQ(statusPart(0), QStringLiteral("0个文件"));
  for (const int button : {MainWindow::UndoButton, MainWindow::PreviewButton, MainWindow::RenameButton})
    EXPECT_FALSE(window->isToolbarButtonEnabled(button)) << button;
}

TEST_F(MainWindowTest, ClearListEmptiesWithoutAsking) {
  addEntries({"a", "b"});
  window->setToolbarButtonEnabled(MainWindow::UndoButton, true);
  // The list, the model and the undo button must all follow; the empty message log shows that no
  // question came up on the way.
  window->clearList();
  EXPECT_EQ(state.files.count(), 0u);
  EXPECT_EQ(window->listView()->model()->rowCount(), 0);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

TEST_F(MainWindowTest, CtrlASelectsAllOnlyWithCtrlAlone) {
  addEntries({"a", "b", "c"});
  FileListView* view = window->listView();
  // The combination that must do nothing is tried first, while nothing is selected; after the
  // plain Ctrl+A its check could not tell.
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(view->selectedRowNumbers().size(), 0u);
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view->selectedRowNumbers().size(), 3u);
  // Selecting everything also leaves a current row, the first.
  EXPECT_EQ(window->currentRow(), 0);
}

TEST_F(MainWindowTest, RemoveUntaggedRemovesExactlyTheRowsTheMp3ModeFoundUntagged) {
  addEntries({"a.mp3", "b.wav", "c.mp3", "d.mp3", "e.mp3"});
  // The statuses are written by hand in place of a run of the MP3 mode. Rows 1 and 3 carry the two
  // that count as untagged; rows 0 and 2 have none, and that is not a reason to remove them.
  state.files.entries[1].tagStatus = "非MP3文件";
  state.files.entries[3].tagStatus = "无标签";
  state.files.entries[4].tagStatus = "已转为Unicode";  // a repaired tag is a tag
  window->removeUntagged();
  ASSERT_EQ(state.files.count(), 3u);
  EXPECT_EQ(state.files.entries[0].oldName, "a.mp3");
  EXPECT_EQ(state.files.entries[1].oldName, "c.mp3");
  EXPECT_EQ(state.files.entries[2].oldName, "e.mp3");
  // The three rows left have an empty status or the repaired one, so a second call must find
  // nothing.
  window->removeUntagged();
  EXPECT_EQ(state.files.count(), 3u) << "no row carries such a status any more";
}

// Five menu items wear the images of their design: the two ways of adding a folder one,
// the two ways of adding files another, and "设置(&S)..." a third.
TEST_F(MainWindowTest, MenuItemsWearTheirImages) {
  // Draws an item's icon into an image, because QImage compares by content while icons can't be
  // compared. An item that isn't found gives a null image.
  const auto image = [this](const char16_t* menu, const char16_t* item) {
    QAction* action = menuItem(control<QMenu>(QString::fromUtf16(menu)), QString::fromUtf16(item));
    return action ? action->icon().pixmap(16, 15).toImage() : QImage();
  };
  const QImage folder = image(u"文件菜单", u"选择目录(&D)...");
  const QImage files = image(u"文件菜单", u"添加文件(&N)...");
  const QImage settings = image(u"选项菜单", u"设置(&S)...");
  // Checked before the comparisons, since two null images are equal and would make items without
  // any icon pass.
  for (const QImage* shown : {&folder, &files, &settings}) EXPECT_FALSE(shown->isNull());
  EXPECT_EQ(image(u"右键菜单", u"添加整个目录(&O)"), folder);
  EXPECT_EQ(image(u"右键菜单", u"加入文件(&F)"), files);
  EXPECT_NE(settings, folder);
  EXPECT_NE(settings, files);
}

TEST_F(MainWindowTest, ListMenuItemsFollowTheListTheSelectionAndThePage) {
  QMenu* menu = window->listMenu();
  const QStringList texts{QStringLiteral("预览(&V)"),
                          QString(),
                          QStringLiteral("添加整个目录(&O)"),
                          QStringLiteral("添加文件夹本身(&D)..."),
                          QStringLiteral("加入文件(&F)"),
                          QString(),
                          QStringLiteral("过滤(&L)..."),
                          QStringLiteral("排序(&S)"),
                          QString(),
                          QStringLiteral("删除选择的项目(&D)"),
                          QStringLiteral("清空列表(&E)"),
                          QString(),
                          QStringLiteral("MP3标签信息(&I)..."),
                          QStringLiteral("删除无MP3标签项目(M)"),
                          QStringLiteral("标签转为Unicode(&U)"),
                          QStringLiteral("从文件名生成标签(&G)..."),
                          QString(),
                          QStringLiteral("全选")};
  // The loop reads the expected texts by action index, so the numbers must agree first. An empty
  // text stands for a separator.
  ASSERT_EQ(menu->actions().size(), texts.size());
  for (int i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(menu->actions()[i]->isSeparator(), texts[i].isEmpty()) << i;
    EXPECT_EQ(menu->actions()[i]->text(), texts[i]) << i;
  }

  // The facts that decide which items are enabled: whether the list has rows, whether any are
  // selected, whether the MP3 page is in front, and whether an MP3 file is among the selected
  // rows.
  struct Expectation {
    const char* situation;
    bool rows, selection, mp3Page, mp3Selected;
  };
  // Refreshes the menu and compares its items with one expectation. The situations below build on
  // one another, so their order can't be changed freely.
  const auto check = [&](const Expectation& e) {
    window->updateListMenuStates();
    const auto enabled = [&](const char16_t* text) { return menuItem(menu, QString::fromUtf16(text))->isEnabled(); };
    EXPECT_EQ(enabled(u"预览(&V)"), e.rows) << e.situation;
    EXPECT_TRUE(enabled(u"添加整个目录(&O)")) << e.situation;
    EXPECT_TRUE(enabled(u"加入文件(&F)")) << e.situation;
    EXPECT_EQ(enabled(u"过滤(&L)..."), e.rows) << e.situation;
    EXPECT_EQ(enabled(u"删除选择的项目(&D)"), e.selection) << e.situation;
    EXPECT_EQ(enabled(u"清空列表(&E)"), e.rows) << e.situation;
    EXPECT_EQ(enabled(u"MP3标签信息(&I)..."), e.selection) << e.situation;
    // Needs both the rows and the page: rows alone, as in the second to fourth situation, leave it
    // disabled.
    EXPECT_EQ(enabled(u"删除无MP3标签项目(M)"), e.rows && e.mp3Page) << e.situation;
    EXPECT_EQ(enabled(u"标签转为Unicode(&U)"), e.mp3Selected) << e.situation;
    EXPECT_EQ(enabled(u"从文件名生成标签(&G)..."), e.rows) << e.situation;  // the list holds an MP3 row
    EXPECT_EQ(enabled(u"全选"), e.rows) << e.situation;
    // Emitting aboutToShow stands in for opening the submenu, without putting a popup on the
    // screen.
    emit window->sortMenu()->aboutToShow();
    for (QAction* item : window->sortMenu()->actions()) {
      // Separators and checkable items are left out; what is checked here are the plain sort
      // commands, which need rows.
      if (!item->isSeparator() && !item->isCheckable()) {
        EXPECT_EQ(item->isEnabled(), e.rows) << e.situation;
      }
    }
  };
  check({"empty list", false, false, false, false});
  addEntries({"a.mp3", "b.txt"});
  check({"rows, no selection", true, false, false, false});
  selectRows(window->listView(), {1});
  check({"a row that is no MP3 file selected", true, true, false, false});
  // The MP3 row joins the text file in the selection: one MP3 file among the selected rows is
  // enough.
  selectRows(window->listView(), {0, 1});
  check({"an MP3 row selected", true, true, false, true});
  // Switching the page keeps the rows and the selection, so the item that also needs the page
  // becomes enabled.
  control<QTabWidget>(QStringLiteral("选择夹"))->setCurrentIndex(4);
  check({"page MP3标签", true, true, true, true});
}

}  // namespace
}  // namespace lumo::test
