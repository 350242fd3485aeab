#include <gtest/gtest.h>

#include <unistd.h>

#include "files/rename_file.h"
#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

FileList listIn(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& renames) {
  FileList list;
  for (const auto& [from, to] : renames) {
    if (!fileExists(dir.file(from))) writeFile(dir.file(from), from);
    appendEntries(list, {from}, dir.path());
    list.entries.back().newName = to;
  }
  return list;
}

TEST(RenameRecord, KeepsEveryNameByteForByteAndEachOutcome) {
  TempDir dir;
  TempDir state;
  const std::string record = state.file("record");
  // Names a line-based file must not take apart: a tab, a line break, "%", GBK bytes.
  FileList list = listIn(dir, {{"tab\there", "line\nbreak"}, {"100%", "\xB8\xE8 %41"}, {"kept", ""}});
  auto writer = RenameRecordWriter::begin(record, list);
  ASSERT_TRUE(writer);
  PassProgress progress;
  progress.entryDone = [&](std::size_t index, bool renamed) { EXPECT_TRUE(writer->recordOutcome(index, renamed)); };
  ASSERT_EQ(renameAll(list, progress).succeeded, 2u);
  EXPECT_TRUE(writer->finish());

  const RenameRecordContents contents = readRenameRecord(record);
  ASSERT_EQ(contents.status, RenameRecordContents::Status::Read);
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

  FileList undo = undoListFromRecord(contents.entries);
  EXPECT_EQ(undoLastRename(undo).succeeded, 2u);
  for (const char* name : {"tab\there", "100%", "kept"}) EXPECT_EQ(readFile(dir.file(name)), name);
}

TEST(RenameRecord, RelativeDirectoriesAreRecordedAbsolute) {
  TempDir dir;
  TempDir state;
  writeFile(dir.file("a"), "a");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  FileList list;
  appendEntries(list, {"a"}, "./");
  const bool begun = RenameRecordWriter::begin(state.file("record"), list).has_value();
  ASSERT_EQ(chdir(previous), 0);
  ASSERT_TRUE(begun);
  const RenameRecordContents contents = readRenameRecord(state.file("record"));
  ASSERT_EQ(contents.entries.size(), 1u);
  const std::string& directory = contents.entries[0].directory;
  EXPECT_TRUE(directory.starts_with('/')) << directory;
  EXPECT_TRUE(directory.ends_with("/./")) << directory;
  EXPECT_EQ(readFile(directory + "a"), "a");
}

// A pass killed after its second rename, before that outcome reached the record: the
// file under the new name is recognised as the one the old name held, and only that.
TEST(RenameRecord, APassCutShortIsUndoneFromThePlanAndTheFilesThemselves) {
  TempDir dir;
  TempDir state;
  const std::string record = state.file("record");
  FileList list = listIn(dir, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
  {
    auto writer = RenameRecordWriter::begin(record, list);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(renameFile(dir.path(), "a", "1"));
    ASSERT_TRUE(writer->recordOutcome(0, true));
    ASSERT_TRUE(renameFile(dir.path(), "b", "2"));
  }                                             // killed here
  writeFile(dir.file("3"), "someone else's");   // entry c never ran; its new name is another file now
  writeFile(record, readFile(record) + "R\t");  // and a line cut short ends the record

  const RenameRecordContents contents = readRenameRecord(record);
  ASSERT_EQ(contents.status, RenameRecordContents::Status::Read);
  FileList undo = undoListFromRecord(contents.entries);
  const PassCounts counts = undoLastRename(undo);
  EXPECT_EQ(counts.succeeded, 2u);
  EXPECT_EQ(counts.failed(), 2u);
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(readFile(dir.file(name)), name);
  EXPECT_EQ(readFile(dir.file("3")), "someone else's");
  EXPECT_FALSE(fileExists(dir.file("1")));
  EXPECT_FALSE(fileExists(dir.file("2")));
}

TEST(RenameRecord, MissingDamagedAndUnwritable) {
  TempDir state;
  EXPECT_EQ(readRenameRecord(state.file("none")).status, RenameRecordContents::Status::Missing);
  struct Case {
    const char* label;
    std::string text;
  };
  const Case damaged[] = {
      {"foreign-file", "hello\n"},
      {"plan-cut-short", "lumo-renamer rename record 1\t2\nP\t1\t2\t/d/\ta\tb\n"},
      {"bad-escape", "lumo-renamer rename record 1\t1\nP\t1\t2\t/d/\ta%4\tb\n"},
  };
  for (const Case& c : damaged) {
    writeFile(state.file("record"), c.text);
    EXPECT_EQ(readRenameRecord(state.file("record")).status, RenameRecordContents::Status::Damaged) << c.label;
  }
  FileList list;
  EXPECT_FALSE(RenameRecordWriter::begin(state.file("no-such-folder/record"), list).has_value());
  EXPECT_TRUE(removeRenameRecord(state.file("record")));
  EXPECT_FALSE(fileExists(state.file("record")));
}

}  // namespace
}  // namespace lumo
