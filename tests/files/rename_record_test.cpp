// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "files/rename_file.h"
#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "files/rename_undo.h"
#include "rename_cases.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

class RenameRecord : public testing::Test {
 protected:
  FileList listOf(const std::vector<test::Rename>& renames) const { return test::listOf(dir, renames); }
  std::string record() const { return state.file("record"); }
  // The record's lines, with a checksum that holds.
  static std::string lines(const std::vector<std::string>& bodies) {
    std::string text;
    for (const std::string& body : bodies) appendRecordLine(text, body);
    return text;
  }
  RecordedRename planned(const std::string& from, const std::string& to) const {
    struct stat info {};
    lstat(dir.file(from).c_str(), &info);
    return {true, dir.path(), from, to, info.st_dev, info.st_ino, RecordedOutcome::Unknown};
  }

  TempDir dir;
  TempDir state;
};

TEST_F(RenameRecord, KeepsEveryNameByteForByteAndEachOutcome) {
  // Names a line-based file must not take apart: a tab, a line break, "%", GBK bytes.
  FileList list = listOf({{"tab\there", "line\nbreak"}, {"100%", "\xB8\xE8 %41"}, {"kept", ""}});
  const PassResult pass = renameAll(list, RenameOrder::Auto, record());
  ASSERT_EQ(pass.counts.succeeded, 2u);

  const RenameRecordContents contents = readRenameRecord(record());
  ASSERT_EQ(contents.status, RenameRecordContents::Status::Read);
  EXPECT_EQ(contents.passId, list.recordedPassId);
  EXPECT_EQ(contents.order, RenameOrder::Auto);
  EXPECT_TRUE(contents.finished);
  EXPECT_TRUE(contents.damagedLines.empty());
  ASSERT_EQ(contents.entries.size(), 3u);
  const RecordedRename& first = contents.entries[0];
  EXPECT_EQ(first.directory, dir.path());
  EXPECT_EQ(first.oldName, "tab\there");
  EXPECT_EQ(first.newName, "line\nbreak");
  EXPECT_NE(first.inode, 0u);
  EXPECT_EQ(first.outcome, RecordedOutcome::Renamed);
  EXPECT_EQ(contents.entries[1].oldName, "100%");
  EXPECT_EQ(contents.entries[1].newName, "\xB8\xE8 %41");
  EXPECT_EQ(contents.entries[2].newName, "");
  EXPECT_EQ(contents.entries[2].outcome, RecordedOutcome::Failed);

  const UndoResult undo = undoRecordedPass(record());
  EXPECT_EQ(undo.counts.succeeded, 2u);
  EXPECT_EQ(undo.counts.failed(), 1u) << "the entry that failed in the pass fails its undo";
  for (const char* name : {"tab\there", "100%", "kept"}) EXPECT_EQ(readFile(dir.file(name)), name);
}

TEST_F(RenameRecord, RelativeDirectoriesAreRecordedAbsolute) {
  writeFile(dir.file("a"), "a");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  FileList list;
  appendEntries(list, {"a"}, "./");
  list.entries[0].newName = "b";
  const PassResult pass = renameAll(list, RenameOrder::List, record());
  ASSERT_EQ(chdir(previous), 0);
  ASSERT_EQ(pass.counts.succeeded, 1u);
  const RenameRecordContents contents = readRenameRecord(record());
  ASSERT_EQ(contents.entries.size(), 1u);
  const std::string& directory = contents.entries[0].directory;
  EXPECT_TRUE(directory.starts_with('/')) << directory;
  EXPECT_EQ(readFile(directory + "b"), "a");
  EXPECT_EQ(undoRecordedPass(record()).counts.succeeded, 1u) << "from another working directory";
  EXPECT_EQ(readFile(dir.file("a")), "a");
}

