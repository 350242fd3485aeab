// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-rename --rename and --undo, run as a user runs them, on files in a temporary
// directory, with a state directory of their own.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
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
  // name -> content of every entry of the directory, hidden ones included.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> files;
    DIR* stream = opendir(dir.path().c_str());
    while (const dirent* item = readdir(stream))
      if (item->d_name[0] != '.' || (std::string_view(item->d_name) != "." && std::string_view(item->d_name) != ".."))
        files[item->d_name] = readFile(dir.file(item->d_name));
    closedir(stream);
    return files;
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

// The same pass twice: the second renames nothing and says so, and --undo still puts the
// first back.
TEST_F(RenameAndUndo, APassThatChangesNoNameKeepsTheRecordOfTheLastOne) {
  make({"a.txt", "b.txt"});
  ASSERT_EQ(run({"--base", "x", "--rename", dir.path()}).exitStatus, 0);
  const std::string record = readFile(recordPath());
  const ProgramRun again = run({"--base", "x", "--rename", dir.path()});
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_EQ(again.out, "x0.txt\tx0.txt\t更名成功\nx1.txt\tx1.txt\t更名成功\ntotal 2, renamed 2, failed 0\n");
  EXPECT_NE(again.err.find("nothing was recorded"), std::string::npos) << again.err;
  EXPECT_EQ(readFile(recordPath()), record);
  const ProgramRun undone = run({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  expectOriginals({"a.txt", "b.txt"});
}

// A folder unpacked from a Windows archive: names in GBK, one already UTF-8, one in no code
// page. Converted to UTF-8 and undone, it holds exactly the bytes it started with.
TEST_F(RenameAndUndo, ConvertingGbkNamesToUtf8IsUndoneToTheExactBytes) {
  const std::vector<std::string> names = {"\x95\x72\xE9\x67.txt", "\xBE\xC9\xB8\xE8\xC7\xFA\xD2\xBB.mp3",
                                          "\xD5\x66\xC3\xF7 v2.doc", "utf8 名字.txt", "\xFF\xFE.bin"};
  make(names);
  const ProgramRun converted = run({"--mode", "encoding", "--from", "GBK", "--rename", dir.path()});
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

TEST_F(RenameAndUndo, AFailureSaysWhyAndNothingIsReplaced) {
  make({"a.txt", "b.txt", "x0.txt"});  // x0.txt, the target of a.txt, is there already
  const ProgramRun renamed = run({"--base", "x", "--rename", dir.file("a.txt"), dir.file("b.txt")});
  EXPECT_EQ(renamed.exitStatus, 1);
  EXPECT_EQ(renamed.out,
            "a.txt\tx0.txt\t更名失败\t目标文件已存在\n"
            "b.txt\tx1.txt\t更名成功\n"
            "total 2, renamed 1, failed 1\n");
  EXPECT_EQ(readFile(dir.file("x0.txt")), "content of x0.txt");

  const ProgramRun undone = run({"--undo", "--json"});
  EXPECT_EQ(undone.exitStatus, 1) << "the file that was never renamed counts as not restored";
  EXPECT_NE(undone.out.find("\"status\": \"撤消失败\""), std::string::npos) << undone.out;
  EXPECT_NE(undone.out.find("\"reason\": \"上一次更名没有改动这个文件\""), std::string::npos) << undone.out;
  EXPECT_NE(undone.out.find("\"succeeded\": 1"), std::string::npos) << undone.out;
  EXPECT_NE(undone.out.find("\"failed\": 1"), std::string::npos) << undone.out;
  expectOriginals({"a.txt", "b.txt", "x0.txt"});
}

TEST_F(RenameAndUndo, JsonReportsEachStatusReasonAndTheCounts) {
  make({"a.txt", "b.txt"});
  const ProgramRun renamed =
      run({"--mode", "replace", "--find", "b", "--replace-with", "a", "--rename", "--json", dir.path()});
  EXPECT_EQ(renamed.exitStatus, 1) << renamed.err;
  for (const std::string& field :
       {std::string("\"oldName\": \"a.txt\""), std::string("\"newName\": \"a.txt\""),
        std::string("\"status\": \"更名成功\""), std::string("\"conflict\": \"duplicate\""),
        std::string("\"reason\": \"目标文件已存在\""), std::string("\"total\": 2"), std::string("\"succeeded\": 1"),
        std::string("\"failed\": 1"), "\"directory\": \"" + dir.path() + "\""})
    EXPECT_NE(renamed.out.find(field), std::string::npos) << field << "\n" << renamed.out;
}

// No state folder the record can go in: the cause is named, and nothing moves.
TEST_F(RenameAndUndo, WithoutAPlaceForTheRecordNothingIsRenamed) {
  make({"a.txt"});
  writeFile(state.file("file"), "");
  const ProgramRun refused = runProgram({"--base", "x", "--rename", dir.path()}, {{}, state.file("file/state")});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.err, "lumo-rename: the state folder " + state.file("file/state") +
                             "/lumo-renamer/ is not writable; nothing "
                             "renamed\n");
  expectOriginals({"a.txt"});
}

// In place of the record, a device whose read never ends: undo reports it at once, and a
// pass puts a record of its own in that place.
TEST_F(RenameAndUndo, ADeviceInPlaceOfTheRecordIsNoRecord) {
  ASSERT_EQ(run({"--undo"}).exitStatus, 1);  // makes the state directory
  ASSERT_EQ(symlink("/dev/zero", recordPath().c_str()), 0);
  const ProgramRun zeros = runProgramWithin(20, {"--undo"}, {{}, stateHome()});
  EXPECT_EQ(zeros.exitStatus, 1);
  EXPECT_NE(zeros.err.find("is not a regular file that can be read"), std::string::npos) << zeros.err;

  make({"a.txt"});
  EXPECT_EQ(runProgramWithin(20, {"--base", "x", "--rename", dir.path()}, {{}, stateHome()}).exitStatus, 0);
  EXPECT_EQ(runProgramWithin(20, {"--undo"}, {{}, stateHome()}).exitStatus, 0);
  expectOriginals({"a.txt"});
}

// A pass or undo of a window or another terminal holds the record's lock.
TEST_F(RenameAndUndo, ASecondPassAtOnceIsRefused) {
  make({"a.txt"});
  ASSERT_EQ(run({"--base", "x", "--rename", dir.path()}).exitStatus, 0);
  const int lock = open((recordPath() + ".lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const ProgramRun renamed = run({"--base", "y", "--rename", dir.path()});
  const ProgramRun undone = run({"--undo"});
  close(lock);
  EXPECT_EQ(renamed.exitStatus, 1);
  EXPECT_NE(renamed.err.find("another rename pass or undo is running"), std::string::npos) << renamed.err;
  EXPECT_EQ(undone.exitStatus, 1);
  EXPECT_NE(undone.err.find("nothing undone"), std::string::npos) << undone.err;
  EXPECT_EQ(readFile(dir.file("x0.txt")), "content of a.txt");
  EXPECT_EQ(run({"--undo"}).exitStatus, 0);
}

// What is in the place of the record cannot hang or crash undo, and a record with a
// damaged line acts on none of it and says so.
TEST_F(RenameAndUndo, UndoRefusesWhatIsNoSoundRecord) {
  make({"a.txt"});
  ASSERT_EQ(run({"--base", "x", "--rename", dir.path()}).exitStatus, 0);
  const std::string record = readFile(recordPath());
  std::string damaged = record;
  damaged[damaged.find("x0.txt")] = 'y';  // the new name in the plan line
  writeFile(recordPath(), damaged);
  const ProgramRun undone = run({"--undo"});
  EXPECT_EQ(undone.exitStatus, 1);
  EXPECT_NE(undone.err.find("has damaged lines, which were skipped: 2"), std::string::npos) << undone.err;
  EXPECT_EQ(readFile(dir.file("x0.txt")), "content of a.txt");

  EXPECT_NE(undone.err.find("it is kept as it is"), std::string::npos) << undone.err;
  EXPECT_TRUE(readFile(recordPath()).starts_with(damaged)) << "a damaged record is kept for the user";
  ASSERT_EQ(unlink(recordPath().c_str()), 0);
  ASSERT_EQ(mkfifo(recordPath().c_str(), 0600), 0);
  const ProgramRun fifo = run({"--undo"});
  EXPECT_EQ(fifo.exitStatus, 1);
  EXPECT_NE(fifo.err.find("is not a regular file that can be read"), std::string::npos) << fifo.err;
}

// The cases every order must get right, by the command line: each dry run shows the
// conflicts (and exits 1 when there is one), the pass renames what it can, and --undo
// puts every name back.
TEST_F(RenameAndUndo, SwapsCyclesChainsAndConflictsInEitherOrder) {
  struct Order {
    std::vector<std::string> conflicts;  // the dry run's last column per entry
    std::vector<bool> renamed;
  };
  struct Case {
    const char* label;
    std::vector<std::string> files;   // in the order given on the command line
    std::vector<std::string> others;  // files of the folder outside the pass
    std::vector<std::string> mode;
    Order list;
    Order automatic;
  };
  const std::string longPrefix(300, 'x');
  const Case cases[] = {
      {"swap", {"1.txt", "0.txt"}, {}, {}, {{"exists", "exists"}, {false, false}}, {{"", ""}, {true, true}}},
      {"cycle-of-3",
       {"2.txt", "0.txt", "1.txt"},
       {},
       {},
       {{"exists", "exists", "exists"}, {false, false, false}},
       {{"", "", ""}, {true, true, true}}},
      {"chain/waiting-first",
       {"0.txt", "1.txt"},
       {},
       {"--start", "1"},
       {{"exists", ""}, {false, true}},
       {{"", ""}, {true, true}}},
      {"chain/free-end-first",
       {"1.txt", "0.txt"},
       {},
       {"--start", "2", "--increment", "-1"},
       {{"", ""}, {true, true}},
       {{"", ""}, {true, true}}},
      {"two-to-one-name",
       {"ab.txt", "ba.txt"},
       {},
       {"--mode", "replace", "--find", "a"},
       {{"duplicate", "duplicate"}, {true, false}},
       {{"duplicate", "duplicate"}, {true, false}}},
      {"target-exists-outside",
       {"xa.txt"},
       {"x.txt"},
       {"--mode", "replace", "--find", "a"},
       {{"exists"}, {false}},
       {{"exists"}, {false}}},
      {"name-too-long", {"a.txt"}, {}, {"--prefix", longPrefix}, {{"tooLong"}, {false}}, {{"tooLong"}, {false}}},
  };
  for (const Case& c : cases) {
    for (const char* order : {"list", "auto"}) {
      const Order& expected = std::string_view(order) == "list" ? c.list : c.automatic;
      SCOPED_TRACE(std::string(c.label) + " " + order);
      TempDir folder;
      for (const std::string& name : c.files) writeFile(folder.file(name), name);
      for (const std::string& name : c.others) writeFile(folder.file(name), name);
      std::vector<std::string> arguments = c.mode;
      arguments.insert(arguments.end(), {"--order", order});
      for (const std::string& name : c.files) arguments.push_back(folder.file(name));

      const ProgramRun dry = run(arguments);
      bool anyConflict = false;
      std::size_t lineStart = 0;
      for (std::size_t i = 0; i < c.files.size(); ++i) {
        const std::size_t end = dry.out.find('\n', lineStart);
        ASSERT_NE(end, std::string::npos) << dry.out;
        const std::string line = dry.out.substr(lineStart, end - lineStart);
        lineStart = end + 1;
        const std::size_t columns = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
        EXPECT_EQ(columns == 3 ? line.substr(line.rfind('\t') + 1) : "", expected.conflicts[i]) << line;
        anyConflict = anyConflict || !expected.conflicts[i].empty();
      }
      EXPECT_EQ(dry.exitStatus, anyConflict ? 1 : 0) << dry.err;

      arguments.push_back("--rename");
      const ProgramRun pass = run(arguments);
      for (std::size_t i = 0; i < c.files.size(); ++i) {
        const std::string line = c.files[i] + "\t";
        const std::size_t at =
            pass.out.find("\n" + line) != std::string::npos ? pass.out.find("\n" + line) + 1 : pass.out.find(line);
        ASSERT_NE(at, std::string::npos) << pass.out;
        const std::string status = expected.renamed[i] ? "\t更名成功" : "\t更名失败\t";
        EXPECT_NE(pass.out.substr(at, pass.out.find('\n', at) - at + 1).find(status), std::string::npos)
            << c.files[i] << "\n"
            << pass.out;
      }
      const ProgramRun undo = run({"--undo"});
      EXPECT_EQ(undo.exitStatus, std::count(expected.renamed.begin(), expected.renamed.end(), false) ? 1 : 0)
          << undo.out << undo.err;
      for (const std::string& name : c.files) EXPECT_EQ(readFile(folder.file(name)), name);
      for (const std::string& name : c.others) EXPECT_EQ(readFile(folder.file(name)), name);
    }
  }
}

// A large auto-order pass full of swaps, cycles and chains, killed at random points:
// undo puts back every name, a file cut off under its temporary name included, counts
// only the files the pass reached, and leaves nothing else in the folder.
TEST_F(RenameAndUndo, APassKilledAtAnyPointCanStillBeUndone) {
  constexpr int fileCount = 12000;
  // Entry k is renamed to k.txt. In each block of 12: a swap, a cycle of 3, a chain of
  // 4 that ends on a free name, and another cycle of 3.
  std::vector<std::string> files(fileCount);
  const auto txt = [](int n) { return std::to_string(n) + ".txt"; };
  for (int k = 0; k < fileCount; k += 12) {
    const std::vector<std::string> block = {txt(k + 1), txt(k),     txt(k + 4),   txt(k + 2),  txt(k + 3),  txt(k + 6),
                                            txt(k + 7), txt(k + 8), "c" + txt(k), txt(k + 10), txt(k + 11), txt(k + 9)};
    std::copy(block.begin(), block.end(), files.begin() + k);
  }
  std::mt19937 random(20261220);
  int killedMidway = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir folder;
    std::vector<std::string> arguments{"--order", "auto", "--rename"};
    std::map<std::string, std::string> before;
    for (const std::string& name : files) {
      writeFile(folder.file(name), name);
      before[name] = name;
      arguments.push_back(folder.file(name));
    }

    StartedProgram pass(arguments, {{}, stateHome()});
    // The plan is on disk before the first rename; from then on any moment will do.
    for (int poll = 0; poll < 100000 && !fileExists(recordPath()); ++poll)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 300000));
    kill(pass.pid(), SIGKILL);
    killedMidway += pass.finish().exitStatus == -1 ? 1 : 0;

    const ProgramRun undone = run({"--undo"});
    EXPECT_EQ(undone.exitStatus, 0) << undone.err;
    std::map<std::string, std::string> after;
    DIR* stream = opendir(folder.path().c_str());
    while (const dirent* item = readdir(stream))
      if (std::string_view(item->d_name) != "." && std::string_view(item->d_name) != "..")
        after[item->d_name] = readFile(folder.file(item->d_name));
    closedir(stream);
    EXPECT_EQ(after, before);
  }
  EXPECT_GT(killedMidway, 0) << "no round was cut short; make the pass larger";
}

// lumo-rename with the fault shim preloaded (see fault_shim.cpp): `refuse` makes this file
// system refuse what network and FUSE file systems refuse ("rename-flags", "links"), so
// that the pass takes each of its ways of renaming without replacing.
std::vector<std::string> shimmed(const std::string& folder, const std::string& refuse,
                                 std::vector<std::string> variables = {}) {
  variables.insert(variables.end(), {"LD_PRELOAD=" LUMO_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                                     "LUMO_FAULT_DIR=" + folder, "LUMO_FAULT_REFUSE=" + refuse});
  return variables;
}

// Every name of a folder with its bytes and the file it names (hard links share one).
std::map<std::string, std::pair<std::string, ino_t>> namesAndFiles(const std::string& folder) {
  std::map<std::string, std::pair<std::string, ino_t>> names;
  for (const std::string& name : namesIn(folder)) {
    struct stat info {};
    EXPECT_EQ(lstat((folder + name).c_str(), &info), 0) << name;
    names[name] = {readFile(folder + name), info.st_ino};
  }
  return names;
}

// The calls a run of the pass makes on a file system that refuses `refuse` (its folder then
// put back by an undo), in order, and the number (from 1) of the `n`th call named `name`.
struct PassCalls {
  std::vector<std::string> calls;
  std::size_t numberOf(const std::string& name, std::size_t n) const {
    for (std::size_t at = 0; at < calls.size(); ++at)
      if (calls[at] == name && --n == 0) return at + 1;
    return 0;
  }
};
PassCalls callsOf(const std::vector<std::string>& arguments, const std::string& folder, const std::string& refuse) {
  TempDir logs;
  EXPECT_LE(runProgram(arguments, {{}, logs.path(), shimmed(folder, refuse, {"LUMO_FAULT_LOG=" + logs.file("calls")})})
                .exitStatus,
            1);
  EXPECT_EQ(runProgram({"--undo"}, {{}, logs.path()}).exitStatus, 0);
  PassCalls pass;
  std::istringstream lines(readFile(logs.file("calls")));
  for (std::string call; std::getline(lines, call);) pass.calls.push_back(call);
  return pass;
}

// A pass killed at any of its calls, on a file system that offers a no-replace rename, on
// one that offers hard links only, and on one that offers neither: until --undo has run,
// a new pass (of another folder) is refused, and --undo gives back every name, each of a
// hard-linked file included, and leaves nothing of the pass behind. The hard-linked file is
// renamed onto its own other name, which the pass must never take (nor undo take away).
TEST_F(RenameAndUndo, APassKilledAtAnyCallIsUndoneToEveryNameWhateverTheFileSystemOffers) {
  struct Scenario {
    const char* label;
    std::vector<std::string> files;                          // in the order given; the numbering names them
    std::vector<std::pair<std::string, std::string>> links;  // name, and the file it is a link of
    std::vector<std::string> mode;
    std::vector<const char*> refusals;
  };
  const Scenario scenarios[] = {
      {"swap, cycle and a free name",
       {"1.txt", "0.txt", "4.txt", "2.txt", "3.txt", "a.txt"},
       {},
       {"--order", "auto"},
       {"rename-flags", "rename-flags,links"}},
      {"onto its own hard link",
       {"a.txt", "a2.txt"},
       {{"b.txt", "a.txt"}},
       {"--mode", "replace", "--find", "a", "--replace-with", "b"},
       {"", "rename-flags", "rename-flags,links"}},
  };
  TempDir other;
  writeFile(other.file("x.txt"), "x");
  for (const Scenario& scenario : scenarios) {
    for (const char* refuse : scenario.refusals) {
      SCOPED_TRACE(std::string(scenario.label) + ", the file system refusing '" + refuse + "'");
      TempDir folder;
      const auto prepare = [&] {
        for (const std::string& name : namesIn(folder.path())) ASSERT_EQ(unlink(folder.file(name).c_str()), 0);
        for (const std::string& name : scenario.files) writeFile(folder.file(name), "content of " + name);
        for (const auto& [name, of] : scenario.links)
          ASSERT_EQ(link(folder.file(of).c_str(), folder.file(name).c_str()), 0);
      };
      std::vector<std::string> arguments = scenario.mode;
      arguments.push_back("--rename");
      for (const std::string& name : scenario.files) arguments.push_back(folder.file(name));

      TempDir clean;
      prepare();
      const auto before = namesAndFiles(folder.path());
      const std::string log = clean.file("calls");
      ASSERT_LE(runProgram(arguments, {{}, clean.path(), shimmed(folder.path(), refuse, {"LUMO_FAULT_LOG=" + log})})
                    .exitStatus,
                1);
      std::vector<std::string> calls;
      std::istringstream lines(readFile(log));
      for (std::string call; std::getline(lines, call);) calls.push_back(call);
      // From the call that puts the record in place to the write of its end mark.
      const auto first = std::find(calls.begin(), calls.end(), "rename");
      const auto last = std::find(calls.rbegin(), calls.rend(), "write");
      ASSERT_TRUE(first != calls.end() && last != calls.rend());
      // A kill after a call that changes nothing on disk is one after the change before it.
      const std::set<std::string> changes = {"renameat2", "renameat", "linkat", "unlinkat", "openat", "write"};
      bool refusalTried = false;
      for (auto at = static_cast<std::size_t>(first - calls.begin()) + 1;
           at < calls.size() - static_cast<std::size_t>(last - calls.rbegin()) - 1; ++at) {
        if (!changes.contains(calls[at])) continue;
        SCOPED_TRACE("killed after call " + std::to_string(at + 1) + " (" + calls[at] + ")");
        prepare();
        TempDir state;
        const ProgramRun killed =
            runProgram(arguments, {{},
                                   state.path(),
                                   shimmed(folder.path(), refuse,
                                           {"LUMO_FAULT_AT=" + std::to_string(at + 1), "LUMO_FAULT_MODE=kill-after"})});
        ASSERT_EQ(killed.exitStatus, -1) << killed.out << killed.err;
        if (!refusalTried) {
          refusalTried = true;
          const ProgramRun refused = runProgram({"--base", "y", "--rename", other.file("x.txt")}, {{}, state.path()});
          EXPECT_EQ(refused.exitStatus, 1);
          EXPECT_NE(refused.err.find("the last rename pass did not finish"), std::string::npos) << refused.err;
          EXPECT_NE(refused.err.find("run 'lumo-rename --undo' to put it back first; nothing renamed"),
                    std::string::npos)
              << refused.err;
          EXPECT_EQ(namesIn(other.path()), std::set<std::string>{"x.txt"});
        }
        const ProgramRun undone = runProgram({"--undo"}, {{}, state.path()});
        EXPECT_LE(undone.exitStatus, 1) << undone.err;
        const auto after = namesAndFiles(folder.path());
        EXPECT_EQ(after.size(), before.size()) << testing::PrintToString(namesIn(folder.path()));
        for (const auto& [name, file] : before) {
          ASSERT_TRUE(after.contains(name)) << name << " is gone: " << testing::PrintToString(namesIn(folder.path()));
          EXPECT_EQ(after.at(name).first, file.first) << name;
        }
        for (const auto& [name, of] : scenario.links)
          EXPECT_EQ(after.at(name).second, after.at(of).second) << name << " is no longer a link of " << of;
        if (HasFailure()) return;
      }
    }
  }
}

// A file that another program's file keeps from its old name stays under its temporary name
// after --undo, which says so and keeps the record; once the name is free, --undo again puts
// it back, and until then a new pass is refused.
TEST_F(RenameAndUndo, AFileKeptFromItsOldNameKeepsTheRecordForAnotherUndo) {
  make({"1.txt", "0.txt"});
  const std::vector<std::string> swap = {"--order", "auto", "--rename", dir.file("1.txt"), dir.file("0.txt")};
  // Without a swap in one step, the swap goes through a temporary name in three moves: kill
  // it after the second (each move a link, then the old name goes), so that 0.txt is free and
  // its file under the temporary name.
  const PassCalls pass = callsOf(swap, dir.path(), "rename-flags");
  const std::size_t killAt = pass.numberOf("unlinkat", 2);
  ASSERT_NE(killAt, 0u) << testing::PrintToString(pass.calls);
  const ProgramRun killed = runProgram(
      swap,
      {{},
       stateHome(),
       shimmed(dir.path(), "rename-flags", {"LUMO_FAULT_AT=" + std::to_string(killAt), "LUMO_FAULT_MODE=kill-after"})});
  ASSERT_EQ(killed.exitStatus, -1);
  ASSERT_FALSE(fileExists(dir.file("0.txt")));
  writeFile(dir.file("0.txt"), "another program's");

  const ProgramRun blocked = run({"--undo"});
  EXPECT_EQ(blocked.exitStatus, 1);
  EXPECT_NE(blocked.err.find("stand under a temporary name"), std::string::npos) << blocked.err;
  EXPECT_NE(blocked.err.find("run 'lumo-rename --undo' again once those names are free"), std::string::npos)
      << blocked.err;
  EXPECT_EQ(readFile(dir.file("0.txt")), "another program's");
  const ProgramRun refused = run({"--base", "y", "--rename", dir.file("0.txt")});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find(".lumo-rename-"), std::string::npos) << "the file in transit is named: " << refused.err;

  ASSERT_EQ(unlink(dir.file("0.txt").c_str()), 0);
  const ProgramRun undone = run({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.out << undone.err;
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"0.txt", "1.txt"}));
  expectOriginals({"0.txt", "1.txt"});
}

