// Every point of a tag update, tried: lumo-rename runs with a library preloaded that makes one
// of its file calls fail (or kills it there), once for each call the update makes. Whatever
// happens, the file must be the old one or the new one, never a mix, and nothing may stay
// behind. See fault_shim.cpp.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>

#include "program_run.h"
#include "support/temp_dir.h"
#include "tags/id3/id3v1.h"

namespace lumo {
namespace {

using test::ProgramRun;

struct Operation {
  const char* name;
  std::vector<std::string> arguments;     // before the path
  const char* fixture = "apic-uslt.mp3";  // its tags, cover and lyrics; an ID3v1 block is added
};

const Operation operations[] = {
    {"setV1", {"tags", "--set-v1", "title=新的标题", "--set-v1", "genre=17"}},
    {"setV2", {"tags", "--set-v2", "title=新的标题", "--set-v2", "comment=评论"}},
    {"setBoth", {"tags", "--set-v1", "title=新的标题", "--set-v2", "artist=新的歌手"}},
    {"removeV1", {"tags", "--remove-v1"}},
    {"removeV2", {"tags", "--remove-v2"}},
    // GBK texts under encoding 0, for the repair to Unicode to rewrite.
    {"toUnicode", {"tags", "--to-unicode", "--apply"}, "gbk-encoding0.mp3"},
};

// How the file is written: replaced by a new file, or in place because it has two names.
enum class Route { replaced, inPlace };

struct Round {
  const Operation* operation;
  Route route;
};

std::string nameOf(const Round& round) {
  return std::string(round.operation->name) + (round.route == Route::replaced ? "Replaced" : "InPlace");
}
std::string roundName(const ::testing::TestParamInfo<Round>& info) { return nameOf(info.param); }
void PrintTo(const Round& round, std::ostream* out) { *out << nameOf(round); }

// The fixture with an ID3v1 block behind the audio.
std::string originalSong(const char* fixture) {
  TagRecord v1;
  v1.title = "旧的标题";
  v1.artist = "旧的歌手";
  return test::readFixture(fixture) + buildId3v1Block(v1, 12).bytes;
}

using test::namesIn;

bool isTransfer(const std::string& call) {
  return call == "read" || call == "write" || call == "pread" || call == "pread64" || call == "pwrite" ||
         call == "pwrite64";
}

// The errno a call of that kind would most plausibly fail with, besides EIO.
int likelyError(const std::string& call) {
  if (call.starts_with("open")) return EMFILE;
  if (call == "rename") return EXDEV;
  if (call == "flock") return EWOULDBLOCK;
  if (isTransfer(call) || call == "ftruncate" || call == "fsync" || call == "fsetxattr" || call == "mkdir")
    return ENOSPC;
  if (call.ends_with("xattr")) return ENOTSUP;
  return EACCES;
}

class TagWriteFaults : public ::testing::TestWithParam<Round> {
 protected:
  test::TempDir base;
  std::string music = base.file("music/");
  std::string stateHome = base.file("state");
  std::string path = music + "song.mp3";
  std::string secondName = music + "same song.mp3";
  std::string original = originalSong(GetParam().operation->fixture);
  std::string expected;            // the file after the update, as a run without faults leaves it
  std::vector<std::string> calls;  // the calls such a run makes, in order

  void SetUp() override {
    prepare();
    const std::string& option = GetParam().operation->arguments[1];
    const ProgramRun help = runBare({"tags", "--help"}, {}, false);
    ASSERT_EQ(help.exitStatus, 0) << help.err;
    if (help.out.find(option) == std::string::npos) GTEST_SKIP() << "lumo-rename has no " << option << " yet";
    const ProgramRun clean = run({{"LUMO_FAULT_LOG=" + base.file("calls")}});
    ASSERT_EQ(clean.exitStatus, 0) << clean.err;
    expected = test::readFile(path);
    ASSERT_NE(expected, original);
    std::istringstream log(test::readFile(base.file("calls")));
    for (std::string call; std::getline(log, call);) calls.push_back(call);
    ASSERT_GT(calls.size(), 20u);
  }

  bool inPlace() const { return GetParam().route == Route::inPlace; }

  void prepare() {
    std::filesystem::remove_all(music);
    std::filesystem::remove_all(stateHome);
    std::filesystem::create_directories(music);
    test::writeFile(path, original);
    if (inPlace()) {
      ASSERT_EQ(::link(path.c_str(), secondName.c_str()), 0);
    }
  }

  ProgramRun run(std::vector<std::string> environment, bool shimmed = true) {
    std::vector<std::string> arguments = GetParam().operation->arguments;
    arguments.push_back(path);
    return runBare(arguments, std::move(environment), shimmed);
  }

  ProgramRun runBare(const std::vector<std::string>& arguments, std::vector<std::string> environment, bool shimmed) {
    if (shimmed) {
      environment.push_back("LD_PRELOAD=" LUMO_FAULT_SHIM);
      environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
      environment.push_back("LUMO_FAULT_DIR=" + base.path());
    }
    return test::runProgram(arguments, {music, stateHome, std::move(environment)});
  }

