// "从文件名生成标签": the window over the list's MP3 rows, its preview table, the write with
// each row's outcome in column "MP3标签状态", and the exact undo.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "main_window_fixture.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "ui/file_list_view.h"
#include "ui/tags_from_name_window.h"

namespace lumo::test {
namespace {

class TagsFromNameTest : public MainWindowTest {
 protected:
  TempDir music;
  const std::string tagged = readFixture("apic-uslt.mp3");

  void SetUp() override {
    writeFile(music.file("周杰伦 - 青花瓷.mp3"), tagged);
    writeFile(music.file("clip.wav"), "RIFF");
    writeFile(music.file("nomatch.mp3"), silentAudio());
    writeFile(music.file("A - B - C.mp3"), silentAudio());
    addEntries({"周杰伦 - 青花瓷.mp3", "clip.wav", "nomatch.mp3", "A - B - C.mp3"}, music.path());
  }

  // Opens the window from the list's pop-up menu and runs `script` in it.
  void openWindow(const std::function<void(TagsFromNameWindow&)>& script) {
    bool ran = false;
    dialogs.modalScripts.push_back([&](QDialog& dialog) {
      auto* window = qobject_cast<TagsFromNameWindow*>(&dialog);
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

  static QString tableCell(TagsFromNameWindow& window, int row, int column) {
    QAbstractItemModel* model = window.findChild<QTableView*>(QStringLiteral("预览表格"))->model();
    return model->data(model->index(row, column)).toString();
  }
  static void waitForTheWork(TagsFromNameWindow& window) {
    for (int round = 0; round < 500 && window.isWorking(); ++round) QTest::qWait(10);
    ASSERT_FALSE(window.isWorking());
  }
};

TEST_F(TagsFromNameTest, WritesThePreviewedTagsAndUndoesThemExactly) {
  openWindow([&](TagsFromNameWindow& w) {
    auto* pattern = w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"));
    pattern->setText(QStringLiteral("#1 - #2"));
    // The MP3 rows only, in list order; the last field takes the rest.
    QAbstractItemModel* model = w.findChild<QTableView*>(QStringLiteral("预览表格"))->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(tableCell(w, 0, 1), QStringLiteral("周杰伦"));
    EXPECT_EQ(tableCell(w, 0, 2), QStringLiteral("青花瓷"));
    EXPECT_EQ(tableCell(w, 1, 1), QString());
    EXPECT_EQ(tableCell(w, 1, 7), QStringLiteral("不匹配"));
    EXPECT_EQ(tableCell(w, 2, 2), QStringLiteral("B - C"));

    w.findChild<QRadioButton*>(QStringLiteral("两者单选框"))->click();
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
  EXPECT_EQ(cell(1, Column::TagStatus), QString()) << "no MP3 file, never in the window";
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
    w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"))->click();
    waitForTheWork(w);
  });
  EXPECT_EQ(cell(3, Column::NewName), QStringLiteral("B - C (A).mp3"));
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("青花瓷 (周杰伦).mp3"));
}

TEST_F(TagsFromNameTest, RefusesAPatternItCannotMatchAndTakesTheSelectedRows) {
  window->listView()->selectRowsWhere(4, [](int row) { return row == 2; });
  openWindow([&](TagsFromNameWindow& w) {
    EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("预览表格"))->model()->rowCount(), 1);
    auto* pattern = w.findChild<QLineEdit*>(QStringLiteral("文件名规则编辑框"));
    auto* write = w.findChild<QPushButton*>(QStringLiteral("写入标签按钮"));
    auto* problem = w.findChild<QLabel*>(QStringLiteral("规则说明标签"));
    pattern->setText(QStringLiteral("#1#2"));
    EXPECT_FALSE(write->isEnabled());
    EXPECT_TRUE(problem->text().contains(QStringLiteral("紧挨"))) << problem->text().toStdString();
    pattern->setText(QStringLiteral("没有字段"));
    EXPECT_FALSE(write->isEnabled());
    EXPECT_TRUE(problem->text().contains(QStringLiteral("没有字段")));
    pattern->setText(QStringLiteral("#2"));
    EXPECT_TRUE(write->isEnabled());
    EXPECT_EQ(problem->text(), QStringLiteral("歌曲名"));
  });
}

}  // namespace
}  // namespace lumo::test