// A pass killed after its second rename, before its outcomes reached the record, and
// one killed inside a cycle with a file under its temporary name: undo finds each file
// that moved by its identity, wherever the pass may have put it, and only those. An
// entry the pass never reached is not counted.
TEST_F(RenameRecord, APassCutShortIsUndoneFromThePlanAndTheFilesThemselves) {
  FileList list = listOf({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"x", "y"}, {"y", "x"}});
  std::vector<RenameRequest> requests;
  for (std::size_t i = 0; i < list.count(); ++i)
    requests.push_back({dir.path(), list.entries[i].oldName, list.entries[i].newName, i});
  const RenamePlan plan = planRenames(requests, RenameOrder::Auto, true);
  const std::uint64_t passId = 77;
  {
    const RenameRecordLock::Attempt lock = RenameRecordLock::take(record());
    ASSERT_TRUE(lock.lock);
    auto writer = RenameRecordWriter::begin(record(), *lock.lock, passId, RenameOrder::Auto, list, plan);
    ASSERT_TRUE(writer);
    ASSERT_EQ(rename(dir.file("a").c_str(), dir.file("1").c_str()), 0);
    ASSERT_EQ(rename(dir.file("b").c_str(), dir.file("2").c_str()), 0);
    // The swap of x and y, cut off after its first step.
    const std::string temporary = TemporaryName{temporaryPrefix(passId), 4}.text();
    ASSERT_EQ(rename(dir.file("x").c_str(), dir.file(temporary).c_str()), 0);
  }                                                    // killed here
  writeFile(dir.file("3"), "someone else's");          // entry c never ran; its new name is another file now
  writeFile(record(), readFile(record()) + "R\t0\t");  // and a line cut short ends the record

  const RenameRecordContents contents = readRenameRecord(record());
  ASSERT_EQ(contents.status, RenameRecordContents::Status::Read);
  EXPECT_FALSE(contents.finished);
  EXPECT_TRUE(contents.damagedLines.empty()) << "a line cut short is no damage";
  const UndoResult undo = undoRecordedPass(record());
  EXPECT_EQ(undo.counts.total, 3u) << "c, d and y were never reached";
  EXPECT_EQ(undo.counts.succeeded, 3u);
  for (const char* name : {"a", "b", "c", "d", "x", "y"}) EXPECT_EQ(readFile(dir.file(name)), name);
  EXPECT_EQ(readFile(dir.file("3")), "someone else's");
  for (const char* name : {"1", "2"}) EXPECT_FALSE(fileExists(dir.file(name))) << name;
}

// Undo takes away a second name of a file only where the pass made it: a move by hard link
// cut short between its link and its unlink. A name the user linked to the file stays, also
// when the pass could not take it.
TEST_F(RenameRecord, UndoRemovesOnlyTheLinkACutShortMoveMade) {
  FileList list = listOf({{"a", "b"}, {"c", "1"}});
  ASSERT_EQ(link(dir.file("a").c_str(), dir.file("b").c_str()), 0);  // the user's own second name
  const PassResult pass = renameAll(list, RenameOrder::List, record());
  ASSERT_EQ(pass.counts.succeeded, 1u) << "b is taken, so a stays";
  EXPECT_EQ(undoRecordedPass(record()).counts.succeeded, 1u);
  EXPECT_EQ(readFile(dir.file("b")), "a") << "the user's link is kept";
  EXPECT_EQ(readFile(dir.file("c")), "c");

  // The same file cut short inside a move by hard link: under its old and its new name.
  FileList cut = listOf({{"c", "2"}});
  std::vector<RenameRequest> requests{{dir.path(), "c", "2", 0}};
  const RenamePlan plan = planRenames(requests, RenameOrder::List, true);
  {
    const RenameRecordLock::Attempt lock = RenameRecordLock::take(record());
    ASSERT_TRUE(lock.lock);
    auto writer = RenameRecordWriter::begin(record(), *lock.lock, 78, RenameOrder::List, cut, plan);
    ASSERT_TRUE(writer);
    ASSERT_EQ(link(dir.file("c").c_str(), dir.file("2").c_str()), 0);
  }  // killed here
  undoRecordedPass(record());
  EXPECT_FALSE(fileExists(dir.file("2")));
  EXPECT_EQ(readFile(dir.file("c")), "c");
}

// The user's second name of a file, which the pass could not take, stays also when the pass
// was cut short before its outcomes reached the record: the record says a file that stays
// held that name when the pass began. And what a kill left under the names a pass claims
// goes: a placeholder under a free new name, an empty file under the temporary name; but
// not a file of the user's that held a new name before the pass, empty or not.
TEST_F(RenameRecord, UndoTakesAwayWhatAKillLeftAndNothingOfTheUsers) {
  FileList list = listOf({{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}});
  ASSERT_EQ(link(dir.file("a").c_str(), dir.file("b").c_str()), 0);
  writeFile(dir.file("h"), "");  // the user's empty file, which g cannot take
  std::vector<RenameRequest> requests;
  for (std::size_t i = 0; i < list.count(); ++i)
    requests.push_back({dir.path(), list.entries[i].oldName, list.entries[i].newName, i});
  const RenamePlan plan = planRenames(requests, RenameOrder::List, true);
  const std::uint64_t passId = 79;
  {
    const RenameRecordLock::Attempt lock = RenameRecordLock::take(record());
    ASSERT_TRUE(lock.lock);
    auto writer = RenameRecordWriter::begin(record(), *lock.lock, passId, RenameOrder::List, list, plan);
    ASSERT_TRUE(writer);
    writeFile(dir.file("d"), std::string(placeholderText));  // c's claim of d, cut off before its rename
    writeFile(dir.file(TemporaryName{temporaryPrefix(passId), 2}.text()), "");  // a claim cut off sooner
  }                                                                             // killed here
  undoRecordedPass(record());
  EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"a", "b", "c", "e", "g", "h"}));
  struct stat a {};
  struct stat b {};
  ASSERT_EQ(stat(dir.file("a").c_str(), &a), 0);
  ASSERT_EQ(stat(dir.file("b").c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino) << "both names of the user's file are kept";
}

