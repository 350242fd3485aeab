// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_edit.h"
#include "system/file_stamp.h"

namespace lumo {

// The journal of a batch of file edits (edit_batch.h): for every file, the old bytes of each
// region the edit replaces and what tells the file's old state, its new state and the states
// between them that only an edit of ours cut short can leave. It is the repair of a batch cut
// short and the undo of the last one: one format for both.
//
// A journal is a state record (state_record.h) of entries that check themselves:
//
//   F  a file and its edit (JournalFile below)
//   N  NUMBER: that file was not written (its write failed and left it as it was, or it
//      had changed since it was planned)
//   S  NUMBER OUTCOME: a repair or an undo settled that file (JournalSettled below)
//   U  an undo began
//   E  a run (the batch, a repair, an undo) ended: what came before it is settled
//
// The entries of the files of a group are on the disk before the first of those files is
// touched; what follows them is advice that saves work, since every file is told by its own
// bytes.

inline constexpr std::string_view editJournalHeader = "lumo-renamer edit journal 1\n";

// Where the new bytes are checked: the hashes of the new file's bytes in blocks of this
// many, at offsets that are multiples of it, so that a write cut short leaves every block
// whole, old or new.
inline constexpr std::int64_t journalBlockBytes = 4096;

enum class JournalRoute : std::uint8_t {
  inPlace,   // the file's own bytes are overwritten; only its end may change its length
  moved,     // in place, but bytes between the regions move: the edit is one region from
             // the first changed byte to the end, the old bytes of all of it saved
  replaced,  // a new file is renamed over it: never mixed, and its undo is another such file
  windowed,  // in place, bytes moved a window at a time (windowed_move.h): the journal holds
             // each region's old and new bytes, and the file is old or new once its move is
             // taken up
};

struct JournalRegion {
  std::int64_t offset = 0;  // in the old file
  std::int64_t oldLength = 0;
  std::int64_t newLength = 0;
  std::vector<std::uint64_t> newBlocks;  // hashes of its new bytes, block by block (see blocksOf)
  // Where its old bytes stand in the journal, once read from one: they are copied from there,
  // never held in memory.
  std::int64_t oldAt = -1;
  std::int64_t newAt = -1;  // the same of its new bytes, which a windowed edit keeps too

  bool operator==(const JournalRegion&) const = default;
};

struct JournalFile {
  std::uint64_t number = 0;  // within its batch
  std::string path;          // links resolved
  FileIdentity identity;
  // Tells a file from a later one that took the same inode number; -1 where the file
  // system keeps no birth time (then the path has to do).
  std::int64_t birthSeconds = -1;
  std::int64_t birthNanoseconds = -1;
  JournalRoute route = JournalRoute::inPlace;
  std::int64_t oldLength = 0;
  std::int64_t newLength = 0;
  std::vector<JournalRegion> regions;  // in order, apart, within the old file
  // Samples of the bytes no region touches, as offsets of the old file, and their hash: while
  // they hold, the file is one the edit has been at; otherwise another program changed it.
  std::vector<std::pair<std::int64_t, std::int64_t>> kept;
  std::uint64_t keptHash = 0;

  bool operator==(const JournalFile&) const = default;
};

enum class JournalOutcome : std::uint8_t {
  kept,      // it held the new bytes: kept
  restored,  // it has its old bytes back (a repair of a write cut short, or an undo)
  changed,   // another program changed it since: left alone
};

struct JournalSettled {
  std::uint64_t number = 0;
  JournalOutcome outcome = JournalOutcome::kept;
  bool byUndo = false;  // settled by an undo (it came after an undo began), not by a repair
};

// The entries' bytes; `oldBytes` holds each region's, and `newBytes` (a windowed edit's)
// its new ones. `placed`, when given, hears where each region's old and new bytes stand
// in `out`.
void appendJournalFile(std::string& out, const JournalFile& file, const std::vector<std::string_view>& oldBytes,
                       const std::vector<std::string_view>& newBytes = {},
                       std::vector<std::pair<std::int64_t, std::int64_t>>* placed = nullptr);
void appendJournalNotWritten(std::string& out, std::uint64_t number);
void appendJournalSettled(std::string& out, const JournalSettled& settled);
void appendJournalUndoBegun(std::string& out);
void appendJournalEnd(std::string& out);

// What a journal's entries hold. A file entry whose regions no file of its
// lengths can have is damage like one that fails its checks.
struct JournalContents {
  std::vector<JournalFile> files;  // in the order of their entries
  std::vector<std::uint64_t> notWritten;
  std::vector<JournalSettled> settled;
  bool undoBegun = false;
  bool ended = false;       // the last run ended: nothing of it is left to repair
  std::size_t damaged = 0;  // stretches that failed their checks or made no sense
  bool cutShort = false;    // the last entry was never finished
  int readError = 0;        // errno of a read of the journal that failed
};
// Nothing when the bytes do not begin with the journal's header.
std::optional<JournalContents> parseJournal(std::string_view bytes);
// The same over the journal open as `descriptor`, whose header the caller has checked, up
// to `end`; an entry is in memory only while it is read.
JournalContents readJournal(int descriptor, std::int64_t end);

// The block hashes of `bytes` standing at `offset` of a file (see journalBlockBytes).
std::vector<std::uint64_t> blocksOf(std::string_view bytes, std::int64_t offset);

// The offset in the new file of a region's start: its old offset, moved by the change in
// length of every region before it.
std::int64_t newOffsetOf(const JournalFile& file, std::size_t region);

}  // namespace lumo