// Another program's file takes a name of a swap between its moves, so that neither the last
// move nor taking back the others can be made: the file under the temporary name is named in
// the report, the pass's record is left unfinished, so that a new pass is refused, and once
// the name is free again --undo puts both files back.
TEST_F(RenameAndUndo, APassThatCannotTakeBackItsMovesLeavesItsRecordUnfinished) {
  make({"1.txt", "0.txt"});
  const std::vector<std::string> swap = {"--order", "auto", "--rename", dir.file("1.txt"), dir.file("0.txt")};
  // The third link: the file under the temporary name to 0.txt.
  const std::size_t lastMove = callsOf(swap, dir.path(), "rename-flags").numberOf("linkat", 3);
  ASSERT_NE(lastMove, 0u);
  const ProgramRun passed =
      runProgram(swap, {{},
                        stateHome(),
                        shimmed(dir.path(), "rename-flags",
                                {"LUMO_FAULT_AT=" + std::to_string(lastMove), "LUMO_FAULT_MODE=create",
                                 "LUMO_FAULT_CREATE=" + dir.file("0.txt")})});
  EXPECT_EQ(passed.exitStatus, 1);
  EXPECT_NE(passed.err.find("these files stand under a temporary name"), std::string::npos) << passed.err;
  EXPECT_EQ(readFile(dir.file("0.txt")), "another program's file\n");
  const ProgramRun refused = run({"--base", "y", "--rename", dir.file("0.txt")});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("the last rename pass did not finish"), std::string::npos) << refused.err;

  ASSERT_EQ(unlink(dir.file("0.txt").c_str()), 0);
  const ProgramRun undone = run({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.out << undone.err;
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"0.txt", "1.txt"}));
  expectOriginals({"0.txt", "1.txt"});
}

}  // namespace
}  // namespace lumo::test