// A record that is damaged or was edited never moves a file whose identity it does not
// hold, never moves one out of its directory, and says which lines it skipped.
TEST_F(RenameRecord, DamagedAndEditedLinesAreSkippedAndReported) {
  writeFile(dir.file("renamed"), "a");        // the pass renamed a to renamed
  writeFile(dir.file("replaced"), "theirs");  // b was renamed, and another file took its place since
  writeFile(dir.file("digits"), "c");
  const RecordedRename a = planned("renamed", "renamed");
  RecordedRename aEntry = a;
  aEntry.oldName = "a";
  RecordedRename bEntry = planned("replaced", "replaced");
  bEntry.oldName = "b";
  bEntry.inode += 1000;  // the identity of the file b was
  RecordedRename cEntry = planned("digits", "digits");
  cEntry.oldName = "c";
  RecordedRename outside = planned("digits", "digits");
  outside.oldName = "../escaped";
  RecordedRename relative = aEntry;
  relative.directory = "relative/";

  std::string text = lines({recordHeaderBody(5, RenameOrder::List, 5), planLineBody(0, aEntry), planLineBody(1, bEntry),
                            planLineBody(2, cEntry), planLineBody(3, outside), planLineBody(4, relative),
                            outcomeLineBody(0, true), outcomeLineBody(1, true), outcomeLineBody(2, true)});
  // One changed digit in c's line: its inode.
  const std::string cLine = lines({planLineBody(2, cEntry)});
  const std::size_t at = text.find(cLine) + cLine.find(std::to_string(cEntry.inode));
  text[at] = text[at] == '9' ? '8' : static_cast<char>(text[at] + 1);
  writeFile(record(), text);

  const UndoResult undo = undoRecordedPass(record());
  ASSERT_EQ(undo.status, UndoResult::Status::Done);
  EXPECT_EQ(undo.damagedLines, (std::vector<std::size_t>{4, 5, 6, 9}));
  ASSERT_EQ(undo.entries.size(), 5u);
  EXPECT_FALSE(undo.entries[0].failure.failed());
  EXPECT_EQ(undo.entries[1].failure.cause, FailureCause::FileReplaced);
  for (const std::size_t e : {2u, 3u, 4u}) EXPECT_EQ(undo.entries[e].failure.cause, FailureCause::DamagedRecord) << e;
  EXPECT_EQ(readFile(dir.file("a")), "a");
  EXPECT_EQ(readFile(dir.file("replaced")), "theirs");
  EXPECT_EQ(readFile(dir.file("digits")), "c");
  EXPECT_FALSE(fileExists(dir.file("c")));
  EXPECT_FALSE(fileExists(dir.path() + "../escaped"));
  EXPECT_TRUE(fileExists(record())) << "a damaged record is kept for the user";
}

// ext4 gives the number of a deleted file to the next new one, and a FUSE file system may
// number its files anew: a file with the recorded number whose origin is not the recorded
// one is another file, and undo leaves it where it is. A line of an older record, which
// keeps no origin, is undone by the number alone.
TEST_F(RenameRecord, UndoLeavesALaterFileWithTheRenamedFilesNumber) {
  FileList list = listOf({{"a0", "new0"}, {"a1", "new1"}, {"a2", "new2"}, {"a3", "new3"}});
  ASSERT_EQ(renameAll(list, RenameOrder::List, record()).counts.succeeded, 4u);
  const RenameRecordContents pass = readRenameRecord(record());
  ASSERT_EQ(pass.entries.size(), 4u);
  std::vector<RecordedRename> entries = pass.entries;
  for (const RecordedRename& entry : entries) ASSERT_TRUE(entry.origin.known()) << entry.oldName;

  // 1: born a nanosecond apart (or, where no birth time is kept, a byte longer); 2: as on a
  // file system without birth times, changed a nanosecond apart.
  if (entries[1].origin.birth >= 0)
    --entries[1].origin.birth;
  else
    ++entries[1].origin.size;
  entries[2].origin.birth = -1;
  --entries[2].origin.mtime;
  const RecordedRename& old = entries[3];
  std::vector<std::string> bodies{recordHeaderBody(pass.passId, RenameOrder::List, 4)};
  for (std::size_t e = 0; e < 3; ++e) bodies.push_back(planLineBody(e, entries[e]));
  bodies.push_back("P\t3\t" + std::to_string(old.device) + "\t" + std::to_string(old.inode) + "\t" + dir.path() +
                   "\ta3\tnew3");
  for (std::size_t e = 0; e < 4; ++e) bodies.push_back(outcomeLineBody(e, true));
  bodies.emplace_back(endLineBody);
  writeFile(record(), lines(bodies));
  ASSERT_EQ(readRenameRecord(record()).entries[3].origin, FileOrigin{}) << "the older line is read as it was";

  const UndoResult undo = undoRecordedPass(record());
  ASSERT_EQ(undo.status, UndoResult::Status::Done);
  ASSERT_EQ(undo.entries.size(), 4u);
  EXPECT_EQ(undo.counts.succeeded, 2u);
  for (const std::size_t e : {0u, 3u}) {
    EXPECT_FALSE(undo.entries[e].failure.failed()) << e;
    EXPECT_EQ(readFile(dir.file("a" + std::to_string(e))), "a" + std::to_string(e));
  }
  for (const std::size_t e : {1u, 2u}) {
    const std::string n = std::to_string(e);
    EXPECT_EQ(undo.entries[e].failure.cause, FailureCause::FileReplaced) << e;
    EXPECT_EQ(failureText(undo.entries[e].failure), "文件已被替换");
    EXPECT_EQ(readFile(dir.file("new" + n)), "a" + n) << "the other file keeps its name";
    EXPECT_FALSE(fileExists(dir.file("a" + n)));
  }
}

