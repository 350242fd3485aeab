// SPDX-License-Identifier: GPL-3.0-or-later
// "标签转为Unicode(&U)" over the selected rows of the list: the window shows what each MP3
// file would get, the ticked files' code-page texts become UTF-16, each row tells its
// outcome, nothing else of the files changes, and the undo of the last tag write puts them
// back byte for byte.

#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/settings_options.h"
#include "main_window_fixture.h"
#include "system/directories.h"
#include "system/journal_repair.h"
#include "tags/id3/id3v2_frames.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "ui/file_list_view.h"
#include "ui/tag_repair_run.h"
#include "ui/tag_repair_window.h"

namespace lumo::test {
namespace {

QAction* toUnicodeItem(MainWindow& window) {
  for (QAction* action : window.listMenu()->actions())
    if (action->text() == QStringLiteral("标签转为Unicode(&U)")) return action;
  return nullptr;
}

// The window's table as the user reads it: each file's row, and under it its texts.
struct ShownRow {
  QString name, bytes, codePage, text;
  bool ticked = false;
  bool operator==(const ShownRow&) const = default;
};
void PrintTo(const ShownRow& row, std::ostream* out) {
  *out << (row.ticked ? "[x] " : "") << row.name.toStdString() << " | " << row.bytes.toStdString() << " | "
       << row.codePage.toStdString() << " | " << row.text.toStdString();
}

std::vector<ShownRow> shownRows(QDialog& window) {
  auto* table = window.findChild<QTreeWidget*>(QStringLiteral("标签转为Unicode表格"));
  std::vector<ShownRow> rows;
  if (!table) return rows;
  for (int i = 0; i < table->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* file = table->topLevelItem(i);
    rows.push_back({file->text(0), {}, file->text(2), file->text(3), file->checkState(0) == Qt::Checked});
    for (int k = 0; k < file->childCount(); ++k) {
      const QTreeWidgetItem* text = file->child(k);
      rows.push_back({text->text(0), text->text(1), text->text(2), text->text(3), false});
    }
  }
  return rows;
}

void waitForTheTexts(TagRepairWindow& window) {
  for (int round = 0; round < 500 && window.isReading(); ++round) QTest::qWait(10);
  ASSERT_FALSE(window.isReading());
}

// Opens the window, lets `look` see and change it, and clicks 写入 (or closes it).
void repairThroughTheWindow(ScriptedDialogs& dialogs, QAction* item, std::function<void(TagRepairWindow&)> look,
                            bool write = true) {
  dialogs.modalScripts.push_back([look, write](QDialog& dialog) {
    auto& window = static_cast<TagRepairWindow&>(dialog);
    waitForTheTexts(window);
    look(window);
    if (!write) return int(QDialog::Rejected);
    auto* button = window.findChild<QPushButton*>(QStringLiteral("写入按钮"));
    EXPECT_TRUE(button && button->isEnabled());
    if (button) button->click();
    return window.result();
  });
  item->trigger();
}

void waitForTheRepair(MainWindow& window) {
  for (int round = 0; round < 500 && window.isRepairingTags(); ++round) QTest::qWait(10);
  ASSERT_FALSE(window.isRepairingTags());
}

struct timespec modificationTime(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mtim;
}

class TagRepairTest : public MainWindowTest {
 protected:
  TempDir music;
  const std::string picture = v23Frame("APIC", bytes("\0image/png\0\x03\xB7\xE2\0\x89PNG\xC6\xDF"));
  const std::string v1 = "TAG\xC6\xDF\xC0\xEF\xCF\xE3" + std::string(119, '\0');  // 七里香 in GBK
  const std::string gbkTag =
      id3v2Tag(3, v23Frame("TIT2", bytes("\0\xC6\xDF\xC0\xEF\xCF\xE3")) + v23Frame("TPE1", bytes("\0Jay")) + picture +
                      v23Frame("COMM", bytes("\0chi\0\xBA\xC3")) + std::string(64, '\0'));
  const std::string unicodeTag = id3v2Tag(3, v23Frame("TIT2", bytes("\x01\xFF\xFE\x03\x4E")));
  // A tag that claims more bytes than its file has: the file is not touched.
  const std::string damaged = bytes("ID3\x03\x00\x00\x00\x00\x7F\x7F") + v23Frame("TIT2", bytes("\0\xC6\xDF"));

