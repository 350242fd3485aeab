// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/filter_window.h"

namespace lumo::test {
namespace {

// Drives the filter window over the main window's file list and checks which rows survive, what
// the status bar and toolbar show and when the window closes. A test fills the list, calls open,
// sets the inputs through the accessors and presses OK; the result is read back from the shared
// state and from the recorded messages. The accessors search the current window, so open has to
// come first.
class FilterWindowTest : public MainWindowTest {
 protected:
  // Each call builds a new window and destroys the one before, so pointers to old controls must
  // not be kept. It is shown without a modal loop, so the test goes on at once.
  FilterWindow& open() {
    filter = window->makeFilterWindow();
    filter->show();
    return *filter;
  }

  // A missing control is reported by name, but null is still returned, and a caller that uses it
  // at once will crash after that report.
  template <typename Widget>
  Widget* find(const char16_t* name) const {
    auto* widget = filter->findChild<Widget*>(QString::fromUtf16(name));
    EXPECT_NE(widget, nullptr) << QString::fromUtf16(name).toStdString();
    return widget;
  }
  QComboBox* operationBox() const { return find<QComboBox>(u"操作方式组合框"); }
  QComboBox* extensionBox() const { return find<QComboBox>(u"扩展名组合框"); }
  QLineEdit* containsBox() const { return find<QLineEdit>(u"包含内容编辑框"); }
  QRadioButton* extensionRadio() const { return find<QRadioButton>(u"扩展名单选框"); }
  QRadioButton* containsRadio() const { return find<QRadioButton>(u"包含内容单选框"); }
  QCheckBox* closeWhenDone() const { return find<QCheckBox>(u"过滤完成后关闭对话框选择框"); }
  void pressOk() const { find<QPushButton>(u"确定按钮")->click(); }

  // The old names are given as the bytes stored in the entries, in list order, so names that are
  // not UTF-8 can be compared too.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const FileEntry& entry : state.files.entries) result.push_back(entry.oldName);
    return result;
  }

