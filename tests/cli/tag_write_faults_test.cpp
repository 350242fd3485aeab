// SPDX-License-Identifier: GPL-3.0-or-later
// Every point of a tag update, tried: lumo-rename runs with a library preloaded that makes one
// of its file calls fail (or kills it there), once for each call the update makes. Whatever
// happens, the file must be the old one or the new one, never a mix, and nothing may stay
// behind. See fault_shim.cpp.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>

#include "program_run.h"
#include "support/audio_fixtures.h"
#include "support/temp_dir.h"
#include "system/journal_folder.h"
#include "system/unique_fd.h"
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

// The file alone, or with a second name: then it is never replaced, and every write of it
// is made in place.
enum class Names { one, two };

struct Round {
  const Operation* operation;
  Names names;
};

std::string nameOf(const Round& round) {
  return std::string(round.operation->name) + (round.names == Names::one ? "OneName" : "TwoNames");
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

// Whether the state folder holds the journal of a write that did not end, which the next
// run settles.
bool journalLeftOpen(const std::string& stateHome) {
  for (const std::string& journal : listJournals(stateHome + "/lumo-renamer/")) {
    const UniqueFd fd(::open(journal.c_str(), O_RDONLY));
    struct stat status {};
    if (fd.isOpen() && ::fstat(fd.get(), &status) == 0 && !hasEnded(fd.get(), status.st_size)) return true;
  }
  return false;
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

  bool inPlace() const { return GetParam().names == Names::two; }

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
  // nothing in the state folder but journals whose runs are over (the undo of the last
  // write) once --recover has run, and --recover changing nothing more.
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
    for (const std::string& name : namesIn(stateHome + "/lumo-renamer")) {
      const std::string journal = stateHome + "/lumo-renamer/" + name;
      EXPECT_TRUE(name.starts_with("edits-") && name.ends_with(".journal")) << label << name;
      const UniqueFd fd(::open(journal.c_str(), O_RDONLY));
      struct stat status {};
      EXPECT_TRUE(fd.isOpen() && ::fstat(fd.get(), &status) == 0 && hasEnded(fd.get(), status.st_size))
          << label << name << ": a journal left unsettled";
    }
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
      // A file is mixed right after the kill only while a journal says how to settle it.
      const std::string now = test::readFile(path);
      if (now != original && now != expected) {
        EXPECT_TRUE(journalLeftOpen(stateHome)) << label << "mixed right after the kill, and nothing to settle it";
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
    for (const Names names : {Names::one, Names::two}) all.push_back({&operation, names});
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryUpdate, TagWriteFaults, ::testing::ValuesIn(rounds()), roundName);

// The own tag of a file of every other format, written through TagLib, killed after each
// call that changes what is on the disk (a kill after a mere read leaves what a kill after
// the call before it leaves): the file is its old bytes or its new ones, mixed only while a
// journal says how to settle it; --recover settles it, and the next run writes it. A short
// text fits the tag where the format has room; a long one changes the tag's length, which
// moves bytes: through a new file or, for a file with a second name, moved in place.
struct OwnTagRound {
  const test::AudioFixtureFormat* format;
  bool resized;  // the new text changes the tag's length
  Names names;
};

std::string ownRoundName(const ::testing::TestParamInfo<OwnTagRound>& info) {
  std::string name = info.param.format->name;
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name + (info.param.resized ? "Resized" : "Fits") + (info.param.names == Names::one ? "OneName" : "TwoNames");
}

void PrintTo(const OwnTagRound& round, std::ostream* out) {
  *out << round.format->name << (round.resized ? " resized" : " fits")
       << (round.names == Names::one ? "" : ", two names");
}

bool changesTheDisk(const std::string& call) {
  static const std::set<std::string> readsOnly{"read",       "pread",     "pread64",   "readdir",   "readdir64",
                                               "fstat",      "stat",      "lstat",     "statx",     "lseek",
                                               "close",      "realpath",  "getrandom", "fdopendir", "opendir",
                                               "flistxattr", "fgetxattr", "getxattr",  "listxattr"};
  return !readsOnly.contains(call);
}

class OwnTagWriteKilled : public ::testing::TestWithParam<OwnTagRound> {
 protected:
  test::TempDir base;
  std::string music = base.file("music/");
  std::string stateHome = base.file("state");
  std::string made = base.file("made/");
  std::string path;
  std::string secondName;
  std::string original;
  std::string expected;
  std::vector<std::string> calls;

  void SetUp() override {
    const test::AudioFixtureFormat& format = *GetParam().format;
    std::filesystem::create_directories(made);
    const std::string cover = test::writeCoverPicture(made);
    std::vector<std::string> fields{"artist=周杰伦", "title=旧歌名", "album=叶惠美", "track=1"};
    if (format.hasPicture) fields.insert(fields.end(), {"--cover", cover});
    const std::string source = test::makeAudioFixture(made, format, "song", fields);
    ASSERT_FALSE(source.empty());
    if (!GetParam().resized) {
      // Written once by the program, the tag has the room TagLib leaves where the format
      // keeps any (mutagen's padding may be more than TagLib keeps of it).
      ASSERT_EQ(test::runProgram({"tags", "--set", "comment=评", source}, {made, base.file("primed")}).exitStatus, 0);
    }
    original = test::readFile(source);
    path = music + "song." + format.extension;
    secondName = music + "same song." + format.extension;
    prepare();
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const ProgramRun clean = run({"LUMO_FAULT_LOG=" + base.file("calls")});
    ASSERT_EQ(clean.exitStatus, 0) << clean.err;
    expected = test::readFile(path);
    ASSERT_NE(expected, original);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    if (GetParam().names == Names::two) {
      ASSERT_EQ(test::readFile(secondName), expected) << "written in place";
    }
    // The formats that keep room in their tag write a text that fits in place; the others
    // (Ogg pages, ASF objects and APEv2 tags have none) through a new file.
    static const std::set<std::string_view> keepRoom{"flac", "mp4-aac", "mp4-alac", "trueaudio", "aiff", "wav"};
    if (!GetParam().resized) {
      EXPECT_EQ(after.st_ino == before.st_ino, keepRoom.contains(format.name)) << "the route of a text that fits";
    } else {
      // Through a new file, or in place where the tag is at the end (an MP4 file's moov
      // after its audio, as ffmpeg writes it). A FLAC file may even shrink: TagLib keeps
      // less padding than mutagen leaves.
      EXPECT_NE(expected.size(), original.size()) << "the tag's length changes";
    }
    std::istringstream log(test::readFile(base.file("calls")));
    for (std::string call; std::getline(log, call);) calls.push_back(call);
    ASSERT_GT(calls.size(), 20u);
  }

  void prepare() {
    std::filesystem::remove_all(music);
    std::filesystem::remove_all(stateHome);
    std::filesystem::create_directories(music);
    test::writeFile(path, original);
    if (GetParam().names == Names::two) {
      ASSERT_EQ(::link(path.c_str(), secondName.c_str()), 0);
    }
  }

  ProgramRun run(std::vector<std::string> environment, bool shimmed = true) {
    const std::string title = GetParam().resized ? "新的标题" + std::string(3000, 'x') : "新的标题";
    if (shimmed) {
      environment.insert(environment.end(), {"LD_PRELOAD=" LUMO_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                                             "LUMO_FAULT_DIR=" + base.path()});
    }
    return test::runProgram({"tags", "--set", "title=" + title, "--set", "comment=评论", path},
                            {music, stateHome, std::move(environment)});
  }
};

TEST_P(OwnTagWriteKilled, LeavesTheOldFileOrTheNewOne) {
  std::size_t killed = 0;
  for (std::size_t at = 1; at <= calls.size(); ++at) {
    if (!changesTheDisk(calls[at - 1])) continue;
    ++killed;
    const std::string label = "kill after call " + std::to_string(at) + " (" + calls[at - 1] + "): ";
    prepare();
    const ProgramRun cut = run({"LUMO_FAULT_AT=" + std::to_string(at), "LUMO_FAULT_MODE=kill-after"});
    EXPECT_EQ(cut.exitStatus, -1) << label << "the kill came";
    const std::string now = test::readFile(path);
    if (now != original && now != expected) {
      EXPECT_TRUE(journalLeftOpen(stateHome)) << label << "mixed right after the kill, and nothing to settle it";
    }
    const ProgramRun recovered = test::runProgram({"tags", "--recover", path}, {music, stateHome});
    EXPECT_EQ(recovered.exitStatus, 0) << label << recovered.err;
    const std::string settled = test::readFile(path);
    EXPECT_TRUE(settled == original || settled == expected) << label << "mixed after --recover";
    const ProgramRun again = run({}, false);
    EXPECT_EQ(again.exitStatus, 0) << label << again.err;
    EXPECT_EQ(test::readFile(path), expected) << label;
    std::set<std::string> names{path.substr(music.size())};
    if (GetParam().names == Names::two) names.insert(secondName.substr(music.size()));
    EXPECT_EQ(namesIn(music), names) << label << "nothing left beside";
    if (GetParam().names == Names::two) {
      EXPECT_EQ(test::readFile(secondName), expected) << label;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(killed, 10u);
}

std::vector<OwnTagRound> ownTagRounds() {
  std::vector<OwnTagRound> all;
  for (const test::AudioFixtureFormat& format : test::audioFixtureFormats()) {
    // TagLib's Ogg FLAC writer leaves files its reader refuses: nothing is written to them.
    if (std::string_view(format.name) == "ogg-flac") continue;
    all.push_back({&format, false, Names::one});
    all.push_back({&format, true, Names::one});
    all.push_back({&format, true, Names::two});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, OwnTagWriteKilled, ::testing::ValuesIn(ownTagRounds()), ownRoundName);

// A write of both tags of a file with two names, killed at each call, then a pass that names
// the file from its tags: the name it gets is that of the tag the file holds once settled,
// never that of a tag half written and later put back.
TEST(TagWriteKilled, ANamingPassNamesTheFileAfterTheTagItKeeps) {
  test::TempDir base;
  const std::string music = base.file("music/");
  const std::string stateHome = base.file("state");
  const test::ProgramPlace plain{music, stateHome, {}};
  std::filesystem::create_directories(music);
  const std::string seed = music + "song.mp3";
  test::writeFile(seed, test::readFixture("apic-uslt.mp3"));
  ASSERT_EQ(
      test::runProgram({"tags", "--set-v1", "title=OLDTITLE", "--set-v2", "title=OLDTITLE", seed}, plain).exitStatus,
      0);
  const std::string original = test::readFile(seed);
  const std::vector<std::string> write = {"tags", "--set-v1", "title=NEWTITLE", "--set-v2", "title=NEWTITLE"};
  const auto prepare = [&] {
    std::filesystem::remove_all(music);
    std::filesystem::remove_all(stateHome);
    std::filesystem::create_directories(music);
    test::writeFile(music + "song.mp3", original);
    ASSERT_EQ(::link((music + "song.mp3").c_str(), (music + "same song.mp3").c_str()), 0);
  };
  prepare();
  std::vector<std::string> arguments = write;
  arguments.push_back(music + "song.mp3");
  const test::ProgramPlace logged{music,
                                  stateHome,
                                  {"LD_PRELOAD=" LUMO_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                                   "LUMO_FAULT_DIR=" + base.path(), "LUMO_FAULT_LOG=" + base.file("calls")}};
  ASSERT_EQ(test::runProgram(arguments, logged).exitStatus, 0);
  const std::string expected = test::readFile(music + "song.mp3");
  std::istringstream log(test::readFile(base.file("calls")));
  std::size_t calls = 0;
  for (std::string call; std::getline(log, call);) ++calls;
  ASSERT_GT(calls, 20u);

  for (std::size_t at = 1; at <= calls; ++at) {
    prepare();
    const std::string label = "kill after call " + std::to_string(at) + ": ";
    const test::ProgramPlace killing{
        music,
        stateHome,
        {"LD_PRELOAD=" LUMO_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0", "LUMO_FAULT_DIR=" + base.path(),
         "LUMO_FAULT_AT=" + std::to_string(at), "LUMO_FAULT_MODE=kill-after"}};
    EXPECT_EQ(test::runProgram(arguments, killing).exitStatus, -1) << label;
    const test::ProgramRun named =
        test::runProgram({"--mode", "mp3", "--pattern", "#2", "--rename", music + "song.mp3"}, plain);
    EXPECT_EQ(named.exitStatus, 0) << label << named.err;
    std::set<std::string> names = namesIn(music);
    names.erase("same song.mp3");
    ASSERT_EQ(names.size(), 1u) << label;
    const std::string name = *names.begin();
    const std::string now = test::readFile(music + name);
    EXPECT_TRUE((name == "OLDTITLE.mp3" && now == original) || (name == "NEWTITLE.mp3" && now == expected))
        << label << "named " << name << " over "
        << (now == original   ? "the old file"
            : now == expected ? "the new one"
                              : "a mix");
    // Nothing the naming pass read is undone later.
    EXPECT_EQ(test::runProgram({"tags", "--recover", music + name}, plain).exitStatus, 0) << label;
    EXPECT_EQ(test::readFile(music + name), now) << label;
    if (HasFailure()) return;
  }
}

// One batch over three files that take the three ways a write goes: a tag that fits its old
// room (in place), the same with a second name, and a tag that must grow (through a new
// file). At every call a failure or a kill; afterwards each file is its old bytes or its new
// ones once the next run has settled the batch, a file told written holds its new bytes and
// any other its old ones, and the run after that finishes the write.
class BatchFaults : public ::testing::TestWithParam<const char*> {
 protected:
  test::TempDir base;
  std::string music = base.file("music/");
  std::string stateHome = base.file("state");
  const char* names[3] = {"fits.mp3", "linked.mp3", "grows.mp3"};
  std::map<std::string, std::string> original;
  std::map<std::string, std::string> expected;
  // A title long enough to grow a tag without room to spare.
  std::vector<std::string> arguments{"tags", "--set-v2", "title=新的标题" + std::string(400, 'x'), "--set-v1",
                                     "title=新的标题"};
  std::size_t calls = 0;

  test::ProgramPlace place(std::vector<std::string> environment = {}) const {
    environment.insert(environment.end(), {"LD_PRELOAD=" LUMO_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                                           "LUMO_FAULT_DIR=" + base.path()});
    return {music, stateHome, std::move(environment)};
  }

  void SetUp() override {
    // A tag with room to spare: written once with a long comment, which leaves padding.
    std::filesystem::create_directories(music);
    const std::string roomy = music + "roomy.mp3";
    test::writeFile(roomy, originalSong("apic-uslt.mp3"));
    ASSERT_EQ(test::runProgram({"tags", "--set-v2", "comment=" + std::string(1500, 'c'), roomy}, {music, stateHome})
                  .exitStatus,
              0);
    ASSERT_EQ(test::runProgram({"tags", "--set-v2", "comment=", roomy}, {music, stateHome}).exitStatus, 0);
    original[names[0]] = original[names[1]] = test::readFile(roomy);
    original[names[2]] = originalSong("apic-uslt.mp3");
    prepare();
    std::vector<std::string> all = arguments;
    for (const char* name : names) all.push_back(music + name);
    const ProgramRun clean = test::runProgram(all, place({"LUMO_FAULT_LOG=" + base.file("calls")}));
    ASSERT_EQ(clean.exitStatus, 0) << clean.err;
    for (const char* name : names) expected[name] = test::readFile(music + name);
    EXPECT_EQ(expected[names[0]].size(), original[names[0]].size()) << "fits: in place";
    EXPECT_NE(expected[names[2]].size(), original[names[2]].size()) << "grows: a new file";
    std::istringstream log(test::readFile(base.file("calls")));
    for (std::string call; std::getline(log, call);) ++calls;
    ASSERT_GT(calls, 30u);
  }

  void prepare() {
    std::filesystem::remove_all(music);
    std::filesystem::remove_all(stateHome);
    std::filesystem::create_directories(music);
    for (const char* name : names) test::writeFile(music + name, original[name]);
    ASSERT_EQ(::link((music + names[1]).c_str(), (music + "linked too.mp3").c_str()), 0);
  }

  ProgramRun runFaulty(std::size_t at, const std::string& mode, int error) {
    std::vector<std::string> all = arguments;
    for (const char* name : names) all.push_back(music + name);
    return test::runProgram(all, place({"LUMO_FAULT_AT=" + std::to_string(at), "LUMO_FAULT_MODE=" + mode,
                                        "LUMO_FAULT_ERRNO=" + std::to_string(error)}));
  }
};

TEST_P(BatchFaults, EachFileIsOldOrNewAfterTheRepair) {
  const std::string mode = GetParam();
  for (std::size_t at = 1; at <= calls; ++at) {
    const std::string label = "call " + std::to_string(at) + " " + mode + ": ";
    prepare();
    const ProgramRun faulty = runFaulty(at, mode, EIO);
    if (mode == "fail") {
      // What the run told is what it did: a file told written is new, any other is old.
      for (const char* name : names) {
        const bool told = faulty.out.find(music + name + "\tID3v2 written") != std::string::npos;
        EXPECT_TRUE(test::readFile(music + name) == (told ? expected[name] : original[name]))
            << label << name << (told ? " told written" : " not told written");
      }
      EXPECT_TRUE(faulty.exitStatus == 0 || (faulty.exitStatus == 1 && faulty.err.find("lumo-rename: ") == 0))
          << label << faulty.err;
    }
    const ProgramRun recovered = test::runProgram({"tags", "--recover", music + names[0]}, {music, stateHome});
    EXPECT_EQ(recovered.exitStatus, 0) << label << recovered.err;
    for (const char* name : names) {
      const std::string now = test::readFile(music + name);
      EXPECT_TRUE(now == original[name] || now == expected[name]) << label << name << " mixed after the repair";
    }
    EXPECT_TRUE(test::readFile(music + "linked too.mp3") == test::readFile(music + names[1])) << label;
    const ProgramRun again = test::runProgram({arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                                               music + names[0], music + names[1], music + names[2]},
                                              {music, stateHome});
    EXPECT_EQ(again.exitStatus, 0) << label << again.err;
    for (const char* name : names) EXPECT_TRUE(test::readFile(music + name) == expected[name]) << label << name;
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(FailOrKill, BatchFaults, ::testing::Values("fail", "kill-before", "kill-after"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// A file with two names whose tag grows, larger than the window its bytes move in: it is
// rewritten in place a window at a time, and the state folder holds a window of it, never
// its tail. A failure or a kill at any call leaves it old or new once settled, byte for byte,
// and the undo gives back every old byte.
class WindowedMoveFaults : public ::testing::TestWithParam<const char*> {
 protected:
  test::TempDir base;
  std::string music = base.file("music/");
  std::string stateHome = base.file("state");
  std::string path = music + "song.mp3";
  std::string original;
  std::string expected;
  std::vector<std::string> arguments{"tags", "--set-v2", "title=新的标题" + std::string(3000, 'x'), path};
  std::vector<std::string> calls;

  test::ProgramPlace place(std::vector<std::string> environment = {}) const {
    environment.insert(environment.end(), {"LD_PRELOAD=" LUMO_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                                           "LUMO_FAULT_DIR=" + base.path()});
    return {music, stateHome, std::move(environment)};
  }

  std::int64_t stateBytes() const {
    std::int64_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(stateHome + "/lumo-renamer"))
      if (entry.is_regular_file()) total += std::int64_t(entry.file_size());
    return total;
  }

  void SetUp() override {
    // Audio of two windows and a half, of bytes that never repeat in step with a window.
    const std::string song = originalSong("apic-uslt.mp3");
    std::string audio((std::size_t(5) << 21) + 4321, '\0');
    std::uint32_t state = 12345;
    for (char& byte : audio) {
      state = state * 1103515245u + 12345u;
      byte = char(state >> 24);
    }
    original = song.substr(0, song.size() - 128) + audio + song.substr(song.size() - 128);
    prepare();
    const ProgramRun clean = test::runProgram(arguments, place({"LUMO_FAULT_LOG=" + base.file("calls")}));
    ASSERT_EQ(clean.exitStatus, 0) << clean.err;
    expected = test::readFile(path);
    ASSERT_GT(expected.size(), original.size()) << "the tag grows";
    EXPECT_LT(stateBytes(), std::int64_t(1) << 20) << "the journal holds the tags, not the audio";
    std::istringstream log(test::readFile(base.file("calls")));
    for (std::string call; std::getline(log, call);) calls.push_back(call);
    ASSERT_GT(calls.size(), 20u);
  }

  void prepare() {
    std::filesystem::remove_all(music);
    std::filesystem::remove_all(stateHome);
    std::filesystem::create_directories(music);
    test::writeFile(path, original);
    ASSERT_EQ(::link(path.c_str(), (music + "same song.mp3").c_str()), 0);
  }
};

TEST_P(WindowedMoveFaults, EveryCallLeavesTheOldFileOrTheNewOne) {
  const std::string mode = GetParam();
  const test::ProgramPlace plain{music, stateHome, {}};
  for (std::size_t at = 1; at <= calls.size(); ++at) {
    const std::string label = "call " + std::to_string(at) + " (" + calls[at - 1] + ") " + mode + ": ";
    prepare();
    const ProgramRun faulty = test::runProgram(
        arguments, place({"LUMO_FAULT_AT=" + std::to_string(at), "LUMO_FAULT_MODE=" + mode, "LUMO_FAULT_ERRNO=5"}));
    if (mode == "fail") {
      const std::string now = test::readFile(path);
      EXPECT_TRUE(faulty.exitStatus == 0 ? now == expected : now == original)
          << label << "exit " << faulty.exitStatus << ", the file "
          << (now == original   ? "old"
              : now == expected ? "new"
                                : "mixed");
    }
    const ProgramRun recovered = test::runProgram({"tags", "--recover", path}, plain);
    EXPECT_EQ(recovered.exitStatus, 0) << label << recovered.err;
    const std::string settled = test::readFile(path);
    EXPECT_TRUE(settled == original || settled == expected) << label << "mixed after the repair";
    EXPECT_EQ(namesIn(music), (std::set<std::string>{"song.mp3", "same song.mp3"})) << label;
    if (settled == expected) {
      // The undo moves the bytes back the same way.
      const ProgramRun undone = test::runProgram({"tags", "--undo"}, plain);
      EXPECT_EQ(undone.exitStatus, 0) << label << undone.out << undone.err;
      EXPECT_TRUE(test::readFile(path) == original) << label << "the undo gives back every old byte";
    }
    for (const std::string& name : namesIn(stateHome + "/lumo-renamer"))
      EXPECT_EQ(name.find(".move-"), std::string::npos) << label << name << " left behind";
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(FailOrKill, WindowedMoveFaults, ::testing::Values("fail", "kill-before", "kill-after"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace lumo