  void SetUp() override {
    writeFile(music.file("gbk.mp3"), gbkTag + silentAudio() + v1);
    writeFile(music.file("unicode.mp3"), unicodeTag + silentAudio());
    writeFile(music.file("none.mp3"), silentAudio());
    writeFile(music.file("damaged.mp3"), damaged);
    writeFile(music.file("clip.wav"), "RIFF");
    addEntries({"gbk.mp3", "clip.wav", "unicode.mp3", "none.mp3", "damaged.mp3"}, music.path());
    window->listView()->selectRowsWhere(5, [](int) { return true; });
    window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  }
};

TEST_F(TagRepairTest, EachSelectedMp3RowTellsItsOutcome) {
  const auto before = modificationTime(music.file("unicode.mp3"));
  window->updateListMenuStates();
  QAction* item = toUnicodeItem(*window);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  // The window shows what the repair would write; closing it changes nothing.
  repairThroughTheWindow(
      dialogs, item,
      [](TagRepairWindow& shown) {
        EXPECT_EQ(
            shownRows(shown),
            (std::vector<ShownRow>{
                {QStringLiteral("gbk.mp3"), {}, QStringLiteral("自动（中文/西欧）"), QStringLiteral("2 处文字"), true},
                {QStringLiteral("title (TIT2)"), QStringLiteral("C6 DF C0 EF CF E3"), QStringLiteral("GBK"),
                 QStringLiteral("七里香")},
                {QStringLiteral("comment (COMM)"), QStringLiteral("BA C3"), QStringLiteral("GBK"),
                 QStringLiteral("好")},
                // Its tag claims more bytes than the file has: shown, and its write will fail.
                {QStringLiteral("damaged.mp3"),
                 {},
                 QStringLiteral("自动（中文/西欧）"),
                 QStringLiteral("1 处文字"),
                 true},
                {QStringLiteral("title (TIT2)"), QStringLiteral("C6 DF"), QStringLiteral("GBK"),
                 QStringLiteral("七")}}));
      },
      false);
  EXPECT_FALSE(window->isRepairingTags());
  EXPECT_EQ(readFile(music.file("gbk.mp3")), gbkTag + silentAudio() + v1);

  repairThroughTheWindow(dialogs, item, [](TagRepairWindow&) {});
  EXPECT_TRUE(window->isRepairingTags());
  // While the job reports on its rows, the rows stay where they are.
  window->removeSelected();
  window->clearList();
  EXPECT_EQ(state.files.count(), 5u);
  window->updateListMenuStates();
  EXPECT_FALSE(item->isEnabled());
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::RenameButton));
  waitForTheRepair(*window);

  EXPECT_EQ(cell(0, Column::TagStatus), QStringLiteral("已转为Unicode"));
  EXPECT_EQ(cell(1, Column::TagStatus), QString()) << "a file that is no MP3 file is left alone";
  EXPECT_EQ(cell(2, Column::TagStatus), QStringLiteral("无需转换"));
  EXPECT_EQ(cell(3, Column::TagStatus), QStringLiteral("无需转换"));
  EXPECT_EQ(cell(4, Column::TagStatus), QStringLiteral("转换失败"));
  EXPECT_EQ(statusPart(1), QStringLiteral("已转换 1，无需转换 2，失败 1"));
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::RenameButton));

  // The converted file: its texts in UTF-16, read the same; the picture, the ID3v1 block and
  // the audio byte for byte; the tag as long as before.
  const std::string converted = readFile(music.file("gbk.mp3"));
  ASSERT_TRUE(converted.ends_with(silentAudio() + v1));
  EXPECT_EQ(converted.size(), gbkTag.size() + silentAudio().size() + v1.size());
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(converted);
  ASSERT_TRUE(tag);
  std::vector<std::string> ids;
  for (const Id3v2Frame& frame : tag->frames) ids.push_back(frame.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"TIT2", "TPE1", "APIC", "COMM"}));
  EXPECT_EQ(tag->frames[0].data, bytes("\x01\xFF\xFE\x03\x4E\xCC\x91\x99\x99"));
  EXPECT_EQ(tag->frames[1].data, bytes("\0Jay")) << "an ASCII text needs no repair";
  EXPECT_NE(converted.find(picture), std::string::npos);
  EXPECT_EQ(tag->frames[3].data, bytes("\x01"
                                       "chi\xFF\xFE\0\0\xFF\xFE\x7D\x59"));
  const Mp3Tags read = readMp3Tags(music.file("gbk.mp3"), {}, {});
  ASSERT_TRUE(read.v1 && read.v2);
  EXPECT_EQ(read.v2->title, "七里香");
  EXPECT_EQ(read.v2->comment, "好");

  EXPECT_EQ(readFile(music.file("unicode.mp3")), unicodeTag + silentAudio());
  const auto after = modificationTime(music.file("unicode.mp3"));
  EXPECT_TRUE(before.tv_sec == after.tv_sec && before.tv_nsec == after.tv_nsec) << "not even its time changes";
  EXPECT_EQ(readFile(music.file("damaged.mp3")), damaged);
}

TEST_F(TagRepairTest, ClosingTheWindowStopsTheRepairCleanly) {
  repairThroughTheWindow(dialogs, toUnicodeItem(*window), [](TagRepairWindow&) {});
  ASSERT_TRUE(window->isRepairingTags());
  window.reset();  // joins the job after the file it is at
  const std::string gbk = readFile(music.file("gbk.mp3"));
  EXPECT_TRUE(gbk == gbkTag + silentAudio() + v1 || gbk.size() == gbkTag.size() + silentAudio().size() + v1.size());
}

