// SPDX-License-Identifier: GPL-3.0-or-later
// "从文件名生成标签": the window over the list's audio rows, its preview table, the write with
// each row's outcome in column "MP3标签状态", and the exact undo.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "main_window_fixture.h"
#include "support/audio_fixtures.h"
#include "system/directories.h"
#include "system/journal_folder.h"
#include "system/state_record.h"
#include "tags/audio_tags.h"
#include "tags/mp3_file.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "ui/file_list_view.h"
#include "ui/tags_from_name_window.h"

namespace lumo::test {
namespace {

class TagsFromNameTest : public MainWindowTest {
 protected:
  TempDir music;
  // The bytes stay in memory as well as on disk, so that the file can be compared with them after
  // an undo.
  const std::string tagged = readFixture("apic-uslt.mp3");

  // The record of the last write from names, of this test alone.
  TempDir stateHome;
  std::string testsStateHome = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";

  void SetUp() override {
    setenv("XDG_STATE_HOME", stateHome.path().c_str(), 1);
    writeFile(music.file("周杰伦 - 青花瓷.mp3"), tagged);
    writeFile(music.file("cover.jpg"), "JFIF");
    writeFile(music.file("nomatch.mp3"), silentAudio());
    writeFile(music.file("A - B - C.mp3"), silentAudio());
    addEntries({"周杰伦 - 青花瓷.mp3", "cover.jpg", "nomatch.mp3", "A - B - C.mp3"}, music.path());
  }
  void TearDown() override { setenv("XDG_STATE_HOME", testsStateHome.c_str(), 1); }

  // Opens the window from the list's pop-up menu and runs `script` in it.
  void openWindow(const std::function<void(TagsFromNameWindow&)>& script) {
    // The script runs inside trigger(). Without this flag, a menu item that is gone or renamed
    // would let a test pass with none of its checks run.
    bool ran = false;
    dialogs.modalScripts.push_back([&](QDialog& dialog) {
      auto* window = qobject_cast<TagsFromNameWindow*>(&dialog);
      // EXPECT rather than ASSERT, because the lambda returns a value and ASSERT can only leave a
      // void function.
      EXPECT_NE(window, nullptr);
      if (window) script(*window);
      ran = true;
      return 0;
    });
    window->updateListMenuStates();
    for (QAction* action : window->listMenu()->actions())
      if (action->text() == QStringLiteral("从文件名生成标签(&G)...")) {
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
      }
    ASSERT_TRUE(ran);
  }

