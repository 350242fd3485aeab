// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/edit_journal.h"

#include "system/fnv_hash.h"
#include "system/state_record.h"

namespace lumo {

namespace {

// Turns a journal's entries into bytes and back. The append functions build a payload and wrap it
// in a state entry under one of these letters; parseJournal and readJournal both hand a reader to
// readEntries, which picks the decoder by letter and gathers the results. Fields carry no names,
// so putFile and readFile must agree on their order exactly. The order of entries matters too:
// whether an outcome belongs to an undo, and whether the run ended, follows from what came before
// it.
constexpr char fileKind = 'F';
constexpr char notWrittenKind = 'N';
constexpr char settledKind = 'S';
constexpr char undoKind = 'U';
constexpr char endKind = 'E';

// No file of ours comes near this; a length beyond it is damage, not a file.
constexpr std::int64_t maximumLength = std::int64_t(1) << 56;

// The bounds here and in isOutcome are the last enumerators, so a value added after them is
// refused as damage until the bound moves with it.
bool isRoute(std::uint8_t value) { return value <= std::uint8_t(JournalRoute::windowed); }
bool isOutcome(std::uint8_t value) { return value <= std::uint8_t(JournalOutcome::changed); }

// Blocks are aligned to the file, not to the region: 200 bytes at offset 4000 reach byte 4199 and
// touch blocks 0 and 1, so they need two hashes, while 200 bytes at offset 0 need one. blocksOf
// must cut the same way.
std::size_t blockCount(std::int64_t offset, std::int64_t length) {
  if (length <= 0) return 0;
  const std::int64_t first = offset / journalBlockBytes;
  const std::int64_t last = (offset + length - 1) / journalBlockBytes;
  return std::size_t(last - first + 1);
}

// Whether the regions can be those of one file of the entry's lengths: in order, apart,
// within the old file, their changes of length adding up to the new one, and each with a
// hash for every block of its new bytes. Compared without sums that could overflow.
bool isSound(const JournalFile& file) {
  // Bounding the lengths first keeps the sums below far from overflow.
  if (file.oldLength < 0 || file.newLength < 0 || file.oldLength > maximumLength || file.newLength > maximumLength)
    return false;
  // The end of the previous region in the old file. Starting at 0, it also refuses a negative
  // offset; regions that merely touch are accepted.
  std::int64_t reached = 0;
  std::int64_t length = file.oldLength;
  for (std::size_t i = 0; i < file.regions.size(); ++i) {
    const JournalRegion& region = file.regions[i];
    const std::int64_t oldLength = region.oldLength;
    if (region.offset < reached || oldLength < 0 || region.newLength < 0 || region.newLength > maximumLength ||
        oldLength > file.oldLength - region.offset)
      return false;
    reached = region.offset + oldLength;
    length += region.newLength - oldLength;
    if (length < 0 || length > maximumLength) return false;
    // newOffsetOf sums only regions this loop has already checked, so its result is in range here.
    if (region.newBlocks.size() != blockCount(newOffsetOf(file, i), region.newLength)) return false;
  }
  // An old file of 100 bytes with one region going from 10 bytes to 4 must give a new length of
  // 94.
  if (length != file.newLength) return false;
  for (const auto& [offset, count] : file.kept)
    if (offset < 0 || count < 0 || count > file.oldLength || offset > file.oldLength - count) return false;
  return true;
}

// The positions put in `placed` count from the start of the payload; appendJournalFile shifts them
// to the journal's own.
void putFile(std::string& out, const JournalFile& file, const std::vector<std::string_view>& oldBytes,
             const std::vector<std::string_view>& newBytes,
             std::vector<std::pair<std::int64_t, std::int64_t>>& placed) {
  putNumber(out, file.number);
  putBytes(out, file.path);
  putNumber(out, file.identity.device);
  putNumber(out, file.identity.inode);
  putSignedNumber(out, file.birthSeconds);
  putSignedNumber(out, file.birthNanoseconds);
  out += char(file.route);
  putSignedNumber(out, file.oldLength);
  putSignedNumber(out, file.newLength);
  putNumber(out, file.regions.size());
  for (std::size_t i = 0; i < file.regions.size(); ++i) {
    const JournalRegion& region = file.regions[i];
    putSignedNumber(out, region.offset);
    // The old length is not written as a field of its own: readFile takes it from the size of
    // these bytes, so they must be exactly the region's oldLength.
    putBytes(out, oldBytes[i]);
    const auto oldAt = std::int64_t(out.size() - oldBytes[i].size());
    std::int64_t newAt = -1;
    if (file.route == JournalRoute::windowed) {
      putBytes(out, newBytes[i]);
      newAt = std::int64_t(out.size() - newBytes[i].size());
    }
    placed.emplace_back(oldAt, newAt);
    // Written for every route, because only a windowed edit stores the new bytes whose size would
    // tell it.
    putSignedNumber(out, region.newLength);
    putNumber(out, region.newBlocks.size());
    for (const std::uint64_t block : region.newBlocks) putNumber(out, block);
  }
  putNumber(out, file.kept.size());
  for (const auto& [offset, length] : file.kept) {
    putSignedNumber(out, offset);
    putSignedNumber(out, length);
  }
  putNumber(out, file.keptHash);
}

// `at` is where the payload stands in the journal.
std::optional<JournalFile> readFile(PayloadReader& reader, std::int64_t at) {
  JournalFile file;
  file.number = reader.number();
  file.path = reader.bytes();
  file.identity.device = reader.number();
  file.identity.inode = reader.number();
  file.birthSeconds = reader.signedNumber();
  file.birthNanoseconds = reader.signedNumber();
  const std::uint8_t route = reader.byte();
  // Checked before the cast, so that no JournalRoute ever holds a value without a name.
  if (!isRoute(route)) return std::nullopt;
  file.route = JournalRoute(route);
  file.oldLength = reader.signedNumber();
  file.newLength = reader.signedNumber();
  // A count is believed only as far as the payload can hold its items.
  const std::uint64_t regions = reader.number();
  // A region takes at least 32 bytes: its offset, the length of its old bytes, its new length and
  // its block count. With 100 bytes left, a count of 4 is refused.
  if (!reader.ok() || regions > reader.left() / 32) return std::nullopt;
  for (std::uint64_t i = 0; i < regions && reader.ok(); ++i) {
    JournalRegion region;
    region.offset = reader.signedNumber();
    const std::string_view old = reader.bytes();
    region.oldLength = std::int64_t(old.size());
    // The reader stands just past the old bytes, so their size is taken off again. With the
    // payload at 60, 200 bytes consumed and 50 old bytes, they start at 210.
    region.oldAt = at + std::int64_t(reader.consumed() - old.size());
    // Stays -1 when the route keeps no new bytes, which skips the comparison with newLength.
    std::int64_t newBytes = -1;
    if (file.route == JournalRoute::windowed) {
      const std::string_view added = reader.bytes();
      region.newAt = at + std::int64_t(reader.consumed() - added.size());
      newBytes = std::int64_t(added.size());
    }
    region.newLength = reader.signedNumber();
    if (newBytes >= 0 && newBytes != region.newLength) return std::nullopt;
    const std::uint64_t blocks = reader.number();
    // Without this a damaged count could ask reserve for an enormous allocation.
    if (!reader.ok() || blocks > reader.left() / 8) return std::nullopt;
    region.newBlocks.reserve(std::size_t(blocks));
    for (std::uint64_t b = 0; b < blocks; ++b) region.newBlocks.push_back(reader.number());
    file.regions.push_back(std::move(region));
  }
  const std::uint64_t kept = reader.number();
  if (!reader.ok() || kept > reader.left() / 16) return std::nullopt;
  for (std::uint64_t i = 0; i < kept; ++i) {
    // Read in a statement of its own: C++ leaves the order of evaluating arguments open, so two
    // reads in one call could swap offset and length.
    const std::int64_t offset = reader.signedNumber();
    file.kept.emplace_back(offset, reader.signedNumber());
  }
  file.keptHash = reader.number();
  // Bytes left over after the last field refuse the entry as well.
  if (!reader.finished() || !isSound(file)) return std::nullopt;
  return file;
}

}  // namespace

std::vector<std::uint64_t> blocksOf(std::string_view bytes, std::int64_t offset) {
  std::vector<std::uint64_t> blocks;
  blocks.reserve(blockCount(offset, std::int64_t(bytes.size())));
  while (!bytes.empty()) {
    // The first piece only reaches the next block boundary: 200 bytes at offset 4000 are hashed as
    // 96 and then 104.
    const auto take =
        std::size_t(std::min<std::int64_t>(journalBlockBytes - offset % journalBlockBytes, std::int64_t(bytes.size())));
    blocks.push_back(fnvHashOf(bytes.substr(0, take)));
    bytes.remove_prefix(take);
    offset += std::int64_t(take);
  }
  return blocks;
}

// If a region before this one grew from 5 bytes to 8, old offset 100 becomes 103. `region` must be
// a valid index.
std::int64_t newOffsetOf(const JournalFile& file, std::size_t region) {
  std::int64_t shift = 0;
  for (std::size_t i = 0; i < region; ++i) shift += file.regions[i].newLength - file.regions[i].oldLength;
  return file.regions[region].offset + shift;
}

void appendJournalFile(std::string& out, const JournalFile& file, const std::vector<std::string_view>& oldBytes,
                       const std::vector<std::string_view>& newBytes,
                       std::vector<std::pair<std::int64_t, std::int64_t>>* placed) {
  std::string payload;
  std::vector<std::pair<std::int64_t, std::int64_t>> at;
  putFile(payload, file, oldBytes, newBytes, at);
  // Taken before the entry is appended, while the size of `out` still marks where its head will
  // begin.
  const auto base = std::int64_t(out.size() + stateEntryHeadBytes);
  // Positions are added to what `placed` already holds, and a missing new position stays -1
  // instead of being shifted.
  if (placed)
    for (const auto& [oldAt, newAt] : at) placed->emplace_back(base + oldAt, newAt < 0 ? -1 : base + newAt);
  appendStateEntry(out, fileKind, payload);
}

void appendJournalNotWritten(std::string& out, std::uint64_t number) {
  std::string payload;
  putNumber(payload, number);
  appendStateEntry(out, notWrittenKind, payload);
}

void appendJournalSettled(std::string& out, const JournalSettled& settled) {
  std::string payload;
  putNumber(payload, settled.number);
  payload += char(settled.outcome);
  appendStateEntry(out, settledKind, payload);
}

void appendJournalUndoBegun(std::string& out) { appendStateEntry(out, undoKind, {}); }
void appendJournalEnd(std::string& out) { appendStateEntry(out, endKind, {}); }

namespace {

JournalContents readEntries(StateEntryReader& reader) {
  JournalContents contents;
  while (const std::optional<StateEntry> entry = reader.next()) {
    PayloadReader payload(entry->payload);
    // Stays false for an unknown letter, which is thus counted as damage.
    bool sound = false;
    switch (entry->kind) {
      case fileKind:
        if (std::optional<JournalFile> file = readFile(payload, entry->offset + std::int64_t(stateEntryHeadBytes))) {
          contents.files.push_back(std::move(*file));
          sound = true;
        }
        break;
      case notWrittenKind:
        contents.notWritten.push_back(payload.number());
        sound = payload.finished();
        break;
      case settledKind: {
        const std::uint64_t number = payload.number();
        const std::uint8_t outcome = payload.byte();
        sound = payload.finished() && isOutcome(outcome);
        // The flag as it stands at this entry: an outcome before the U is a repair's, one after it
        // the undo's.
        if (sound) contents.settled.push_back({number, JournalOutcome(outcome), contents.undoBegun});
        break;
      }
      case undoKind:
      case endKind: sound = payload.finished(); break;
      default: break;
    }
    if (!sound) {
      ++contents.damaged;
      continue;
    }
    if (entry->kind == undoKind) contents.undoBegun = true;
    // A run is over at its end; whatever follows (an undo, a repair's outcomes) is another.
    contents.ended = entry->kind == endKind;
  }
  contents.damaged += reader.damaged().size();
  contents.cutShort = reader.cutShort();
  contents.readError = reader.failed();
  return contents;
}

}  // namespace

std::optional<JournalContents> parseJournal(std::string_view bytes) {
  if (!bytes.starts_with(editJournalHeader)) return std::nullopt;
  // Offsets count from the start of the journal, header included, so oldAt and newAt can be used
  // directly as positions in it.
  StateEntryReader reader(bytes, std::int64_t(editJournalHeader.size()));
  return readEntries(reader);
}

JournalContents readJournal(int descriptor, std::int64_t end) {
  StateEntryReader reader(descriptor, std::int64_t(editJournalHeader.size()), end);
  return readEntries(reader);
}

}  // namespace lumo