// Aborted at its first outcome, the run stops after the group of files it is at (the files are
// written a group at a time, the first groups small): every file it changed has told its
// outcome before finished, and every other file is as it was.
TEST_F(TagRepairTest, AnAbortedRunTellsEachFileItChangedAndLeavesTheRest) {
  constexpr std::size_t fileCount = 200;
  std::vector<TagRepairRun::File> files;
  for (std::size_t index = 0; index < fileCount; ++index) {
    const std::string path = music.file("many-" + std::to_string(index) + ".mp3");
    writeFile(path, gbkTag + silentAudio());
    files.push_back({index + 100, path, {}});
  }
  TagRepairRun run(files, tagCodingOf(state.settings.advanced), tagWriteOptionsOf(state.settings.advanced));
  std::vector<std::size_t> told;
  int finished = 0;
  QObject::connect(&run, &TagRepairRun::fileRepaired, [&](std::size_t index, StepOutcome outcome) {
    EXPECT_EQ(finished, 0) << "an outcome after the end";
    EXPECT_EQ(outcome, StepOutcome::done);
    told.push_back(index);
    run.abort();
  });
  QObject::connect(&run, &TagRepairRun::finished, [&] { ++finished; });
  run.start();
  for (int round = 0; round < 500 && run.isRunning(); ++round) QTest::qWait(10);
  ASSERT_FALSE(run.isRunning());
  EXPECT_EQ(finished, 1);
  ASSERT_FALSE(told.empty());
  EXPECT_LT(told.size(), fileCount) << "the abort did not stop the run";
  EXPECT_EQ(run.counts().converted, static_cast<int>(told.size()));
  for (std::size_t index = 0; index < fileCount; ++index) {
    const bool changed = readFile(files[index].path) != gbkTag + silentAudio();
    EXPECT_EQ(changed, std::find(told.begin(), told.end(), index) != told.end()) << index;
  }
}

// Western and Chinese tags side by side: each read in its own code page; a file the guess
// reads wrong (traditional characters in GBK) is switched to its code page, a file unticked
// is not written, and the undo gives every file back byte for byte.
TEST_F(TagRepairTest, TheWindowChoosesCodePagesPerFileAndTheUndoPutsEveryByteBack) {
  const std::string western = id3v2Tag(3, v23Frame("TPE1", bytes("\0Mot\xF6rhead")));
  const std::string traditional = id3v2Tag(3, v23Frame("TIT2", bytes("\0\x95\x72\xE9\x67")));  // 時間 in GBK
  const std::string skipped = id3v2Tag(3, v23Frame("TIT2", bytes("\0Caf\xE9")));
  writeFile(music.file("western.mp3"), western + silentAudio());
  writeFile(music.file("traditional.mp3"), traditional + silentAudio());
  writeFile(music.file("skipped.mp3"), skipped + silentAudio());
  clearEntries(state.files);
  addEntries({"gbk.mp3", "western.mp3", "traditional.mp3", "skipped.mp3"}, music.path());
  window->listView()->selectRowsWhere(4, [](int) { return true; });
  repairThroughTheWindow(dialogs, toUnicodeItem(*window), [](TagRepairWindow& shown) {
    const std::vector<ShownRow> rows = shownRows(shown);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[4].text, QStringLiteral("Motörhead"));
    EXPECT_EQ(rows[4].codePage, QStringLiteral("WINDOWS-1252"));
    EXPECT_EQ(rows[6].text, QStringLiteral("•rég")) << "the guess reads traditional characters as Western";
    // The traditional file switched to GBK, the last one unticked.
    auto* table = shown.findChild<QTreeWidget*>(QStringLiteral("标签转为Unicode表格"));
    table->setCurrentItem(table->topLevelItem(2));
    auto* codePages = shown.findChild<QComboBox*>(QStringLiteral("代码页组合框"));
    codePages->setCurrentIndex(codePages->findData(QStringLiteral("GBK")));
    emit codePages->activated(codePages->currentIndex());
    EXPECT_EQ(shownRows(shown)[6].text, QStringLiteral("時間"));
    EXPECT_EQ(shownRows(shown)[5].codePage, QStringLiteral("GBK"));
    table->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
  });
  waitForTheRepair(*window);
  EXPECT_EQ(readMp3Tags(music.file("western.mp3"), {"GBK", false}, {}).v2->artist, "Motörhead");
  EXPECT_EQ(readMp3Tags(music.file("traditional.mp3"), {"WINDOWS-1252", false}, {}).v2->title, "時間");
  EXPECT_EQ(readFile(music.file("skipped.mp3")), skipped + silentAudio()) << "not ticked, not written";
  EXPECT_EQ(cell(3, Column::TagStatus), QString());

  // The undo of the last tag write (撤消标签写入, tags --undo) takes the repair back exactly.
  const BatchUndo undone = undoLastBatch(stateDirectory(), {}, {});
  EXPECT_EQ(undone.restored, 3u);
  EXPECT_EQ(readFile(music.file("gbk.mp3")), gbkTag + silentAudio() + v1);
  EXPECT_EQ(readFile(music.file("western.mp3")), western + silentAudio());
  EXPECT_EQ(readFile(music.file("traditional.mp3")), traditional + silentAudio());
}

}  // namespace
}  // namespace lumo::test