  // An empty cell compares equal to QString(), whether its value is null or an empty string.
  static QString tableCell(TagsFromNameWindow& window, int row, int column) {
    QAbstractItemModel* model = window.findChild<QTableView*>(QStringLiteral("预览表格"))->model();
    return model->data(model->index(row, column)).toString();
  }
  // Gives up after 500 rounds of 10 ms, about five seconds. qTest's wait keeps the event loop
  // running, so queued results can still reach the window.
  static void waitForTheWork(TagsFromNameWindow& window) {
    for (int round = 0; round < 500 && window.isWorking(); ++round) QTest::qWait(10);
    ASSERT_FALSE(window.isWorking());
  }
};

TEST_F(TagsFromNameTest, WritesThePreviewedTagsAndUndoesThemExactly) {
  openWindow([&](TagsFromNameWindow& w) {
    auto* pattern = w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"));
    pattern->setText(QStringLiteral("#1 - #2"));
    // The audio rows only, in list order; the last field takes the rest.
    QAbstractItemModel* model = w.findChild<QTableView*>(QStringLiteral("预览表格"))->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(tableCell(w, 0, 1), QStringLiteral("周杰伦"));
    EXPECT_EQ(tableCell(w, 0, 2), QStringLiteral("青花瓷"));
    EXPECT_EQ(tableCell(w, 1, 1), QString());
    EXPECT_EQ(tableCell(w, 1, 7), QStringLiteral("不匹配"));
    EXPECT_EQ(tableCell(w, 2, 2), QStringLiteral("B - C"));

    w.findChild<QRadioButton*>(QStringLiteral("两者单选框"))->click();
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"))->click();
    EXPECT_TRUE(w.isWorking());
    waitForTheWork(w);
    EXPECT_EQ(tableCell(w, 0, 7), QStringLiteral("标签已写入"));
    EXPECT_EQ(tableCell(w, 1, 7), QStringLiteral("不匹配"));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().request.text, QStringLiteral("已写入 2 个文件，失败 0 个，不匹配 1 个。"));
    const Mp3Tags tags = readMp3Tags(music.file("周杰伦 - 青花瓷.mp3"), {}, {});
    ASSERT_TRUE(tags.v1 && tags.v2);
    EXPECT_EQ(tags.v2->artist, "周杰伦");
    EXPECT_EQ(tags.v1->title, "青花瓷");
    EXPECT_EQ(cell(0, Column::TagStatus), QStringLiteral("标签已写入"));
    EXPECT_EQ(cell(3, Column::TagStatus), QStringLiteral("标签已写入"));

    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    auto* undo = w.findChild<QPushButton*>(QStringLiteral("撤消标签写入按钮"));
    ASSERT_TRUE(undo->isEnabled());
    undo->click();
    waitForTheWork(w);
    EXPECT_FALSE(undo->isEnabled()) << "nothing is left to undo";
  });
  EXPECT_EQ(readFile(music.file("周杰伦 - 青花瓷.mp3")), tagged);
  EXPECT_EQ(readFile(music.file("A - B - C.mp3")), silentAudio());
  EXPECT_EQ(cell(0, Column::TagStatus), QStringLiteral("标签已撤消"));
  EXPECT_EQ(cell(1, Column::TagStatus), QString()) << "no audio file, never in the window";
}

// A mixed album: the rows of every format are in the window, the question says which tags
// each gets, every file gets the texts in its own tag, and the undo gives back every byte.
TEST_F(TagsFromNameTest, WritesTheOwnTagOfEveryFormatOfAMixedAlbum) {
  TempDir album;
  const auto& formats = audioFixtureFormats();
  const auto made = [&](std::string_view format, std::string_view stem) {
    const auto found = std::find_if(formats.begin(), formats.end(), [&](const auto& f) { return f.name == format; });
    const std::string path = makeAudioFixture(album.path(), *found, stem, {"artist=周杰伦", "album=魔杰座"});
    return path.substr(path.rfind('/') + 1);
  };
  std::vector<std::string> names{made("flac", "01 - 稻香"), made("mp4-aac", "02 - 说好的幸福呢"),
                                 made("ogg-opus", "03 - 兰亭序"), made("ape", "04 - 乔克叔叔")};
  names.push_back("05 - 给我一首歌的时间.mp3");
  writeFile(album.file(names.back()), tagged);
  std::map<std::string, std::string> before;
  for (const std::string& name : names) before[name] = readFile(album.file(name));
  const std::size_t first = state.files.count();
  addEntries(names, album.path());
  window->listView()->selectRowsWhere(int(state.files.count()), [&](int row) { return std::size_t(row) >= first; });
  openWindow([&](TagsFromNameWindow& w) {
    w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"))->setText(QStringLiteral("#4 - #2"));
    ASSERT_EQ(w.findChild<QTableView*>(QStringLiteral("预览表格"))->model()->rowCount(), 5);
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.writeTags();
    waitForTheWork(w);
    EXPECT_TRUE(dialogs.messages.front().request.text.contains(
        QStringLiteral("为 5 个文件写入标签：1 个MP3文件写入ID3v2标签，其他 4 个文件写入其格式自身的标签")))
        << dialogs.messages.front().request.text.toStdString();
    for (int row = 0; row < 5; ++row) EXPECT_EQ(tableCell(w, row, 7), QStringLiteral("标签已写入")) << row;
  });
  for (const std::string& name : names) {
    const AudioTags tags = readAudioTags(album.file(name), {}, {});
    const NamingSource source = mainTagOf(tags);
    ASSERT_NE(source.record, nullptr) << name;
    EXPECT_EQ(source.record->title, name.substr(5, name.rfind('.') - 5)) << name;
    EXPECT_EQ(std::atoi(source.record->track.c_str()), name[1] - '0') << name;
    EXPECT_EQ(source.record->artist, name.ends_with(".mp3") ? "Lyricist" : "周杰伦") << name << ": kept";
  }
  openWindow([&](TagsFromNameWindow& w) {
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.undoTagWrite();
    waitForTheWork(w);
  });
  for (const std::string& name : names) EXPECT_EQ(readFile(album.file(name)), before[name]) << name;
}

// Page MP3标签 names the files from their kept tags: a write from this window reads the
// rows it wrote again, so that their new names follow at once.
TEST_F(TagsFromNameTest, PageMp3NamesTheWrittenFilesFromTheirNewTags) {
  state.settings.autoPreview = 1;
  control<QTabWidget>(QStringLiteral("选择夹"))->setCurrentIndex(4);
  control<QLineEdit>(QStringLiteral("MP3命名规则编辑框"))->setText(QStringLiteral("#2 (#1)"));
  EXPECT_EQ(cell(3, Column::NewName), QString()) << "no tags yet";
  openWindow([&](TagsFromNameWindow& w) {
    w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"))->setText(QStringLiteral("#1 - #2"));
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"))->click();
    waitForTheWork(w);
  });
  EXPECT_EQ(cell(3, Column::NewName), QStringLiteral("B - C (A).mp3"));
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("青花瓷 (周杰伦).mp3"));
}

