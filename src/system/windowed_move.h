// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_fault.h"
#include "system/file_stamp.h"

namespace lumo {

// An edit whose bytes move, made in the file's own bytes (a file that must stay the same
// file: more names than one, or the user's choice), a window at a time, so that neither
// memory nor the state folder ever holds more than a window of it, whatever the file's size.
//
// The new bytes from the first that changes on are made window by window: from the end
// backwards when the bytes move towards the end (a tag that grows), from the front when they
// move towards the start, so that every window reads bytes no earlier window has written.
// Before a window is written, its present bytes go in a scratch record of the state folder
// and are synced; the window is then written and synced. A kill at any moment leaves the
// file as the last window's save says, so that the move can always be taken up again: its
// window is given back its saved bytes and the move goes on from there (finishMove) to the
// new file. A write that fails puts the file back as it was, by the same kind of move the
// other way.
//
// The scratch record: its header, the move (M: the file, its lengths, the direction and the
// pieces of the new bytes, each from the file or from the journal), then two slots of one
// window each (W: a window's number, where it lies and its saved bytes), used in turn, so that
// a kill in the middle of a save leaves the one before it whole.

inline constexpr std::string_view moveScratchHeader = "lumo-renamer move 1\n";
inline constexpr std::int64_t moveWindowBytes = std::int64_t(4) << 20;

// A region of an edit as a move sees it: at `offset` of the file, `oldLength` bytes become
// `newLength` bytes, which stand in the journal at `journalAt` and, while the writer has
// them, in memory (`bytes`).
struct MoveRegion {
  std::int64_t offset = 0;
  std::int64_t oldLength = 0;
  std::int64_t newLength = 0;
  std::int64_t journalAt = -1;
  std::string_view bytes;
};

// An edit of a file of `length` bytes.
struct MoveEdit {
  std::vector<MoveRegion> regions;
  std::int64_t length = 0;
};

// Whether the edit can be made a window at a time: its bytes all move the same way.
bool isWindowed(const MoveEdit& edit);

// Where the scratch record of the move of the file numbered `number` in the journal at
// `journalPath` lives.
std::string moveScratchPath(const std::string& journalPath, std::uint64_t number);

enum class MoveOutcome {
  done,        // the file is the new one
  rolledBack,  // a write failed and the file is the old one again (`fault` says what failed)
  failed,      // the file is between the two; its scratch record settles it later
};

struct MoveResult {
  MoveOutcome outcome = MoveOutcome::done;
  FileFault fault;
  bool recordLeft = false;  // the scratch record stays (always so when `failed`): a repair takes it away
};

// Makes `edit` of the file open as `descriptor` (whose identity is `identity`), saving each
// window in a scratch record at `scratchPath` first; a write that fails is undone with
// `inverse` (the edit that turns the new file back into the old one). `journal` is where the
// regions' bytes stand when not in memory. The scratch record is gone afterwards unless the
// outcome is `failed`.
MoveResult moveInPlace(int descriptor, const FileIdentity& identity, int journal, const std::string& scratchPath,
                       const MoveEdit& edit, const MoveEdit& inverse, std::int64_t window = moveWindowBytes);

// A move cut short, as its scratch record holds it.
struct MovePiece {
  bool fromJournal = false;  // from the journal, or from the file itself
  std::int64_t from = 0;
  std::int64_t length = 0;
  std::string_view bytes;  // in memory, when the writer has them
};

struct MovePlan {
  FileIdentity identity;
  std::int64_t start = 0;          // where the new bytes begin
  std::vector<MovePiece> pieces;   // what they are, in order
  std::int64_t lengthAtStart = 0;  // the file's length when the move began
  std::int64_t finalLength = 0;
  bool backward = false;
  std::int64_t window = moveWindowBytes;
};

struct MoveSlot {
  std::uint64_t step = 0;  // the window's number; the number of windows once the move is over
  std::int64_t offset = 0;
  std::string saved;
};

struct MoveScratch {
  MovePlan plan;
  std::optional<MoveSlot> slot;  // the latest whole one
};

// Nothing when the bytes are no sound scratch record.
std::optional<MoveScratch> parseMoveScratch(std::string_view bytes);

// Takes up the move whose scratch record is at `scratchPath` on the file open as
// `descriptor`, locked, and removes the record: `done` when the file is now what the move
// makes of it, `failed` (the record kept) when a read or a write failed. A file that is no
// longer the one the move was at, or whose length no move of it can leave, is left alone:
// `rolledBack` with FileAction::changedMeanwhile, and the record goes. Nothing to do (done)
// when there is no record.
MoveResult finishMove(int descriptor, int journal, const std::string& scratchPath);

}  // namespace lumo
