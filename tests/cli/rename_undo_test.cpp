// lumo-rename --rename and --undo, run as a user runs them, on files in a temporary
// directory, with a state directory of their own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "program_run.h"
#include "support/temp_dir.h"

namespace lumo::test {
namespace {

class RenameAndUndo : public testing::Test {
 protected:
  ProgramRun run(const std::vector<std::string>& arguments) { return runProgram(arguments, {{}, stateHome()}); }
  std::string stateHome() const { return state.file("state"); }
  std::string recordPath() const { return stateHome() + "/lumo-renamer/last-rename.record"; }
  void make(const std::vector<std::string>& names) {
    for (const std::string& name : names) writeFile(dir.file(name), "content of " + name);
  }
  void expectOriginals(const std::vector<std::string>& names) {
    for (const std::string& name : names) EXPECT_EQ(readFile(dir.file(name)), "content of " + name) << name;
  }

  TempDir dir;
  TempDir state;
};

TEST_F(RenameAndUndo, RenameThenUndoRestoresTheDirectory) {
  make({"b.txt", "a.txt", "\xB8\xE8.txt"});
  const ProgramRun renamed = run({"--base", "x", "--rename", dir.path()});
  EXPECT_EQ(renamed.exitStatus, 0) << renamed.err;
  EXPECT_EQ(renamed.out,
            "a.txt\tx0.txt\t更名成功\n"
            "b.txt\tx1.txt\t更名成功\n"
            "\xB8\xE8.txt\tx2.txt\t更名成功\n"
            "total 3, renamed 3, failed 0\n");
  EXPECT_EQ(readFile(dir.file("x0.txt")), "content of a.txt");

  const ProgramRun undone = run({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(undone.out,
            "x0.txt\ta.txt\t撤消成功\n"
            "x1.txt\tb.txt\t撤消成功\n"
            "x2.txt\t\xB8\xE8.txt\t撤消成功\n"
            "total 3, restored 3, failed 0\n");
  expectOriginals({"a.txt", "b.txt", "\xB8\xE8.txt"});
  EXPECT_FALSE(fileExists(dir.file("x0.txt")));

  const ProgramRun again = run({"--undo"});
  EXPECT_EQ(again.exitStatus, 1);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err, "lumo-rename: no rename pass to undo\n");
}

// A folder unpacked from a Windows archive: names in GBK, one already UTF-8, one in no code
// page. Converted to UTF-8 and undone, it holds exactly the bytes it started with.
TEST_F(RenameAndUndo, ConvertingGbkNamesToUtf8IsUndoneToTheExactBytes) {
  const std::vector<std::string> names = {"\x95\x72\xE9\x67.txt", "\xBE\xC9\xB8\xE8\xC7\xFA\xD2\xBB.mp3",
                                          "\xD5\x66\xC3\xF7 v2.doc", "utf8 名字.txt", "\xFF\xFE.bin"};
  make(names);
  const ProgramRun converted = run({"--mode", "encoding", "--rename", dir.path()});
  EXPECT_EQ(converted.exitStatus, 1) << "the name in no code page fails";
  EXPECT_NE(converted.out.find("total 5, renamed 4, failed 1"), std::string::npos) << converted.out;
  for (const char* name : {"時間.txt", "旧歌曲一.mp3", "說明 v2.doc", "utf8 名字.txt", "\xFF\xFE.bin"})
    EXPECT_TRUE(fileExists(dir.file(name))) << name;

  const ProgramRun undone = run({"--undo"});
  EXPECT_EQ(undone.exitStatus, 1) << "the entry that failed has nothing to undo";
  std::vector<std::string> left;
  for (const auto& file : std::filesystem::directory_iterator(dir.path())) left.push_back(file.path().filename());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testing::PrintToString(left), testing::PrintToString(expected));
  expectOriginals(names);
}

TEST_F(RenameAndUndo, AnExistingTargetFailsItsEntryOnlyAndIsNeverReplaced) {
  make({"a.txt", "b.txt", "x0.txt"});  // x0.txt, the target of a.txt, is there already
  const ProgramRun renamed = run({"--base", "x", "--rename", dir.file("a.txt"), dir.file("b.txt")});
  EXPECT_EQ(renamed.exitStatus, 1);
  EXPECT_EQ(renamed.out,
            "a.txt\tx0.txt\t更名失败\n"
            "b.txt\tx1.txt\t更名成功\n"
            "total 2, renamed 1, failed 1\n");
  EXPECT_EQ(readFile(dir.file("x0.txt")), "content of x0.txt");

  const ProgramRun undone = run({"--undo", "--json"});
  EXPECT_EQ(undone.exitStatus, 1) << "the file that was never renamed counts as not restored";
  EXPECT_NE(undone.out.find("\"status\": \"撤消失败\""), std::string::npos) << undone.out;
  EXPECT_NE(undone.out.find("\"succeeded\": 1"), std::string::npos) << undone.out;
  EXPECT_NE(undone.out.find("\"failed\": 1"), std::string::npos) << undone.out;
  expectOriginals({"a.txt", "b.txt", "x0.txt"});
}

TEST_F(RenameAndUndo, JsonReportsEachStatusAndTheCounts) {
  make({"a.txt"});
  const ProgramRun renamed = run({"--base", "x", "--rename", "--json", dir.path()});
  EXPECT_EQ(renamed.exitStatus, 0) << renamed.err;
  for (const std::string& field :
       {std::string("\"oldName\": \"a.txt\""), std::string("\"newName\": \"x0.txt\""),
        std::string("\"status\": \"更名成功\""), std::string("\"total\": 1"), std::string("\"succeeded\": 1"),
        std::string("\"failed\": 0"), "\"directory\": \"" + dir.path() + "\""})
    EXPECT_NE(renamed.out.find(field), std::string::npos) << field << "\n" << renamed.out;
}

TEST_F(RenameAndUndo, WithoutAPlaceForTheRecordNothingIsRenamed) {
  make({"a.txt"});
  writeFile(state.file("file"), "");
  const ProgramRun refused = runProgram({"--base", "x", "--rename", dir.path()}, {{}, state.file("file/state")});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("nothing renamed"), std::string::npos) << refused.err;
  expectOriginals({"a.txt"});
}

// In place of the record, something a read would wait on forever or never finish.
TEST_F(RenameAndUndo, AFifoOrADeviceInPlaceOfTheRecordIsNoRecordAndIsReportedAtOnce) {
  ASSERT_EQ(run({"--undo"}).exitStatus, 1);  // makes the state directory
  ASSERT_EQ(mkfifo(recordPath().c_str(), 0600), 0);
  const ProgramRun fifo = runProgramWithin(20, {"--undo"}, {{}, stateHome()});
  EXPECT_EQ(fifo.exitStatus, 1);
  EXPECT_NE(fifo.err.find("damaged; nothing undone"), std::string::npos) << fifo.err;
  ASSERT_EQ(unlink(recordPath().c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", recordPath().c_str()), 0);
  const ProgramRun zeros = runProgramWithin(20, {"--undo"}, {{}, stateHome()});
  EXPECT_EQ(zeros.exitStatus, 1);
  EXPECT_NE(zeros.err.find("damaged; nothing undone"), std::string::npos) << zeros.err;

  // A pass writes a record of its own in that place.
  make({"a.txt"});
  EXPECT_EQ(runProgramWithin(20, {"--base", "x", "--rename", dir.path()}, {{}, stateHome()}).exitStatus, 0);
  EXPECT_EQ(runProgramWithin(20, {"--undo"}, {{}, stateHome()}).exitStatus, 0);
  expectOriginals({"a.txt"});
}

// A large pass killed part way: the files renamed so far, the one in hand included,
// are put back by --undo, and the others were never touched.
TEST_F(RenameAndUndo, APassKilledPartWayCanStillBeUndone) {
  constexpr int fileCount = 20000;
  std::vector<std::string> names;
  for (int i = 0; i < fileCount; ++i) names.push_back("f" + std::to_string(i));
  make(names);
  StartedProgram pass({"--base", "g", "--rename", dir.path()}, {{}, stateHome()});
  // Wait until renames are under way: the record holds outcome lines.
  bool underWay = false;
  for (int poll = 0; poll < 60000 && !underWay; ++poll) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    struct stat info {};
    if (stat(recordPath().c_str(), &info) == 0 && info.st_size > 0) {
      const std::string record = readFile(recordPath());
      underWay = record.find("\nR\t50\n") != std::string::npos;
    }
  }
  ASSERT_TRUE(underWay);
  ASSERT_EQ(kill(pass.pid(), SIGKILL), 0);
  const ProgramRun killed = pass.finish();
  ASSERT_EQ(killed.exitStatus, -1) << "the pass ended before it could be killed; make it larger";

  int renamedCount = 0;
  for (int i = 0; i < fileCount; ++i) renamedCount += fileExists(dir.file(names[i])) ? 0 : 1;
  ASSERT_GT(renamedCount, 50);
  ASSERT_LT(renamedCount, fileCount);

  const ProgramRun undone = run({"--undo"});
  EXPECT_NE(undone.out.find("restored " + std::to_string(renamedCount) + ","), std::string::npos)
      << undone.out.substr(undone.out.size() - 200);
  expectOriginals(names);
  struct stat info {};
  for (int i = 0; i < fileCount; ++i) ASSERT_NE(stat(dir.file("g" + std::to_string(i)).c_str(), &info), 0) << i;
}

}  // namespace
}  // namespace lumo::test