TEST_F(TagsFromNameTest, RefusesAPatternItCannotMatchAndTakesTheSelectedRows) {
  // Selects nomatch.mp3 alone, which cuts the preview from three rows to one.
  window->listView()->selectRowsWhere(4, [](int row) { return row == 2; });
  openWindow([&](TagsFromNameWindow& w) {
    EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("预览表格"))->model()->rowCount(), 1);
    auto* pattern = w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"));
    auto* write = w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"));
    auto* problem = w.findChild<QLabel*>(QStringLiteral("规则说明标签"));
    // With no text between the two fields, nothing tells where the first one ends.
    pattern->setText(QStringLiteral("#1#2"));
    EXPECT_FALSE(write->isEnabled());
    EXPECT_TRUE(problem->text().contains(QStringLiteral("紧挨"))) << problem->text().toStdString();
    pattern->setText(QStringLiteral("没有字段"));
    EXPECT_FALSE(write->isEnabled());
    EXPECT_TRUE(problem->text().contains(QStringLiteral("没有字段")));
    // A single field needs no separator. The label that held the error now names the field.
    pattern->setText(QStringLiteral("#2"));
    EXPECT_TRUE(write->isEnabled());
    EXPECT_EQ(problem->text(), QStringLiteral("歌曲名"));
  });
}

