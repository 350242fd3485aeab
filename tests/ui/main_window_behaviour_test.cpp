// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "main_window_fixture.h"
#include "text/gbk.h"
#include "ui/file_list_view.h"

namespace lumo::test {
namespace {

// Drives a real main window through the fixture and checks what it shows, how it is laid out and
// what it leaves in config.ini. A test changes the shared state or acts through a menu item, a
// toolbar command or a resize, then reads the result back from the list view, the status bar or
// the file on disk. The window reads its settings when it is built and writes them when it is
// destroyed, so the order of building, resetting and file access matters throughout. Menu items
// are looked up by their whole text, mnemonic included.
QAction* menuItem(const MainWindow& window, const char16_t* menu, const char16_t* item) {
  for (QAction* action : window.findChild<QMenu*>(QString::fromUtf16(menu))->actions())
    if (action->text() == QString::fromUtf16(item)) return action;
  ADD_FAILURE() << "no menu item " << QString::fromUtf16(item).toStdString();
  return nullptr;
}

TEST_F(MainWindowTest, StartLoadsConfigIniAndStylesTheList) {
  // The old window has to go before the file is written. A window stores its settings on
  // destruction, so one still alive here would later overwrite this config.ini with its own
  // values.
  window.reset();
  writeFile(configDir.file("config.ini"),
            utf8ToGbk("[预览选项]\r\n自动预览=开\r\n预览数量=25\r\n"
                      "[颜色]\r\n背景颜色=255\r\n字体颜色=16711680\r\n"
                      "[字体]\r\n字体名称=Noto Sans\r\n字体大小=13\r\n字体样式=粗斜体\r\n")
                .value());
  // The state outlives the window, so it is put back to defaults; what is expected below can then
  // come from the file alone.
  state.settings = {};
  window = std::make_unique<MainWindow>(state, dialogs, configDir.path(), recordPlace());
  EXPECT_EQ(state.settings.autoPreview, 1);
  EXPECT_EQ(state.settings.previewCount, 25);
  EXPECT_EQ(state.settings.fontBold, 1);
  EXPECT_EQ(state.settings.fontItalic, 1);
  EXPECT_EQ(statusPart(2), QStringLiteral("自动预览－开"));
  EXPECT_EQ(statusPart(0), QStringLiteral("0个文件"));
  const FileListView* list = window->listView();
  // The file stores a colour as one number with red in the lowest byte: 255 is pure red, and
  // 16711680 (255 * 65536) is pure blue.
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(list->font().family(), QStringLiteral("Noto Sans"));
  EXPECT_EQ(list->font().pointSize(), 13);
  EXPECT_FALSE(list->font().bold()) << "bold and italic are kept, not shown";
  EXPECT_FALSE(list->font().italic());
}

// At the first start the automatic preview is off, and "预览" would change nothing: it asks
// to switch the automatic preview on. No leaves everything as it was; yes switches it on,
// stores it and previews.
TEST_F(MainWindowTest, PreviewWithTheAutomaticPreviewOffAsksToSwitchItOn) {
  addEntries({"a.jpg", "b.jpg"});
  window->setToolbarButtonEnabled(MainWindow::PreviewButton, true);
  // The answer is queued before the command, because the question is asked and answered inside
  // that call.
  dialogs.messageAnswers.push_back(MessageAnswer::No);
  window->runToolbarCommand(MainWindow::PreviewButton);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].request.text, QStringLiteral("自动预览已关闭。现在打开自动预览吗？"));
  EXPECT_EQ(dialogs.messages[0].request.buttons, MessageButtons::YesNo);
  EXPECT_EQ(cell(0, Column::NewName), QString());
  EXPECT_EQ(state.settings.autoPreview, 0);
  EXPECT_FALSE(fileExists(configDir.file("config.ini")));

  // The list's menu item asks the same.
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  // Brings the item's enabled state up to date with the two rows that were added before the item
  // is triggered.
  window->updateListMenuStates();
  menuItem(*window, u"右键菜单", u"预览(&V)")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(state.settings.autoPreview, 1);
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("0.jpg"));
  EXPECT_EQ(cell(1, Column::NewName), QStringLiteral("1.jpg"));
  EXPECT_EQ(statusPart(2), QStringLiteral("自动预览－开"));
  // The file is GBK, so the searched text is converted to the same bytes first; a UTF-8 search
  // would find nothing.
  EXPECT_NE(readFile(configDir.file("config.ini")).find(utf8ToGbk("自动预览=开").value()), std::string::npos);

  window->runToolbarCommand(MainWindow::PreviewButton);
  EXPECT_EQ(dialogs.messages.size(), 2u) << "asked no more";
}

