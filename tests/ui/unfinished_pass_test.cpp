// SPDX-License-Identifier: GPL-3.0-or-later
// A pass that did not finish, found when the window starts: the question, its two
// answers, and a real window's pass killed part way through.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/product.h"
#include "files/rename_plan.h"
#include "files/rename_record.h"
#include "main_window_fixture.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

const QString question = QStringLiteral(
    "上一次更名没有正常结束（程序可能被意外关闭），部分文件已经改名。\n\n是否撤消这次更名，恢复原来的文件名？");

class UnfinishedPassTest : public MainWindowTest {
 protected:
  // A pass over a -> 1, b -> 2, c -> 3 killed after its first two renames.
  void leaveAPassCutShort() {
    for (const char* name : {"a", "b", "c"}) writeFile(files.file(name), name);
    FileList list;
    appendEntries(list, {"a", "b", "c"}, files.path());
    for (std::size_t i = 0; i < 3; ++i) list.entries[i].newName = std::to_string(i + 1);
    std::vector<RenameRequest> requests;
    for (std::size_t i = 0; i < 3; ++i)
      requests.push_back({files.path(), list.entries[i].oldName, list.entries[i].newName, i});
    const RenamePlan plan = planRenames(requests, RenameOrder::List, true);
    const RenameRecordLock::Attempt lock = RenameRecordLock::take(recordPlace().path);
    ASSERT_TRUE(lock.lock);
    ASSERT_TRUE(RenameRecordWriter::begin(recordPlace().path, *lock.lock, 9, RenameOrder::List, list, plan));
    ASSERT_EQ(rename(files.file("a").c_str(), files.file("1").c_str()), 0);
    ASSERT_EQ(rename(files.file("b").c_str(), files.file("2").c_str()), 0);
  }
  void expectOriginals() {
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(readFile(files.file(name)), name);
    EXPECT_FALSE(fileExists(files.file("1")));
  }
  const MessageRequest& message(std::size_t index) const { return dialogs.messages.at(index).request; }

  TempDir files;
};

TEST_F(UnfinishedPassTest, YesPutsThePassBack) {
  leaveAPassCutShort();
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->offerUnfinishedPass();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(message(0).text, question);
  EXPECT_EQ(message(0).buttons, MessageButtons::YesNo);
  EXPECT_EQ(message(1).text, QStringLiteral("上一次的操作已经成功撤消！"));
  EXPECT_EQ(message(1).title, toQString(productTitle()));
  expectOriginals();
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  EXPECT_FALSE(fileExists(recordPlace().path));
}

TEST_F(UnfinishedPassTest, NoKeepsTheRecordForTheUndoButton) {
  leaveAPassCutShort();
  window->offerUnfinishedPass();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::UndoButton));
  EXPECT_EQ(readFile(files.file("1")), "a");

  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->runToolbarCommand(MainWindow::UndoButton);
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(message(1).text, QStringLiteral("是否真的撤消上一次操作？"));
  EXPECT_EQ(message(2).text, QStringLiteral("上一次的操作已经成功撤消！"));
  expectOriginals();
}

// A pass that finished, a record being written by a pass that runs now, and no record
// at all: nothing to ask.
TEST_F(UnfinishedPassTest, NoQuestionWithoutAPassCutShort) {
  window->offerUnfinishedPass();
  writeFile(files.file("a"), "a");
  appendEntries(state.files, {"a"}, files.path());
  window->runToolbarCommand(MainWindow::RenameButton);
  const std::size_t shown = dialogs.messages.size();
  window->offerUnfinishedPass();
  EXPECT_EQ(dialogs.messages.size(), shown);

  leaveAPassCutShort();
  const RenameRecordLock::Attempt running = RenameRecordLock::take(recordPlace().path);
  ASSERT_TRUE(running.lock);
  window->offerUnfinishedPass();
  EXPECT_EQ(dialogs.messages.size(), shown) << "another window's pass is running";
}

// The acceptance of a crash: a real window's pass over a long chain, killed while it
// runs, is offered for undo by the next window, and the undo is complete.
TEST_F(UnfinishedPassTest, AWindowKilledMidPassIsOfferedForUndoAtTheNextStart) {
  constexpr int fileCount = 20000;
  for (int i = 0; i < fileCount; ++i) writeFile(files.file(std::to_string(i) + ".txt"), std::to_string(i));
  TempDir helperConfig;
  const pid_t helper = fork();
  ASSERT_GE(helper, 0);
  if (helper == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execl(LUMO_WINDOW_PASS_PROGRAM, LUMO_WINDOW_PASS_PROGRAM, helperConfig.path().c_str(), recordPlace().path.c_str(),
          files.path().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The chain is renamed from its free end: the last file moves first.
  const std::string firstMoved = files.file(std::to_string(fileCount) + ".txt");
  for (int poll = 0; poll < 600000 && !fileExists(firstMoved); ++poll)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(helper, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(helper, &status, 0), helper);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the pass ended before it was killed; make it larger";
  ASSERT_TRUE(fileExists(firstMoved)) << "the pass never began";
  ASSERT_TRUE(fileExists(files.file("0.txt"))) << "the pass ended before it was killed";

  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  window->offerUnfinishedPass();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(message(0).text, question);
  EXPECT_EQ(message(1).text, QStringLiteral("上一次的操作已经成功撤消！"));
  for (int i = 0; i < fileCount; ++i)
    ASSERT_EQ(readFile(files.file(std::to_string(i) + ".txt")), std::to_string(i)) << i;
  EXPECT_FALSE(fileExists(firstMoved));
}

// A pass that could not be undone after a crash is not begun: without a record, or while
// another pass holds it, nothing is renamed and the window says why.
TEST_F(UnfinishedPassTest, APassWithoutItsRecordIsNotBegun) {
  writeFile(files.file("a"), "a");
  {
    const RenameRecordLock::Attempt running = RenameRecordLock::take(recordPlace().path);
    ASSERT_TRUE(running.lock);
    appendEntries(state.files, {"a"}, files.path());
    window->runToolbarCommand(MainWindow::RenameButton);
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(message(0).text,
            QStringLiteral("另一个更名或撤消操作正在进行（在别的窗口或终端中），请等它结束后再试。文件没有更名。"));
  EXPECT_EQ(message(0).icon, MessageIcon::Warning);
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::UndoButton));

  SharedState otherState;
  MainWindow unwritable(otherState, dialogs, configDir.path(),
                        RecordPlace{{}, RecordPlace::Problem::NotWritable, "/state/lumo-renamer/"});
  appendEntries(otherState.files, {"a"}, files.path());
  unwritable.runToolbarCommand(MainWindow::RenameButton);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(message(1).text, QStringLiteral("无法写入保存撤消记录的文件夹 /state/lumo-renamer/。文件没有更名。"));
  EXPECT_EQ(readFile(files.file("a")), "a");
}

}  // namespace
}  // namespace lumo::test