// Enter in the pattern box shows the table for the pattern and writes nothing; a write
// takes the button and a yes to a question that names the number of files.
TEST_F(TagsFromNameTest, EnterInThePatternBoxOnlyShowsTheTable) {
  openWindow([&](TagsFromNameWindow& w) {
    w.show();
    auto* pattern = w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"));
    pattern->setText(QStringLiteral("#1 - #2"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      QTest::keyClick(pattern, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_FALSE(w.isWorking());
      EXPECT_TRUE(w.isVisible());
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(tableCell(w, 0, 1), QStringLiteral("周杰伦"));

    // No to the question: nothing is written.
    auto* write = w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"));
    dialogs.messageAnswers.push_back(MessageAnswer::No);
    write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString question = dialogs.messages.back().request.text;
    EXPECT_EQ(dialogs.messages.back().request.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(question.contains(QStringLiteral("为 2 个文件写入ID3v2标签"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("撤消"))) << "no earlier write to lose";
    EXPECT_FALSE(w.isWorking());

    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    write->click();
    waitForTheWork(w);
    EXPECT_EQ(tableCell(w, 0, 7), QStringLiteral("标签已写入"));
    // A second write would replace the undo of the first, and the question says so.
    dialogs.messageAnswers.push_back(MessageAnswer::No);
    write->click();
    EXPECT_TRUE(dialogs.messages.back().request.text.contains(QStringLiteral("无法再撤消上一次的标签写入")));
    EXPECT_FALSE(w.isWorking());
  });
  EXPECT_EQ(readFile(music.file("nomatch.mp3")), silentAudio());
  EXPECT_EQ(readMp3Tags(music.file("A - B - C.mp3"), {}, {}).v2->title, "B - C");
}

// A file that cannot be written says why in its row, as the rename statuses do.
TEST_F(TagsFromNameTest, AFailedWriteSaysWhyInItsRow) {
  const Mp3File otherWriter = openMp3File(music.file("A - B - C.mp3"), Mp3Access::readWrite);
  ASSERT_TRUE(otherWriter.isOpen());
  openWindow([&](TagsFromNameWindow& w) {
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.writeTags();
    waitForTheWork(w);
    EXPECT_EQ(tableCell(w, 0, 7), QStringLiteral("标签已写入"));
    EXPECT_EQ(tableCell(w, 2, 7), QStringLiteral("标签写入失败：另一个程序正在写入这个文件"));
  });
  EXPECT_EQ(cell(3, Column::TagStatus), QStringLiteral("标签写入失败：另一个程序正在写入这个文件"));
  EXPECT_EQ(readFile(music.file("A - B - C.mp3")), silentAudio());
}

// A write from names that a kill cut short leaves its journal without its end: at start the
// window asks whether to undo it. No keeps it for "撤消标签写入"; yes puts the files back while
// the window takes input, and reports.
TEST_F(TagsFromNameTest, AWriteCutShortIsOfferedForUndoAtStart) {
  openWindow([&](TagsFromNameWindow& w) {
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.writeTags();
    waitForTheWork(w);
  });
  const std::string record = listJournals(stateDirectory()).back();
  const std::string bytes = readFile(record);
  writeFile(record, bytes.substr(0, bytes.size() - stateEntryOverhead));  // the end never came
  const std::size_t before = dialogs.messages.size();

  window->offerUnfinishedTagWrite();
  ASSERT_EQ(dialogs.messages.size(), before + 1);
  EXPECT_EQ(dialogs.messages.back().request.text,
            QStringLiteral("上一次写入标签没有正常结束（程序可能被意外关闭），部分文件的标签已经改写。\n\n"
                           "是否撤消这次写入，恢复原来的标签？"));
  EXPECT_EQ(dialogs.messages.back().request.buttons, MessageButtons::YesNo);
  EXPECT_FALSE(window->isRepairingTags()) << "no: the write stays";
  EXPECT_EQ(readMp3Tags(music.file("A - B - C.mp3"), {}, {}).v2->title, "B - C");

  window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->offerUnfinishedTagWrite();
  EXPECT_TRUE(window->isRepairingTags());
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::RenameButton)) << "no pass while it runs";
  for (int round = 0; round < 500 && window->isRepairingTags(); ++round) QTest::qWait(10);
  ASSERT_FALSE(window->isRepairingTags());
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::RenameButton));
  EXPECT_EQ(dialogs.messages.back().request.text,
            QStringLiteral("已撤消 2 个文件，0 个文件写入后已改动而未撤消，失败 0 个。"));
  EXPECT_EQ(readFile(music.file("周杰伦 - 青花瓷.mp3")), tagged);
  EXPECT_EQ(readFile(music.file("A - B - C.mp3")), silentAudio());

  const std::size_t asked = dialogs.messages.size();
  window->offerUnfinishedTagWrite();
  EXPECT_EQ(dialogs.messages.size(), asked) << "nothing left to offer";
}

// Tab goes from the pattern box through every control, leaves the table and reaches each
// button, and comes round again.
TEST_F(TagsFromNameTest, TabReachesEveryButton) {
  // A write before, so that its undo is offered; started from the keyboard, the focus is
  // back on its button once it is done.
  openWindow([&](TagsFromNameWindow& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* write = w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"));
    write->setFocus();
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    QTest::keyClick(write, Qt::Key_Return);
    waitForTheWork(w);
    EXPECT_EQ(QApplication::focusWidget(), write);
  });
  openWindow([&](TagsFromNameWindow& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* pattern = w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"));
    pattern->setFocus();
    QStringList reached;
    for (int step = 0; step < 12; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr);
      if (focused == pattern) break;
      reached << focused->objectName();
    }
    EXPECT_EQ(reached, (QStringList{QStringLiteral("预定义方案组合框"), QStringLiteral("ID3v2单选框"),
                                    QStringLiteral("预览表格"), QStringLiteral("写入标签按钮"),
                                    QStringLiteral("撤消标签写入按钮"), QStringLiteral("关闭按钮")}));
    // The arrows still move through the table's rows.
    auto* table = w.findChild<QTableView*>(QStringLiteral("预览表格"));
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(table->currentIndex().row(), 1);
    // Enter on a button presses it.
    auto* close = w.findChild<QPushButton*>(QStringLiteral("关闭按钮"));
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
  });
}

// The status line keeps clear of the buttons, however long its text: it wraps beside them,
// and a text that still does not fit is whole in its tooltip.
TEST_F(TagsFromNameTest, TheStatusLineKeepsClearOfTheButtons) {
  openWindow([&](TagsFromNameWindow& w) {
    w.show();
    auto* status = w.findChild<QLabel*>(QStringLiteral("进度标签"));
    auto* write = w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"));
    EXPECT_LE(status->geometry().right(), write->geometry().left());
    EXPECT_TRUE(status->wordWrap());
    // The longest summary the window writes.
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.writeTags();
    waitForTheWork(w);
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    w.undoTagWrite();
    waitForTheWork(w);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("已撤消 2 个文件"))) << status->text().toStdString();
    EXPECT_LE(status->heightForWidth(status->width()), status->height()) << "the summary is cut";
    EXPECT_TRUE(status->toolTip().isEmpty());
    EXPECT_LE(status->geometry().bottom(), w.height());
  });
}

}  // namespace
}  // namespace lumo::test