  // As a member of the derived fixture it is destroyed before the base's main window, so a parent
  // there cannot delete it a second time.
  std::unique_ptr<FilterWindow> filter;
};

TEST_F(FilterWindowTest, OpensOwnedByTheMainWindowInItsFirstState) {
  addEntries({"a.txt"});
  // The script runs while openFilterWindow waits for its dialog. It changes two controls and then
  // rejects, to leave something behind that the next window must not take over.
  dialogs.modalScripts.push_back([owner = window.get()](QDialog& dialog) {
    EXPECT_EQ(dialog.parent(), owner);
    auto* operation = dialog.findChild<QComboBox*>(QStringLiteral("操作方式组合框"));
    operation->setCurrentIndex(1);
    dialog.findChild<QCheckBox*>(QStringLiteral("过滤完成后关闭对话框选择框"))->setChecked(false);
    return int(QDialog::Rejected);
  });
  window->openFilterWindow();
  // Without this check a script that never ran would pass unnoticed, along with the expectation
  // inside it.
  ASSERT_EQ(dialogs.modalRuns, 1);

  open();
  EXPECT_TRUE(filter->isModal());
  EXPECT_EQ(filter->windowTitle(), QStringLiteral("过滤设置"));
  // Every opening starts afresh, whatever the last one left.
  EXPECT_EQ(operationBox()->currentIndex(), 0);
  EXPECT_EQ(operationBox()->itemText(0), QStringLiteral("删除"));
  EXPECT_EQ(operationBox()->itemText(1), QStringLiteral("保留"));
  EXPECT_TRUE(closeWhenDone()->isChecked());
  EXPECT_EQ(closeWhenDone()->text(), QStringLiteral("过滤完成后关闭对话框"));
  EXPECT_TRUE(extensionRadio()->isChecked());
  EXPECT_FALSE(containsRadio()->isChecked());
  EXPECT_EQ(extensionBox()->currentText(), QString());
  EXPECT_EQ(containsBox()->text(), QString());
  // Both inputs start enabled although one radio button is already chosen; it takes a click to
  // disable the other, as the next test shows.
  EXPECT_TRUE(extensionBox()->isEnabled());
  EXPECT_TRUE(containsBox()->isEnabled());
  const QStringList extensions{
      QStringLiteral("txt"), QStringLiteral("mp3"),  QStringLiteral("jpg"), QStringLiteral("bmp"),
      QStringLiteral("gif"), QStringLiteral("jpeg"), QStringLiteral("wav"), QStringLiteral("wma"),
      QStringLiteral("fla"), QStringLiteral("swf"),  QStringLiteral("rm"),  QStringLiteral("avi"),
      QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("doc"), QStringLiteral("ppt")};
  // The counts must agree before the items are compared one by one.
  ASSERT_EQ(extensionBox()->count(), extensions.size());
  for (int i = 0; i < extensions.size(); ++i) EXPECT_EQ(extensionBox()->itemText(i), extensions[i]);
}

TEST_F(FilterWindowTest, TheRadioButtonsChooseTheInput) {
  open();
  QTest::mouseClick(containsRadio(), Qt::LeftButton);
  EXPECT_TRUE(containsBox()->isEnabled());
  EXPECT_FALSE(extensionBox()->isEnabled());
  QTest::mouseClick(extensionRadio(), Qt::LeftButton);
  EXPECT_TRUE(extensionBox()->isEnabled());
  EXPECT_FALSE(containsBox()->isEnabled());
}

TEST_F(FilterWindowTest, RemovesOrKeepsTheMatchingRows) {
  // The extension is what follows the last dot, without the dot and in any case: "MP3" takes
  // song.mp3 and TRACK.Mp3, but not song.mp3.bak, nor the file named just mp3. The contains filter
  // looks at the whole name, extension included.
  const struct {
    const char* name;
    int operation;  // 0 删除, 1 保留
    bool byExtension;
    const char* pattern;
    std::vector<std::string> before, after;
  } cases[] = {
      {"extension/any-case",
       0,
       true,
       "MP3",
       {"song.mp3", "TRACK.Mp3", "song.mp3.bak", "mp3", "a.txt"},
       {"song.mp3.bak", "mp3", "a.txt"}},
      {"extension/typed-with-dot-matches-nothing", 0, true, ".mp3", {"a.mp3", "b.txt"}, {"a.mp3", "b.txt"}},
      {"extension/keep", 1, true, "mp3", {"a.mp3", "b.txt", "C.MP3", "mp3", "d.mp3x"}, {"a.mp3", "C.MP3"}},
      {"contains/keep-any-case", 1, false, "abc", {"xABCx.txt", "ab-c.txt", "abc"}, {"xABCx.txt", "abc"}},
      {"contains/extension-is-part-of-the-name", 0, false, "mp3", {"a.mp3", "b.txt"}, {"b.txt"}},
      {"contains/not-the-directory", 0, false, "music", {"a.mp3"}, {"a.mp3"}},
      {"contains/case-beyond-ascii", 1, false, "äb", {"ÄBC.txt", "abc.txt"}, {"ÄBC.txt"}},
      {"contains/gbk-name", 0, false, "七里", {"\xC6\xDF\xC0\xEF\xCF\xE3.mp3", "b.mp3"}, {"b.mp3"}},
  };
  for (const auto& c : cases) {
    // The cases share one list, so the rows left by the case before have to go first.
    clearEntries(state.files);
    // The directory holds the word "music", which the case not-the-directory needs to show that
    // only the name is searched.
    addEntries(c.before, "/music/");
    open();
    operationBox()->setCurrentIndex(c.operation);
    if (c.byExtension) {
      // The text is typed, not picked from the list, so it may be one the list does not offer,
      // such as ".mp3".
      extensionBox()->setEditText(QString::fromUtf8(c.pattern));
    } else {
      QTest::mouseClick(containsRadio(), Qt::LeftButton);
      containsBox()->setText(QString::fromUtf8(c.pattern));
    }
    pressOk();
    EXPECT_EQ(names(), c.after) << c.name;
    EXPECT_TRUE(dialogs.messages.empty()) << c.name;
    // The box that closes the window is checked in a new window, so a filter that ran ends as
    // accepted, even when no row matched.
    EXPECT_EQ(filter->result(), QDialog::Accepted) << c.name;
    EXPECT_EQ(statusPart(0), QString::number(c.after.size()) + QStringLiteral("个文件")) << c.name;
  }
}

TEST_F(FilterWindowTest, TheRowsThatStayKeepTheirNamesAndStatuses) {
  addEntries({"a.mp3", "b.txt", "c.mp3"});
  // The last row gets values of its own. When b.txt goes, it moves from index 2 to 1 and must
  // bring them along.
  state.files.entries[2].newName = "new.mp3";
  state.files.entries[2].namingStatus = "更名成功";
  state.files.entries[2].undoName = "old.mp3";
  open();
  extensionBox()->setCurrentIndex(0);  // txt
  pressOk();
  ASSERT_EQ(names(), (std::vector<std::string>{"a.mp3", "c.mp3"}));
  EXPECT_EQ(state.files.entries[1].newName, "new.mp3");
  EXPECT_EQ(state.files.entries[1].namingStatus, "更名成功");
  EXPECT_EQ(state.files.entries[1].undoName, "old.mp3");
  EXPECT_EQ(cell(1, Column::OldName), QStringLiteral("c.mp3"));
}

TEST_F(FilterWindowTest, WarnsAndStaysOpenWithoutWhatItNeeds) {
  // The set-ups are functions because they act on the window of their own case, which exists only
  // after open. A new window has no extension typed, so that case has nothing to set up.
  const struct {
    const char* name;
    std::function<void()> setUp;
    const char16_t* text;
  } cases[] = {
      {"no operation", [this] { operationBox()->setCurrentIndex(-1); }, u"请选择操作方式！"},
      {"no extension", [] {}, u"扩展名不能空！"},
      {"no text", [this] { QTest::mouseClick(containsRadio(), Qt::LeftButton); }, u"'包含内容'不能空！"},
  };
  addEntries({"a.mp3", "b.txt"});
  for (const auto& c : cases) {
    // Each case expects exactly one message, so those of the case before are dropped.
    dialogs.messages.clear();
    open();
    c.setUp();
    pressOk();
    // The first message is read next, which needs the list not to be empty.
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
    const MessageRequest& shown = dialogs.messages.front().request;
    EXPECT_EQ(shown.text, QString::fromUtf16(c.text)) << c.name;
    EXPECT_EQ(shown.title, QStringLiteral("过滤设置")) << c.name;
    EXPECT_EQ(shown.icon, MessageIcon::Warning) << c.name;
    EXPECT_EQ(shown.buttons, MessageButtons::Ok) << c.name;
    EXPECT_TRUE(filter->isVisible()) << c.name;
    EXPECT_EQ(state.files.count(), 2u) << c.name;
  }
}

TEST_F(FilterWindowTest, EmptyingTheListDisablesRenameAndPreviewButNotUndo) {
  addEntries({"a.mp3", "b.MP3"});
  // All three buttons are enabled first, so that a disabled one afterwards is the work of the
  // filter.
  for (const int button : {MainWindow::UndoButton, MainWindow::PreviewButton, MainWindow::RenameButton})
    window->setToolbarButtonEnabled(button, true);
  open();
  extensionBox()->setEditText(QStringLiteral("mp3"));
  pressOk();
  EXPECT_EQ(state.files.count(), 0u);
  EXPECT_EQ(statusPart(0), QStringLiteral("0个文件"));
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::RenameButton));
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));
  // Undo does not depend on the rows in the list, so it stays enabled when the last one goes.
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
}

