#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "system/state_record.h"
#include "tags/tag_bytes.h"
#include "tags/tag_undo.h"
#include "tags/tag_undo_record.h"
#include "tags/tag_update.h"

namespace lumo {
namespace {

TagUndoEntry entry(std::string path, bool written) {
  TagUndoEntry e;
  e.path = std::move(path);
  e.before = {1, 2, 300, 4, 5};
  e.oldStart = std::string("ID3\0\x01", 5);
  e.oldEnd = "TAG";
  e.newStartLength = 10;
  e.newEndLength = 128;
  e.newSize = 430;
  e.newEndsHash = fileEndsHash("a", "b");
  if (written) e.after = WrittenFileState{1, 9, 430, 6, 7};
  return e;
}

TEST(TagUndoRecord, ReadsBackWhatItWroteAndDropsAnEntryCutShort) {
  const std::vector<TagUndoEntry> entries{entry("/m/a.mp3", true), entry("/m/\xC7\xE0.mp3", false)};
  const std::string bytes = tagUndoRecordBytes(entries);
  EXPECT_EQ(parseTagUndoRecord(bytes), (TagUndoRecordContents{entries, 0}));
  // A kill while the second file's old bytes were being saved: that file was not written.
  EXPECT_EQ(parseTagUndoRecord(std::string_view(bytes).substr(0, bytes.size() - 3)),
            (TagUndoRecordContents{{entries[0]}, 0}));
  EXPECT_EQ(parseTagUndoRecord(tagUndoRecordBytes({})), TagUndoRecordContents{});
  EXPECT_FALSE(parseTagUndoRecord("not a record"));
}

// A write that ran to its end says so; a record whose end went, or that goes on past it, is
// of a write cut short.
TEST(TagUndoRecord, AWriteThatRanToItsEndEndsItsRecord) {
  const std::vector<TagUndoEntry> entries{entry("/m/a.mp3", true)};
  const std::string ended = tagUndoRecordBytes(entries, true);
  EXPECT_EQ(parseTagUndoRecord(ended), (TagUndoRecordContents{entries, 0, true}));
  EXPECT_EQ(parseTagUndoRecord(std::string_view(ended).substr(0, ended.size() - 1)),
            (TagUndoRecordContents{entries, 0, false}));
  std::string goesOn = ended;
  appendStateEntry(goesOn, 'N', std::string(8, '\0'));  // file 0 was not written after all
  EXPECT_EQ(parseTagUndoRecord(goesOn), (TagUndoRecordContents{{}, 0, false}));
}

// Every byte of an entry is checked: a flipped bit anywhere in it, its saved bytes
// included, costs that entry and no other, and is counted as damage.
TEST(TagUndoRecord, AnyDamagedByteCostsItsEntryAlone) {
  const std::vector<TagUndoEntry> entries{entry("/m/a.mp3", false), entry("/m/b.mp3", false), entry("/m/c.mp3", false)};
  const std::string bytes = tagUndoRecordBytes(entries);
  const std::size_t entryBytes = (bytes.size() - tagUndoRecordHeaderLength()) / 3;
  for (std::size_t at = tagUndoRecordHeaderLength(); at < bytes.size(); ++at) {
    std::string damaged = bytes;
    damaged[at] ^= 0x10;
    const std::optional<TagUndoRecordContents> read = parseTagUndoRecord(damaged);
    const std::size_t spoiled = (at - tagUndoRecordHeaderLength()) / entryBytes;
    ASSERT_TRUE(read) << at;
    EXPECT_EQ(read->damaged, 1u) << at;
    std::vector<TagUndoEntry> rest = entries;
    rest.erase(rest.begin() + std::ptrdiff_t(spoiled));
    EXPECT_EQ(read->entries, rest) << at;
  }
}

// Lengths that no file has never reach an edit, even in a sound entry: one longer than
// the file, and two whose sum overflows.
TEST(TagUndoRecord, LengthsNoFileHasAreDamage) {
  TagUndoEntry longer = entry("/m/b.mp3", false);
  longer.newStartLength = 1000;
  TagUndoEntry overflowing = entry("/m/c.mp3", false);
  overflowing.newStartLength = std::int64_t(1) << 62;
  overflowing.newEndLength = std::int64_t(1) << 62;
  overflowing.newSize = std::int64_t(1) << 62;
  for (const TagUndoEntry& impossible : {longer, overflowing}) {
    const std::optional<TagUndoRecordContents> read =
        parseTagUndoRecord(tagUndoRecordBytes({entry("/m/a.mp3", true), impossible}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries, std::vector<TagUndoEntry>{entry("/m/a.mp3", true)}) << impossible.path;
    EXPECT_EQ(read->damaged, 1u) << impossible.path;
  }
}

// A kill after the file was written but before its identity reached the record: the
// undo knows the file by its length and the bytes of its ends.
TEST(TagUndoRecord, AWriteWhoseIdentityWasNeverSavedIsStillUndone) {
  test::TempDir dir;
  test::TempDir state;
  const std::string path = dir.file("a.mp3");
  const std::string old = test::readFixture("id3v1-gbk.mp3");
  test::writeFile(path, old);
  const std::string record = tagUndoRecordPath(state.path());
  {
    const TagUndoLock::Attempt lock = TagUndoLock::take(record);
    ASSERT_TRUE(lock.lock);
    std::optional<TagUndoRecorder> recorder = TagUndoRecorder::begin(record, *lock.lock);
    ASSERT_TRUE(recorder);
    TagUpdate update;
    update.id3v2 = TagChange::write;
    update.id3v2Record.title = "New";
    update.id3v1 = TagChange::remove;
    TagUpdateProgress progress;
    progress.beforeWrite = [&](const Mp3File& file, const struct stat& status, const FileEdit& edit) {
      return recorder->saveBefore(path, file, status, edit);
    };
    ASSERT_TRUE(updateTags(path, update, progress).succeeded());
  }
  ASSERT_NE(test::readFile(path), old);
  TagUndoSummary summary = undoTagWrite(record, {}, {}, {});
  EXPECT_EQ(summary.restored, 1u);
  EXPECT_EQ(test::readFile(path), old);
}

}  // namespace
}  // namespace lumo
