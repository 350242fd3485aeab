#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "system/file_fault.h"
#include "tags/tag_update.h"

namespace lumo {

// The undo of the last tag write from file names (its record: tag_undo_record.h). Each file
// the write changed gets back exactly the bytes it had, so that the whole file is
// byte-identical to what it was; but only a file that is still what the write left (the
// same device and inode, length and time of change, and the same bytes at its two ends):
// one changed since is left alone. Files are undone last first.

enum class TagUndoOutcome {
  restored,
  changed,  // the file is no longer what the write left: left alone, and forgotten
  failed,   // it could not be read or written (see the fault): left as it was, and kept
};

struct TagUndoFile {
  std::string path;
  TagUndoOutcome outcome = TagUndoOutcome::failed;
  FileFault fault;
};

struct TagUndoSummary {
  enum class Start {
    done,
    noRecord,    // nothing to undo
    busy,        // a write or an undo runs elsewhere
    unreadable,  // the record cannot be read, or is damaged
  } start = Start::done;
  std::size_t restored = 0;
  std::size_t changed = 0;
  std::size_t failed = 0;
  // Stretches of the record that failed their checks: the files they held are not undone,
  // and the record is kept as it is.
  std::size_t damaged = 0;
};

// Undoes the write the record at `recordPath` holds, writing each file as `writing` says.
// `started` hears the number of files before the first; `fileDone` each file's outcome.
// `keepGoing`, when given, is asked before each file. Afterwards the record holds only the
// files that failed or were not reached, and is removed when there are none; a damaged
// record is left as it was.
TagUndoSummary undoTagWrite(const std::string& recordPath, const TagWriteOptions& writing,
                            const std::function<void(std::size_t count)>& started,
                            const std::function<void(std::size_t index, const TagUndoFile& file)>& fileDone,
                            const std::function<bool()>& keepGoing = {});

// True when there is a record with a file to undo. It reads only the record's beginning.
bool hasTagUndoRecord(const std::string& recordPath);

// True when the record holds a write that a kill or a crash cut short, with a file to undo,
// and no write or undo runs now: at start the window offers its undo.
bool tagWriteWasCutShort(const std::string& recordPath);

}  // namespace lumo