TEST_F(FilterWindowTest, WithTheBoxUncheckedItStaysOpenForAnotherFilter) {
  addEntries({"a.mp3", "b.txt", "c.jpg"});
  for (const int button : {MainWindow::PreviewButton, MainWindow::RenameButton})
    window->setToolbarButtonEnabled(button, true);
  open();
  // This has to come before OK, which otherwise closes the window after the first filter.
  closeWhenDone()->setChecked(false);
  extensionBox()->setEditText(QStringLiteral("txt"));
  pressOk();
  EXPECT_TRUE(filter->isVisible());
  EXPECT_EQ(names(), (std::vector<std::string>{"a.mp3", "c.jpg"}));
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::PreviewButton)) << "rows are left";
  // The second filter works on what the first one left: of a.mp3 and c.jpg, keeping jpg leaves
  // c.jpg.
  operationBox()->setCurrentIndex(1);
  extensionBox()->setEditText(QStringLiteral("jpg"));
  pressOk();
  EXPECT_TRUE(filter->isVisible());
  EXPECT_EQ(names(), (std::vector<std::string>{"c.jpg"}));
  EXPECT_EQ(extensionBox()->currentText(), QStringLiteral("jpg"));
  // Cancel only closes the window; the rows already filtered out do not come back.
  find<QPushButton>(u"取消按钮")->click();
  EXPECT_FALSE(filter->isVisible());
  EXPECT_EQ(names(), (std::vector<std::string>{"c.jpg"}));
}

}  // namespace
}  // namespace lumo::test