// Whatever the list's font, the column captions keep the window's font and fit their
// columns.
TEST_F(MainWindowTest, ColumnCaptionsStayReadableWithAnyListFont) {
  window->show();
  const QHeaderView* header = window->listView()->header();
  // The sizes lie above and below the default of 10, and the small one comes last, so the columns
  // are also checked after the list font has shrunk.
  for (const int size : {14, 30, 6}) {
    SCOPED_TRACE(size);
    state.settings.fontSize = size;
    window->applyListStyle();
    // Lets the event loop deliver pending font and layout events before anything is measured.
    QTest::qWait(0);
    EXPECT_EQ(window->listView()->font().pointSize(), size);
    // Compares the sizes the fonts resolve to in pixels, which works whether a font was requested
    // in points or in pixels.
    EXPECT_EQ(QFontInfo(header->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    for (int column = 0; column < header->count(); ++column) {
      const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
      // The caption needs its own width plus 8 pixels of room.
      EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(caption) + 8)
          << caption.toStdString();
    }
  }
}

TEST_F(MainWindowTest, FirstRunShowsTheDefaultStyle) {
  const FileListView* list = window->listView();
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(128, 160, 128));
  EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0, 0, 128));
  // family() returns the requested name even when no such font exists; the face really used comes
  // from QFontInfo, which the check further down asks.
  EXPECT_EQ(list->font().family(), QStringLiteral("宋体"));
  EXPECT_EQ(list->font().pointSize(), 10);
  // 宋体 is not installed: the list is drawn in a Chinese face that is.
  EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(QFontInfo(list->font()).family()));
  EXPECT_EQ(statusPart(2), QStringLiteral("自动预览－关"));
}

TEST_F(MainWindowTest, SettingsAreWrittenWhenTheWindowGoesHoweverItIsClosed) {
  const struct {
    const char* how;
    std::function<void(MainWindow&)> close;
  } ways[] = {
      {"退出(&X)", [](MainWindow& w) { menuItem(w, u"文件菜单", u"退出(&X)")->trigger(); }},
      {"close box", [](MainWindow& w) { w.close(); }},
  };
  // Each way gets a directory, default settings and a window of its own, so the second round can't
  // pass on a file left by the first.
  for (const auto& way : ways) {
    const TempDir dir;
    state.settings = {};
    auto mainWindow = std::make_unique<MainWindow>(state, dialogs, dir.path(), recordPlace());
    // Shown first, so that being invisible afterwards is the effect of closing.
    mainWindow->show();
    way.close(*mainWindow);
    EXPECT_FALSE(mainWindow->isVisible()) << way.how;
    EXPECT_FALSE(fileExists(dir.file("config.ini"))) << way.how << ": nothing is written before the window goes";
    // Closing hides the window but leaves the object alive; destroying it is what writes the file.
    mainWindow.reset();
    // A first run leaves exactly the default file (GBK, CR LF; made with iconv -t GBK).
    EXPECT_EQ(readFile(dir.file("config.ini")), readFixture("default-config.ini")) << way.how;
  }
}

// The tab control and the list keep the window's width less 8; the list reaches down
// to the status bar, with no band between them, and grows with the window.
TEST_F(MainWindowTest, ResizingKeepsTheMinimumAndTheMargins) {
  // A request below 598 x 378 is raised to that minimum in each direction separately: 800 x 300
  // becomes 800 x 378, and the tabs and the list are then 800 - 8 = 792 wide.
  const struct {
    QSize requested, size;
    int width;
  } cases[] = {
      {{500, 300}, {598, 378}, 590}, {{800, 300}, {800, 378}, 792}, {{500, 600}, {598, 600}, 590},
      {{900, 600}, {900, 600}, 892}, {{598, 378}, {598, 378}, 590},
  };
  window->show();
  QTest::qWait(0);
  const auto* tabs = control<QTabWidget>(QStringLiteral("选择夹"));
  const QWidget* list = window->listView();
  // The list's height in the window's starting size is the base for the growth check at the end of
  // the loop.
  const int listHeightAtLeast = list->height();
  EXPECT_GE(listHeightAtLeast, 152);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.requested.width()) + "x" + std::to_string(c.requested.height()));
    window->resize(c.requested);
    QTest::qWait(0);
    EXPECT_EQ(window->size(), c.size);
    EXPECT_EQ(tabs->width(), c.width);
    EXPECT_EQ(list->width(), c.width);
    // The list's lower edge is mapped into window coordinates, because its own position is
    // relative to its parent and can't be compared with the status bar's directly.
    EXPECT_EQ(list->mapTo(window.get(), QPoint(0, list->height())).y(), window->statusBar()->y());
    // What the window needs besides the list stays constant: at a window height of 600 the list
    // must be 600 - 378 = 222 higher than at the start.
    EXPECT_EQ(window->height() - list->height(), 378 - listHeightAtLeast) << "the list grows as the window does";
  }
}

}  // namespace
}  // namespace lumo::test
