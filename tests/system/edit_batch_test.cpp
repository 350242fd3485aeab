// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/edit_batch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "support/temp_dir.h"
#include "system/cut_short_edits.h"
#include "system/journal_folder.h"
#include "system/journal_repair.h"
#include "system/locked_file.h"

namespace lumo {
namespace {

using test::TempDir;

// A song of sorts: a "tag" of 300 bytes, then "audio" that no edit touches.
std::string song(char tag = 'T') {
  std::string bytes(300, tag);
  for (int i = 0; i < 200000; ++i) bytes += char('a' + i % 23);
  return bytes;
}

std::string applied(const std::string& old, const RegionEdit& edit) {
  std::string out;
  std::int64_t at = 0;
  for (const ByteRegion& region : edit) {
    out.append(old, std::size_t(at), std::size_t(region.offset - at));
    out += region.bytes;
    at = region.offset + region.oldLength;
  }
  return out + old.substr(std::size_t(at));
}

struct Written {
  FileFault fault;
  JournalRoute route = JournalRoute::inPlace;
};

class EditBatchTest : public ::testing::Test {
 protected:
  TempDir dir;
  TempDir state;

  // One batch over the files, each with its edit; the outcome of each.
  std::map<std::string, Written> write(const std::vector<std::pair<std::string, RegionEdit>>& edits,
                                       bool mustStayInPlace = false, const std::string& stateDirectory = "-") {
    std::map<std::string, Written> outcomes;
    EditBatch batch(stateDirectory == "-" ? state.path() : stateDirectory,
                    [&](std::size_t ticket, EditOutcome outcome) {
                      outcomes[edits[ticket].first] = {outcome.fault, outcome.route};
                    });
    for (std::size_t i = 0; i < edits.size(); ++i) {
      LockedFile file = openLocked(dir.file(edits[i].first));
      EXPECT_TRUE(file.fd.isOpen()) << edits[i].first;
      EditRequest request{dir.file(edits[i].first), std::move(file.fd), file.status, edits[i].second, mustStayInPlace};
      EXPECT_TRUE(batch.add(request, i));
    }
    batch.finish();
    return outcomes;
  }

  static ino_t inodeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
  }