  // What every round must end with: the file's names only, the same bytes under each,
  // no saved bytes once --recover has run, and --recover changing nothing more.
  void expectNothingLeft(const std::string& label) {
    const std::set<std::string> names =
        inPlace() ? std::set<std::string>{"song.mp3", "same song.mp3"} : std::set<std::string>{"song.mp3"};
    EXPECT_EQ(namesIn(music), names) << label;
    if (inPlace()) {
      EXPECT_EQ(test::readFile(secondName), test::readFile(path)) << label;
    }
    const std::string before = test::readFile(path);
    const ProgramRun recovered = runBare({"tags", "--recover", path}, {}, false);
    EXPECT_EQ(recovered.exitStatus, 0) << label << recovered.err;
    // Saved bytes that could not be removed after a complete write are recognised as such.
    EXPECT_TRUE(recovered.out == path + "\tnothing to recover\n" ||
                recovered.out == path + "\tcomplete: the new bytes are kept\n")
        << label << recovered.out;
    EXPECT_EQ(test::readFile(path), before) << label;
    // The record of a recorded write stays for its undo; no saved bytes do.
    std::set<std::string> left = namesIn(stateHome + "/lumo-renamer");
    left.erase("last-tag-write.record");
    left.erase("last-tag-write.record.lock");
    EXPECT_TRUE(left.empty()) << label << testing::PrintToString(left);
  }

  static void expectNoSanitizerReport(const ProgramRun& run, const std::string& label) {
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << label << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << label << run.err;
  }
};

TEST_P(TagWriteFaults, AnyCallFailingLeavesTheOldFileOrWritesTheNewOne) {
  for (std::size_t at = 1; at <= calls.size(); ++at) {
    const std::string& call = calls[at - 1];
    struct Fault {
      const char* mode;
      int error;
    };
    std::vector<Fault> faults{{"fail", EIO}, {"fail", likelyError(call)}};
    // Interrupted and short transfers are retried: the update must still succeed.
    if (isTransfer(call)) faults.insert(faults.end(), {{"fail", EINTR}, {"short", 0}});
    for (const Fault& fault : faults) {
      const std::string label =
          "call " + std::to_string(at) + " (" + call + ") " + fault.mode + " " + std::to_string(fault.error) + ": ";
      prepare();
      const ProgramRun faulty =
          run({"LUMO_FAULT_AT=" + std::to_string(at), std::string("LUMO_FAULT_MODE=") + fault.mode,
               "LUMO_FAULT_ERRNO=" + std::to_string(fault.error)});
      expectNoSanitizerReport(faulty, label);
      const std::string now = test::readFile(path);
      if (faulty.exitStatus == 0) {
        EXPECT_EQ(now, expected) << label << "success reported, so every byte must be the new file's";
      } else {
        EXPECT_EQ(faulty.exitStatus, 1) << label << faulty.err;
        EXPECT_EQ(now, original) << label << "failure reported, so the file must be as it was";
        EXPECT_NE(faulty.err.find("lumo-rename: "), std::string::npos) << label << "and the cause said";
      }
      if (fault.error == EINTR || std::string(fault.mode) == "short") {
        EXPECT_EQ(faulty.exitStatus, 0) << label << faulty.err;
      }
      expectNothingLeft(label);
      if (HasFailure()) return;
    }
  }
}

TEST_P(TagWriteFaults, AKillAtAnyCallLeavesTheOldFileOrTheNewOne) {
  for (std::size_t at = 1; at <= calls.size(); ++at) {
    for (const char* mode : {"kill-before", "kill-after"}) {
      const std::string label = "call " + std::to_string(at) + " (" + calls[at - 1] + ") " + mode + ": ";
      prepare();
      const ProgramRun killed = run({"LUMO_FAULT_AT=" + std::to_string(at), std::string("LUMO_FAULT_MODE=") + mode});
      EXPECT_EQ(killed.exitStatus, -1) << label << "the kill came";
      // A file replaced through a new one is never mixed; one written in place is settled
      // by the next run on it.
      if (!inPlace()) {
        const std::string now = test::readFile(path);
        EXPECT_TRUE(now == original || now == expected) << label << "mixed right after the kill";
      }
      const ProgramRun recovered = runBare({"tags", "--recover", path}, {}, false);
      EXPECT_EQ(recovered.exitStatus, 0) << label << recovered.err;
      const std::string settled = test::readFile(path);
      EXPECT_TRUE(settled == original || settled == expected) << label << "mixed after --recover";

      // The next run finishes the update and takes away what the killed one left.
      const ProgramRun again = run({}, false);
      EXPECT_EQ(again.exitStatus, 0) << label << again.err;
      EXPECT_EQ(test::readFile(path), expected) << label;
      expectNothingLeft(label);
      if (HasFailure()) return;
    }
  }
}

std::vector<Round> rounds() {
  std::vector<Round> all;
  for (const Operation& operation : operations)
    for (const Route route : {Route::replaced, Route::inPlace}) all.push_back({&operation, route});
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryUpdate, TagWriteFaults, ::testing::ValuesIn(rounds()), roundName);

}  // namespace
}  // namespace lumo
