#include <gtest/gtest.h>

#include "support/temp_dir.h"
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

TEST(TagUndoRecord, ReadsBackWhatItWroteAndDropsAChunkCutShort) {
  const std::vector<TagUndoEntry> entries{entry("/m/a.mp3", true), entry("/m/\xC7\xE0.mp3", false)};
  const std::string bytes = tagUndoRecordBytes(entries);
  EXPECT_EQ(parseTagUndoRecord(bytes), entries);
  // A kill while the second file's old bytes were being saved: that file was not written.
  EXPECT_EQ(parseTagUndoRecord(std::string_view(bytes).substr(0, bytes.size() - 3)),
            std::vector<TagUndoEntry>{entries[0]});
  EXPECT_EQ(parseTagUndoRecord(tagUndoRecordBytes({})), std::vector<TagUndoEntry>{});
  EXPECT_FALSE(parseTagUndoRecord("not a record"));
  std::string unknownKind = bytes;
  unknownKind[tagUndoRecordHeaderLength()] = 'Z';
  EXPECT_FALSE(parseTagUndoRecord(unknownKind));
  TagUndoEntry impossible = entry("/m/b.mp3", false);
  impossible.newStartLength = 1000;  // longer than the file it was written to
  EXPECT_FALSE(parseTagUndoRecord(tagUndoRecordBytes({impossible})));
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
    const std::optional<TagUndoLock> lock = TagUndoLock::take(record);
    ASSERT_TRUE(lock);
    std::optional<TagUndoRecorder> recorder = TagUndoRecorder::begin(record, *lock);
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