// A record cut inside its entries since (they all reach the disk before a file is renamed):
// the whole entries before the cut are undone, and the cut is reported as damage.
TEST_F(RenameRecord, ARecordCutInsideItsEntriesUndoesTheWholeOnes) {
  writeFile(dir.file("new-a"), "a");
  writeFile(dir.file("new-b"), "b");
  RecordedRename aEntry = planned("new-a", "new-a");
  aEntry.oldName = "a";
  RecordedRename bEntry = planned("new-b", "new-b");
  bEntry.oldName = "b";
  const std::string whole =
      lines({recordHeaderBody(5, RenameOrder::List, 3), planLineBody(0, aEntry), planLineBody(1, bEntry)});
  writeFile(record(), whole.substr(0, whole.size() - 10));  // b's line cut, and c's gone

  const UndoResult undo = undoRecordedPass(record());
  ASSERT_EQ(undo.status, UndoResult::Status::Done);
  EXPECT_EQ(undo.damagedLines, (std::vector<std::size_t>{3}));
  EXPECT_EQ(readFile(dir.file("a")), "a");
  EXPECT_EQ(readFile(dir.file("new-b")), "b") << "b's line is cut: b stays where it is";
  EXPECT_TRUE(fileExists(record())) << "a damaged record is kept for the user";
}

// What cannot be read as a record is refused before anything moves, at once.
TEST_F(RenameRecord, WhatIsNoRecordIsRefused) {
  struct Case {
    const char* label;
    std::string text;
    RenameRecordContents::Status status;
  };
  const Case cases[] = {
      {"foreign-file", "hello\n", RenameRecordContents::Status::Damaged},
      {"older-format", "lumo-renamer rename record 1\t1\nP\t1\t2\t/d/\ta\tb\n", RenameRecordContents::Status::Damaged},
      {"header-digit-changed",
       [] {
         std::string text = lines({recordHeaderBody(5, RenameOrder::List, 0)});
         text[text.find("\t0\t") + 1] = '1';
         return text;
       }(),
       RenameRecordContents::Status::Damaged},
      {"count-beyond-the-file", lines({recordHeaderBody(5, RenameOrder::List, 1000000000)}),
       RenameRecordContents::Status::Damaged},
      {"count-beyond-any-number", lines({recordHeaderBody(5, RenameOrder::List, 9) + "9999999999999999999999"}),
       RenameRecordContents::Status::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    writeFile(record(), c.text);
    EXPECT_EQ(readRenameRecord(record()).status, c.status);
  }
  EXPECT_EQ(readRenameRecord(state.file("none")).status, RenameRecordContents::Status::Missing);

  // A FIFO would block a reader that waits for a writer; /dev/zero would never end.
  ASSERT_EQ(mkfifo(state.file("fifo").c_str(), 0600), 0);
  EXPECT_EQ(readRenameRecord(state.file("fifo")).status, RenameRecordContents::Status::Unreadable);
  ASSERT_EQ(symlink("/dev/zero", state.file("zero").c_str()), 0);
  EXPECT_EQ(readRenameRecord(state.file("zero")).status, RenameRecordContents::Status::Unreadable);
  EXPECT_EQ(undoRecordedPass(state.file("zero")).status, UndoResult::Status::Unreadable);
}

}  // namespace
}  // namespace lumo