  BatchUndo undo() { return undoLastBatch(state.path(), {}, {}); }
};

TEST_F(EditBatchTest, EachEditGoesItsRouteAndTheUndoGivesBackEveryByte) {
  const std::string old = song();
  const std::int64_t length = std::int64_t(old.size());
  struct Case {
    const char* name;
    RegionEdit edit;
    bool mustStayInPlace;
    JournalRoute route;
  };
  const Case cases[] = {
      {"overwrite", {{0, 300, std::string(300, 'N')}}, false, JournalRoute::inPlace},
      {"both-ends", {{0, 300, std::string(300, 'N')}, {length - 10, 10, "0123456789"}}, false, JournalRoute::inPlace},
      {"end-grows", {{length, 0, std::string(128, 'E')}}, false, JournalRoute::inPlace},
      {"end-shrinks", {{length - 128, 128, ""}}, false, JournalRoute::inPlace},
      {"tag-grows", {{0, 300, std::string(5000, 'G')}}, false, JournalRoute::replaced},
      {"tag-goes", {{0, 300, ""}}, false, JournalRoute::replaced},
      {"tag-grows-linked", {{0, 300, std::string(5000, 'G')}}, true, JournalRoute::windowed},
      {"tag-goes-linked", {{0, 300, ""}}, true, JournalRoute::windowed},
      {"both-ends-grow-linked", {{0, 300, std::string(5000, 'G')}, {length, 0, "TAG"}}, true, JournalRoute::windowed},
      // Bytes that move towards the end before the second region and towards the start after it.
      {"both-ways-linked", {{0, 300, std::string(5000, 'G')}, {1000, 9000, ""}}, true, JournalRoute::moved},
  };
  for (const Case& test : cases) {
    test::writeFile(dir.file("a"), old);
    const ino_t inode = inodeOf(dir.file("a"));
    const auto outcomes = write({{"a", test.edit}}, test.mustStayInPlace);
    ASSERT_FALSE(outcomes.at("a").fault.failed()) << test.name;
    EXPECT_EQ(outcomes.at("a").route, test.route) << test.name;
    EXPECT_TRUE(test::readFile(dir.file("a")) == applied(old, test.edit)) << test.name;
    EXPECT_EQ(inodeOf(dir.file("a")) == inode, test.route != JournalRoute::replaced) << test.name;
    const std::vector<std::string> journals = listJournals(state.path());
    ASSERT_EQ(journals.size(), 1u) << test.name << ": the last batch's journal is its undo";

    const BatchUndo undone = undo();
    EXPECT_EQ(undone.restored, 1u) << test.name;
    EXPECT_TRUE(test::readFile(dir.file("a")) == old) << test.name;
    EXPECT_TRUE(listJournals(state.path()).empty()) << test.name << ": nothing left to undo";
  }
}

TEST_F(EditBatchTest, AFileWithTwoNamesStaysOneFile) {
  const std::string old = song();
  test::writeFile(dir.file("a"), old);
  ASSERT_EQ(::link(dir.file("a").c_str(), dir.file("b").c_str()), 0);
  const RegionEdit edit{{0, 300, std::string(900, 'G')}};
  write({{"a", edit}}, true);
  EXPECT_TRUE(test::readFile(dir.file("b")) == applied(old, edit));
  EXPECT_EQ(inodeOf(dir.file("a")), inodeOf(dir.file("b")));
  undo();
  EXPECT_TRUE(test::readFile(dir.file("b")) == old);
}

TEST_F(EditBatchTest, WithoutAStateFolderOnlyAReplacementIsMade) {
  test::writeFile(dir.file("a"), song());
  test::writeFile(dir.file("b"), song());
  const RegionEdit edit{{0, 300, std::string(300, 'N')}};
  const auto replaced = write({{"a", edit}}, false, "");
  EXPECT_FALSE(replaced.at("a").fault.failed());
  EXPECT_EQ(replaced.at("a").route, JournalRoute::replaced);
  const auto refused = write({{"b", edit}}, true, "");
  EXPECT_EQ(refused.at("b").fault.action, FileAction::noSavedBytes);
  EXPECT_TRUE(test::readFile(dir.file("b")) == song());
}

// Another program writes the file after its edit was worked out and before it is written:
// nothing of ours lands on it, whichever the route.
TEST_F(EditBatchTest, AFileChangedWhileTheBatchRunsIsNotWritten) {
  for (const bool replaced : {false, true}) {
    test::writeFile(dir.file("a"), song());
    EditBatch batch(state.path(), [&](std::size_t, EditOutcome outcome) {
      EXPECT_EQ(outcome.fault.action, FileAction::changedMeanwhile) << replaced;
    });
    LockedFile file = openLocked(dir.file("a"));
    ASSERT_TRUE(file.fd.isOpen());
    EditRequest request{
        dir.file("a"), std::move(file.fd), file.status, {{0, 300, std::string(replaced ? 600 : 300, 'N')}}, false};
    ASSERT_TRUE(batch.add(request, 0));
    const std::string theirs = song('X');  // the same length, and a new ctime
    ::usleep(2000);
    // A tagger that writes in place, and one that replaces the file.
    test::writeFile(dir.file("a") + (replaced ? ".theirs" : ""), theirs);
    if (replaced) {
      ASSERT_EQ(::rename((dir.file("a") + ".theirs").c_str(), dir.file("a").c_str()), 0);
    }
    batch.finish();
    EXPECT_TRUE(test::readFile(dir.file("a")) == theirs) << replaced;
  }
}

// A kill in the middle of the writes leaves a file between its old bytes and its new ones;
// the next repair gives it its old bytes back, keeps one that holds all its new bytes, and
// leaves one that another program changed since.
TEST_F(EditBatchTest, TheRepairSettlesEachFileOfABatchCutShort) {
  const std::string old = song();
  const RegionEdit edit{{0, 300, std::string(300, 'N')}, {std::int64_t(old.size()) - 10, 10, "0123456789"}};
  for (const char* name : {"between", "complete", "theirs", "untouched"}) test::writeFile(dir.file(name), old);
  write({{"between", edit}, {"complete", edit}, {"theirs", edit}, {"untouched", edit}});
  // The batch as a kill left it: the journal without its end, each file at a point of it.
  const std::string journal = listJournals(state.path()).front();
  std::string bytes = test::readFile(journal);
  std::string end;
  appendJournalEnd(end);
  ASSERT_TRUE(bytes.ends_with(end));
  test::writeFile(journal, bytes.substr(0, bytes.size() - end.size()));
  std::string between = applied(old, edit);
  between.replace(between.size() - 10, 10, old.substr(old.size() - 10));  // the second region not yet written
  test::writeFile(dir.file("between"), between);
  std::string theirs = applied(old, edit);
  theirs[1000] = '!';  // in the audio: no write of ours goes there
  theirs.replace(theirs.size() - 10, 10, old.substr(old.size() - 10));
  test::writeFile(dir.file("theirs"), theirs);
  test::writeFile(dir.file("untouched"), old);  // each rewritten in place: the inode the journal knows

  std::map<std::string, RepairOutcome> settled;
  repairCutShortBatches(state.path(), [&](const SettledFile& file) { settled[file.path] = file.result.outcome; });
  EXPECT_TRUE(test::readFile(dir.file("between")) == old);
  EXPECT_EQ(settled[dir.file("between")], RepairOutcome::restored);
  EXPECT_TRUE(test::readFile(dir.file("complete")) == applied(old, edit));
  EXPECT_EQ(settled[dir.file("complete")], RepairOutcome::foundComplete);
  EXPECT_TRUE(test::readFile(dir.file("theirs")) == theirs);
  EXPECT_EQ(settled[dir.file("theirs")], RepairOutcome::changedSince);
  EXPECT_TRUE(test::readFile(dir.file("untouched")) == old);
  EXPECT_FALSE(settled.contains(dir.file("untouched")));
  // Settled, the journal has its end, and is the undo of what was kept: every file that
  // is its old self afterwards counts as put back.
  EXPECT_TRUE(CutShortEdits::find(state.path()).empty());
  const BatchUndo undone = undo();
  EXPECT_TRUE(test::readFile(dir.file("complete")) == old);
  EXPECT_TRUE(test::readFile(dir.file("theirs")) == theirs);
  EXPECT_EQ(undone.restored, 3u);
  EXPECT_EQ(undone.changed, 1u) << "theirs, told again";
}

TEST_F(EditBatchTest, AReplacedFileKeepsItsHoles) {
  const std::string path = dir.file("sparse");
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "ID3", 3, 0), 3);
    ASSERT_EQ(::ftruncate(fd, 64 << 20), 0);
    ASSERT_EQ(::pwrite(fd, "end", 3, (64 << 20) - 3), 3);
    ::close(fd);
  }
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  if (before.st_blocks * 512 > (1 << 20)) GTEST_SKIP() << "this file system keeps no holes";
  write({{"sparse", {{0, 3, std::string(5000, 'G')}}}});
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, before.st_size + 4997);
  EXPECT_LT(after.st_blocks * 512, 1 << 20) << "the holes were written out";
}

}  // namespace
}  // namespace lumo
