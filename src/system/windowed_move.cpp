// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/windowed_move.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/file_io.h"
#include "system/replace_file.h"
#include "system/state_record.h"
#include "system/unique_fd.h"

namespace lumo {

namespace {

constexpr char moveKind = 'M';
constexpr char slotKind = 'W';
// No file of ours comes near this; a length beyond it is damage.
constexpr std::int64_t maximumLength = std::int64_t(1) << 56;
constexpr std::int64_t maximumWindow = std::int64_t(64) << 20;
// A slot holds a window's bytes and what says where they belong.
constexpr std::int64_t slotRoom = 4096;
constexpr std::int64_t slotAlignment = 4096;

std::vector<MovePiece> outputPieces(const MoveEdit& edit) {
  std::vector<MovePiece> pieces;
  std::int64_t at = 0;
  for (const MoveRegion& region : edit.regions) {
    if (region.offset > at) pieces.push_back({false, at, region.offset - at, {}});
    if (region.newLength > 0) pieces.push_back({true, region.journalAt, region.newLength, region.bytes});
    at = region.offset + region.oldLength;
  }
  if (edit.length > at) pieces.push_back({false, at, edit.length - at, {}});
  return pieces;
}

std::int64_t editedLengthOf(const MoveEdit& edit) {
  std::int64_t length = edit.length;
  for (const MoveRegion& region : edit.regions) length += region.newLength - region.oldLength;
  return length;
}

// The pieces of the bytes [lo, hi) of what the edit makes; the way they must be made
// (backward when every byte of the file moves towards the end or stays), nothing when bytes
// move both ways.
std::optional<MovePlan> planOf(const MoveEdit& edit, std::int64_t lo, std::int64_t hi) {
  MovePlan plan;
  plan.start = lo;
  bool towardsEnd = false;
  bool towardsStart = false;
  std::int64_t at = 0;
  for (const MovePiece& piece : outputPieces(edit)) {
    const std::int64_t from = std::max(at, lo);
    const std::int64_t to = std::min(at + piece.length, hi);
    if (from < to) {
      MovePiece part = piece;
      part.from = piece.from + (from - at);
      part.length = to - from;
      if (!piece.bytes.empty()) part.bytes = piece.bytes.substr(std::size_t(from - at), std::size_t(to - from));
      if (!part.fromJournal) {
        towardsEnd = towardsEnd || from > part.from;
        towardsStart = towardsStart || from < part.from;
      }
      plan.pieces.push_back(part);
    }
    at += piece.length;
  }
  if (towardsEnd && towardsStart) return std::nullopt;
  plan.backward = towardsEnd;
  return plan;
}

std::int64_t endOf(const MovePlan& plan) {
  std::int64_t end = plan.start;
  for (const MovePiece& piece : plan.pieces) end += piece.length;
  return end;
}

std::uint64_t windowsOf(const MovePlan& plan) {
  const std::int64_t total = endOf(plan) - plan.start;
  return std::uint64_t((total + plan.window - 1) / plan.window);
}

// The bytes of the file the window numbered `step` covers.
std::pair<std::int64_t, std::int64_t> windowAt(const MovePlan& plan, std::uint64_t step) {
  const std::int64_t end = endOf(plan);
  const auto offset = std::int64_t(step) * plan.window;
  if (plan.backward) return {std::max(plan.start, end - offset - plan.window), end - offset};
  return {plan.start + offset, std::min(end, plan.start + offset + plan.window)};
}

std::string scratchStart(const MovePlan& plan) {
  std::string payload;
  putNumber(payload, plan.identity.device);
  putNumber(payload, plan.identity.inode);
  putSignedNumber(payload, plan.start);
  putSignedNumber(payload, plan.lengthAtStart);
  putSignedNumber(payload, plan.finalLength);
  payload += char(plan.backward ? 1 : 0);
  putSignedNumber(payload, plan.window);
  putNumber(payload, plan.pieces.size());
  for (const MovePiece& piece : plan.pieces) {
    payload += char(piece.fromJournal ? 1 : 0);
    putSignedNumber(payload, piece.from);
    putSignedNumber(payload, piece.length);
  }
  std::string out(moveScratchHeader);
  appendStateEntry(out, moveKind, payload);
  return out;
}

std::int64_t slotBaseOf(std::size_t startBytes) {
  return (std::int64_t(startBytes) + slotAlignment - 1) / slotAlignment * slotAlignment;
}

// A move under way: the file, where the regions' bytes stand, and its scratch record.
struct Mover {
  int file = -1;
  int journal = -1;
  UniqueFd scratch;
  std::int64_t slotBase = 0;
  MovePlan plan;
};

bool readExactly(int descriptor, std::int64_t offset, std::int64_t count, std::string& bytes, FileFault& fault,
                 FileAction action) {
  if (!readAt(descriptor, offset, std::size_t(count), bytes) || std::int64_t(bytes.size()) != count) {
    fault = {action, errno};
    return false;
  }
  return true;
}

// The new bytes of [from, to).
bool newBytesOf(const Mover& mover, std::int64_t from, std::int64_t to, std::string& out, FileFault& fault) {
  out.clear();
  out.reserve(std::size_t(to - from));
  std::int64_t at = mover.plan.start;
  std::string part;
  for (const MovePiece& piece : mover.plan.pieces) {
    const std::int64_t lo = std::max(at, from);
    const std::int64_t hi = std::min(at + piece.length, to);
    if (lo < hi) {
      const std::int64_t offset = lo - at;
      if (!piece.bytes.empty()) {
        out += piece.bytes.substr(std::size_t(offset), std::size_t(hi - lo));
      } else if (piece.fromJournal) {
        if (!readExactly(mover.journal, piece.from + offset, hi - lo, part, fault, FileAction::savedBytesDamaged))
          return false;
        out += part;
      } else {
        if (!readExactly(mover.file, piece.from + offset, hi - lo, part, fault, FileAction::read)) return false;
        out += part;
      }
    }
    at += piece.length;
    if (at >= to) break;
  }
  return true;
}

bool saveSlot(const Mover& mover, std::uint64_t step, std::int64_t offset, std::string_view saved) {
  std::string payload;
  putNumber(payload, step);
  putSignedNumber(payload, offset);
  putBytes(payload, saved);
  std::string entry;
  appendStateEntry(entry, slotKind, payload);
  const std::int64_t slotSize = mover.plan.window + slotRoom;
  return writeAllAt(mover.scratch.get(), mover.slotBase + std::int64_t(step % 2) * slotSize, entry) &&
         ::fdatasync(mover.scratch.get()) == 0;
}

// Where a run of windows stopped.
struct Stopped {
  bool stopped = false;
  std::uint64_t step = 0;
  bool touched = false;  // the window's bytes may have changed: `saved` puts them back
  std::string saved;
  FileFault fault;
};

Stopped runWindows(const Mover& mover, std::uint64_t first) {
  Stopped stop;
  const std::uint64_t count = windowsOf(mover.plan);
  std::string bytes;
  for (std::uint64_t step = first; step < count; ++step) {
    stop.step = step;
    const auto [from, to] = windowAt(mover.plan, step);
    const std::int64_t savedEnd = std::min(to, mover.plan.lengthAtStart);
    stop.saved.clear();
    if (!newBytesOf(mover, from, to, bytes, stop.fault) ||
        (savedEnd > from &&
         !readExactly(mover.file, from, savedEnd - from, stop.saved, stop.fault, FileAction::read))) {
      stop.stopped = true;
      return stop;
    }
    if (!saveSlot(mover, step, from, stop.saved)) {
      stop.fault = {FileAction::saveOldBytes, errno};
      stop.stopped = true;
      return stop;
    }
    if (!writeAllAt(mover.file, from, bytes) || ::fdatasync(mover.file) != 0) {
      stop.fault = {FileAction::writeInPlace, errno};
      stop.touched = true;
      stop.stopped = true;
      return stop;
    }
  }
  return stop;
}

// Every window is written and synced, and the record says so (saveSlot of the number of
// windows) before the file takes its final length, since the windows of a move towards the
// start read bytes the cut takes away.
// False in `removed` when the record could not be removed: the repair does it.
bool endMove(const Mover& mover, const std::string& scratchPath, FileFault& fault, bool& removed) {
  const std::int64_t length = std::max(mover.plan.lengthAtStart, endOf(mover.plan));
  if (length != mover.plan.finalLength &&
      (::ftruncate(mover.file, mover.plan.finalLength) != 0 || ::fdatasync(mover.file) != 0)) {
    fault = {FileAction::writeInPlace, errno};
    return false;
  }
  removed = ::unlink(scratchPath.c_str()) == 0 || errno == ENOENT;
  return true;
}

// Writes the start of a scratch record for `plan` at `path` (through a file beside it that
// takes its name, so that a record there before stays whole until this one is), and puts it
// on the disk.
bool startScratch(Mover& mover, const std::string& path) {
  const std::string start = scratchStart(mover.plan);
  const std::string fresh = path + ".new";
  (void)::unlink(fresh.c_str());
  UniqueFd scratch = openStateFile(fresh, O_RDWR | O_CREAT | O_EXCL);
  if (!scratch.isOpen() || !writeAllAt(scratch.get(), 0, start) || ::fdatasync(scratch.get()) != 0 ||
      ::rename(fresh.c_str(), path.c_str()) != 0 || !syncDirectoryOf(path)) {
    const int error = errno;
    (void)::unlink(fresh.c_str());
    errno = error;
    return false;
  }
  mover.scratch = std::move(scratch);
  mover.slotBase = slotBaseOf(start.size());
  return true;
}

Mover moverOf(int file, int journal, MovePlan plan, const FileIdentity& identity, std::int64_t lengthAtStart,
              std::int64_t finalLength, std::int64_t window) {
  Mover mover;
  mover.file = file;
  mover.journal = journal;
  mover.plan = std::move(plan);
  mover.plan.identity = identity;
  mover.plan.lengthAtStart = lengthAtStart;
  mover.plan.finalLength = finalLength;
  mover.plan.window = window;
  return mover;
}

}  // namespace

bool isWindowed(const MoveEdit& edit) {
  if (edit.regions.empty()) return false;
  return planOf(edit, edit.regions.front().offset, editedLengthOf(edit)).has_value();
}

std::string moveScratchPath(const std::string& journalPath, std::uint64_t number) {
  return journalPath + ".move-" + std::to_string(number);
}

MoveResult moveInPlace(int descriptor, const FileIdentity& identity, int journal, const std::string& scratchPath,
                       const MoveEdit& edit, const MoveEdit& inverse, std::int64_t window) {
  const std::int64_t newLength = editedLengthOf(edit);
  std::optional<MovePlan> plan =
      edit.regions.empty() ? std::nullopt : planOf(edit, edit.regions.front().offset, newLength);
  if (!plan) return {MoveOutcome::rolledBack, {FileAction::writeInPlace, EINVAL}};
  Mover mover = moverOf(descriptor, journal, std::move(*plan), identity, edit.length, newLength, window);
  if (!startScratch(mover, scratchPath)) {
    // Nothing of the file is touched: a record that got its name before the failure goes.
    const int error = errno;
    (void)::unlink(scratchPath.c_str());
    return {MoveOutcome::rolledBack, {FileAction::saveOldBytes, error}};
  }
  const std::uint64_t windows = windowsOf(mover.plan);
  Stopped stop = runWindows(mover, 0);
  FileFault fault;
  if (!stop.stopped) {
    // A failure after the last window (its record, the cut to the final length) moves every
    // window back.
    bool removed = true;
    if (!saveSlot(mover, windows, 0, {}))
      stop = {true, windows, false, {}, {FileAction::saveOldBytes, errno}};
    else if (endMove(mover, scratchPath, fault, removed))
      return {MoveOutcome::done, {}, !removed};
    else
      stop = {true, windows, false, {}, fault};
  }
  // The window that failed gets its bytes back, then the windows before it are moved back.
  fault = stop.fault;
  if (stop.touched && !writeAllAt(descriptor, windowAt(mover.plan, stop.step).first, stop.saved))
    return {MoveOutcome::failed, {FileAction::restore, errno}};
  // The old bytes to give back: those of the windows written (from the last one's start to
  // the end, or from the start to its end), and those a cut to the final length took away.
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return {MoveOutcome::failed, {FileAction::restore, errno}};
  std::int64_t lo = 0;
  std::int64_t hi = 0;
  if (stop.step > 0) {
    const auto [from, to] = windowAt(mover.plan, stop.step - 1);
    lo = mover.plan.backward ? from : mover.plan.start;
    hi = mover.plan.backward || status.st_size < edit.length ? edit.length : to;
  }
  std::optional<MovePlan> back = planOf(inverse, lo, std::max(lo, hi));
  if (!back) return {MoveOutcome::failed, {FileAction::restore, EINVAL}};
  Mover undo = moverOf(descriptor, journal, std::move(*back), identity, status.st_size, edit.length, window);
  if (!startScratch(undo, scratchPath)) return {MoveOutcome::failed, {FileAction::restore, errno}};
  mover.scratch = UniqueFd();
  FileFault restored;
  bool removed = true;
  if (runWindows(undo, 0).stopped || !saveSlot(undo, windowsOf(undo.plan), 0, {}) ||
      !endMove(undo, scratchPath, restored, removed))
    return {MoveOutcome::failed, {FileAction::restore, restored.failed() ? restored.error : errno}, true};
  return {MoveOutcome::rolledBack, fault, !removed};
}

std::optional<MoveScratch> parseMoveScratch(std::string_view bytes) {
  if (!bytes.starts_with(moveScratchHeader)) return std::nullopt;
  StateEntryReader reader(bytes, std::int64_t(moveScratchHeader.size()));
  const std::optional<StateEntry> start = reader.next();
  if (!start || start->kind != moveKind || start->offset != std::int64_t(moveScratchHeader.size())) return std::nullopt;
  PayloadReader payload(start->payload);
  MoveScratch scratch;
  MovePlan& plan = scratch.plan;
  plan.identity.device = payload.number();
  plan.identity.inode = payload.number();
  plan.start = payload.signedNumber();
  plan.lengthAtStart = payload.signedNumber();
  plan.finalLength = payload.signedNumber();
  const std::uint8_t backward = payload.byte();
  plan.window = payload.signedNumber();
  const std::uint64_t count = payload.number();
  if (!payload.ok() || backward > 1 || count > payload.left() / 3) return std::nullopt;
  plan.backward = backward == 1;
  auto inRange = [](std::int64_t value) { return value >= 0 && value <= maximumLength; };
  if (!inRange(plan.start) || !inRange(plan.lengthAtStart) || !inRange(plan.finalLength) || plan.window <= 0 ||
      plan.window > maximumWindow)
    return std::nullopt;
  std::int64_t end = plan.start;
  for (std::uint64_t i = 0; i < count; ++i) {
    MovePiece piece;
    const std::uint8_t fromJournal = payload.byte();
    piece.fromJournal = fromJournal == 1;
    piece.from = payload.signedNumber();
    piece.length = payload.signedNumber();
    if (!payload.ok() || fromJournal > 1 || !inRange(piece.from) || !inRange(piece.length) ||
        piece.from > maximumLength - piece.length || piece.length > maximumLength - end)
      return std::nullopt;
    end += piece.length;
    plan.pieces.push_back(piece);
  }
  if (!payload.finished()) return std::nullopt;
  const std::uint64_t windows = windowsOf(plan);
  const std::int64_t slotBase = slotBaseOf(std::size_t(start->offset) + stateEntryOverhead + start->payload.size());
  const std::int64_t slotSize = plan.window + slotRoom;
  for (int slot = 0; slot < 2; ++slot) {
    const std::int64_t at = slotBase + slot * slotSize;
    if (at >= std::int64_t(bytes.size())) break;
    StateEntryReader slotReader(bytes.substr(std::size_t(at), std::size_t(slotSize)));
    const std::optional<StateEntry> entry = slotReader.next();
    if (!entry || entry->kind != slotKind || entry->offset != 0) continue;
    PayloadReader fields(entry->payload);
    MoveSlot found;
    found.step = fields.number();
    found.offset = fields.signedNumber();
    found.saved = fields.bytes();
    if (!fields.finished() || found.step > windows || found.step % 2 != std::uint64_t(slot)) continue;
    if (found.step < windows) {
      const auto [from, to] = windowAt(plan, found.step);
      if (found.offset != from ||
          std::int64_t(found.saved.size()) != std::max<std::int64_t>(0, std::min(to, plan.lengthAtStart) - from))
        continue;
    } else if (!found.saved.empty() || found.offset != 0) {
      continue;
    }
    if (!scratch.slot || found.step > scratch.slot->step) scratch.slot = std::move(found);
  }
  return scratch;
}

MoveResult finishMove(int descriptor, int journal, const std::string& scratchPath) {
  // A record a kill left unfinished never got its name: nothing was moved by it.
  (void)::unlink((scratchPath + ".new").c_str());
  int error = 0;
  UniqueFd scratch = openStateFile(scratchPath, O_RDWR, &error);
  if (!scratch.isOpen()) {
    if (error == ENOENT) return {};
    return {MoveOutcome::failed, {FileAction::savedBytesDamaged, error}};
  }
  const WholeFile whole = readWholeFile(scratch.get(), std::size_t(2 * (maximumWindow + slotRoom) + (1 << 20)));
  if (!whole.isRead()) return {MoveOutcome::failed, {FileAction::savedBytesDamaged, whole.error}};
  std::optional<MoveScratch> parsed = parseMoveScratch(whole.bytes);
  if (!parsed) return {MoveOutcome::failed, {FileAction::savedBytesDamaged, 0}};
  Mover mover;
  mover.file = descriptor;
  mover.journal = journal;
  mover.plan = std::move(parsed->plan);
  mover.scratch = std::move(scratch);
  mover.slotBase = slotBaseOf(scratchStart(mover.plan).size());
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return {MoveOutcome::failed, {FileAction::read, errno}};
  // What only this move can have left: the same file, at the length it began with, the one
  // its first window gives it, or (every window written) its final one.
  const std::uint64_t windows = windowsOf(mover.plan);
  const bool over = parsed->slot && parsed->slot->step == windows;
  const std::int64_t length = status.st_size;
  const bool lengthFits = length == mover.plan.lengthAtStart ||
                          length == std::max(mover.plan.lengthAtStart, endOf(mover.plan)) ||
                          (over && length == mover.plan.finalLength);
  if (fileIdentityOf(status) != mover.plan.identity || !lengthFits) {
    (void)::unlink(scratchPath.c_str());
    return {MoveOutcome::rolledBack, {FileAction::changedMeanwhile, 0}};
  }
  std::uint64_t first = 0;
  if (parsed->slot) {
    first = parsed->slot->step;
    if (!over && !writeAllAt(descriptor, parsed->slot->offset, parsed->slot->saved))
      return {MoveOutcome::failed, {FileAction::restore, errno}};
  }
  if (!over && (runWindows(mover, first).stopped || !saveSlot(mover, windows, 0, {})))
    return {MoveOutcome::failed, {FileAction::restore, errno}};
  FileFault fault;
  bool removed = true;
  if (!endMove(mover, scratchPath, fault, removed)) return {MoveOutcome::failed, fault, true};
  return {MoveOutcome::done, {}, !removed};
}

}  // namespace lumo
