#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_edit.h"
#include "system/state_record.h"
#include "tags/mp3_file.h"

namespace lumo {

// The record of the last tag write from file names, shared by the window and the command
// line, so that either can put the old tags back exactly. Before a file's first byte
// changes, the bytes its update replaces (its ID3v2 tag region at the start, its ID3v1
// block at the end) are on the disk in the record, with the file's identity then; once the
// file is written, its identity afterwards follows. A new write replaces the record.
//
// The record is binary, since old tags hold pictures: a header line, then the entries of
// state_record.h, each checked, numbered by the file they are of. An entry cut short by a
// kill is the last, and is dropped on reading: its file was not yet written. An entry that
// fails its checks is damage: its file is not undone, and the record says how many. A write
// that runs to its end ends the record with an end entry, and so does an undo that leaves
// files to undo: a record without one is of a write cut short by a kill or a crash.

// What tells a file from the same file changed since: its device and inode, its length and
// the time of its last change.
struct WrittenFileState {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const WrittenFileState&) const = default;
};

WrittenFileState writtenFileStateOf(const struct stat& status);

struct TagUndoEntry {
  std::string path;
  WrittenFileState before;
  std::string oldStart;  // the bytes the edit's new start replaced
  std::string oldEnd;    // the bytes from the edit's end offset to the end of the file
  std::int64_t newStartLength = 0;
  std::int64_t newEndLength = 0;
  std::int64_t newSize = 0;
  std::uint64_t newEndsHash = 0;          // of the new start followed by the new end
  std::optional<WrittenFileState> after;  // once the file was written

  bool operator==(const TagUndoEntry&) const = default;
};

// A 64-bit FNV-1a hash of the two ends a write gives a file: it tells the bytes the write
// left from bytes another program wrote since.
std::uint64_t fileEndsHash(std::string_view start, std::string_view end);

// last-tag-write.record in the state folder; empty when there is none.
std::string tagUndoRecordPath(const std::string& stateDirectory);

// What a record's bytes hold.
struct TagUndoRecordContents {
  std::vector<TagUndoEntry> entries;
  std::size_t damaged = 0;  // stretches of damage, each spoiling the files it held
  bool ended = false;       // its write ran to its end, or an undo settled it

  bool operator==(const TagUndoRecordContents&) const = default;
};

// The bytes of a record holding `entries` (ended, or as a write cut short leaves it), and
// what a record's bytes hold; nothing when they are no record (or one whose header is
// damaged).
std::string tagUndoRecordBytes(const std::vector<TagUndoEntry>& entries, bool ended = false);
std::optional<TagUndoRecordContents> parseTagUndoRecord(std::string_view bytes);

// The length of a record that holds no file.
std::size_t tagUndoRecordHeaderLength();

// Only one write or undo of the record at a time, in all windows and terminals of the user:
// the record's lock (state_record.h), taken without waiting.
using TagUndoLock = StateLock;

// Writes the record of one write as it runs.
class TagUndoRecorder {
 public:
  // Replaces the record at `path` by an empty one, in one step, and keeps it open. Nothing
  // (errno set) when it cannot: no file may then be written, since none could be undone.
  static std::optional<TagUndoRecorder> begin(const std::string& path, const TagUndoLock& lock);

  // Saves what `edit` replaces in `file` (of `status`, known as `path`) and syncs it; false
  // (errno set) when the bytes cannot be read or saved.
  bool saveBefore(const std::string& path, const Mp3File& file, const struct stat& status, const FileEdit& edit);
  // Adds the identity the file written last has now; false when it cannot be told or saved.
  bool saveAfter(const Mp3File& file);
  // Takes the file saved last out again: its write failed and left it as it was.
  bool saveNotWritten();
  // Ends the record: the write ran to its end (also when it was stopped before its last file).
  bool finish();

 private:
  explicit TagUndoRecorder(StateRecordWriter record) : record_(std::move(record)) {}
  bool appendAndSync(char kind, std::string_view payload);
  StateRecordWriter record_;
  std::uint64_t files_ = 0;  // entries of files so far; the last one's number is files_ - 1
};

}  // namespace lumo
