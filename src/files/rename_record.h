#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/file_list.h"

namespace lumo {

// The record of a command-line rename pass, kept so that a later run can put the pass
// back, also when it was cut short by a crash or a kill. The plan (every entry with its
// names and the identity of its file) is complete and synced on disk before the first
// file is renamed; after each rename one outcome line is appended.

enum class RecordedOutcome { Unknown, Renamed, Failed };

struct RecordedRename {
  std::string directory;  // absolute, ending with "/"
  std::string oldName;
  std::string newName;
  // The file the old name held when the pass began; both 0 when it held none.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  RecordedOutcome outcome = RecordedOutcome::Unknown;
};

// Where the record of the last pass lives; empty when there is no state directory.
std::string renameRecordPath();

// Keeps the record of one pass up to date while it runs.
class RenameRecordWriter {
 public:
  // Writes the plan of renaming `list` to `path`, replacing an older record in one
  // step, and keeps it open for the outcomes. Nothing when it cannot be written; the
  // pass must not run then, since it could not be undone.
  static std::optional<RenameRecordWriter> begin(const std::string& path, const FileList& list);

  RenameRecordWriter(RenameRecordWriter&& other) noexcept;
  RenameRecordWriter& operator=(RenameRecordWriter&&) = delete;
  ~RenameRecordWriter();

  // Appends the outcome of entry `index`. The line is in the file at once, so a kill
  // loses none; it is synced to the disk in batches and by finish(). A line lost to a
  // power cut is made up for by undo, which then looks for the file itself.
  bool recordOutcome(std::size_t index, bool renamed);

  // Syncs the outcomes and closes the record.
  bool finish();

 private:
  explicit RenameRecordWriter(int fd) : fd_(fd) {}
  int fd_ = -1;
  std::size_t unsynced_ = 0;
};

struct RenameRecordContents {
  enum class Status { Missing, Damaged, Read } status = Status::Missing;
  std::vector<RecordedRename> entries;
};

RenameRecordContents readRenameRecord(const std::string& path);

// The list that puts a recorded pass back through undoLastRename: an entry the pass
// renamed stands under its new name with the old one as its undo record; one it did not
// rename stands under its old name without a record. An entry whose outcome never
// reached the record (the one in hand when the pass was cut short) counts as renamed
// when its new name holds the very file its old name held.
FileList undoListFromRecord(const std::vector<RecordedRename>& entries);

bool removeRenameRecord(const std::string& path);

}  // namespace lumo
