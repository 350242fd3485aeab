// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/edit_batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "system/file_io.h"
#include "system/fnv_hash.h"
#include "system/journal_check.h"
#include "system/journal_folder.h"
#include "system/paths.h"
#include "system/replace_file.h"
#include "system/windowed_move.h"

namespace lumo {

namespace {

// A group ends at this many files or this many bytes of old and new regions, so that the
// files it holds open and the bytes it holds in memory stay few. The first groups are
// smaller, so that the first outcomes come soon and a run stopped early stops soon.
constexpr std::size_t firstGroupFiles = 8;
constexpr std::size_t groupFiles = 256;
constexpr std::size_t groupBytes = std::size_t(64) << 20;
// The samples of the bytes an edit leaves: this many at each end of them.
constexpr std::int64_t sampleBytes = 4096;

// True when the edit changes a length only at the file's end: nothing between its regions
// moves, so its new bytes can go in the file's own.
bool changesLengthOnlyAtTheEnd(const RegionEdit& edit, std::int64_t length) {
  for (std::size_t i = 0; i < edit.size(); ++i) {
    const ByteRegion& region = edit[i];
    if (region.oldLength == std::int64_t(region.bytes.size())) continue;
    if (i + 1 != edit.size() || region.offset + region.oldLength != length) return false;
  }
  return true;
}

// Samples of the bytes no region touches (offsets of the old file): the first and the last
// sampleBytes of them, in file order.
std::vector<std::pair<std::int64_t, std::int64_t>> keptSamples(const RegionEdit& edit, std::int64_t length,
                                                               std::int64_t before) {
  std::vector<std::pair<std::int64_t, std::int64_t>> gaps;
  std::int64_t at = 0;
  for (const ByteRegion& region : edit) {
    if (region.offset > at) gaps.emplace_back(at, region.offset - at);
    at = region.offset + region.oldLength;
  }
  if (length > at) gaps.emplace_back(at, length - at);
  // Only what lies before `before` (a moved edit keeps only the bytes ahead of it).
  std::vector<std::pair<std::int64_t, std::int64_t>> kept;
  for (auto [offset, count] : gaps) {
    if (offset >= before) break;
    kept.emplace_back(offset, std::min(count, before - offset));
  }
  std::int64_t total = 0;
  for (const auto& [offset, count] : kept) total += count;
  if (total <= 2 * sampleBytes) return kept;
  std::vector<std::pair<std::int64_t, std::int64_t>> samples;
  std::int64_t want = sampleBytes;
  for (const auto& [offset, count] : kept) {
    if (want == 0) break;
    samples.emplace_back(offset, std::min(count, want));
    want -= samples.back().second;
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> tail;
  want = sampleBytes;
  for (auto gap = kept.rbegin(); gap != kept.rend() && want > 0; ++gap) {
    const std::int64_t take = std::min(gap->second, want);
    tail.emplace_back(gap->first + gap->second - take, take);
    want -= take;
  }
  samples.insert(samples.end(), tail.rbegin(), tail.rend());
  return samples;
}

// The edit as a move sees it, its new bytes in memory.
MoveEdit moveOf(const RegionEdit& edit, std::int64_t length) {
  MoveEdit move;
  move.length = length;
  for (const ByteRegion& region : edit)
    move.regions.push_back({region.offset, region.oldLength, std::int64_t(region.bytes.size()), -1, region.bytes});
  return move;
}

// Whether an edit that must stay in place moves bytes, and can move them a window at a time.
bool movesInWindows(const RegionEdit& edit, std::int64_t length) {
  return !changesLengthOnlyAtTheEnd(edit, length) && isWindowed(moveOf(edit, length));
}

FileFault readFault(int error) {
  return error ? FileFault{FileAction::read, error} : FileFault{FileAction::readShort, 0};
}

// Reads exactly `count` bytes at `offset`; a fault when it cannot.
bool readExactly(int descriptor, std::int64_t offset, std::int64_t count, std::string& bytes, FileFault& fault) {
  if (!readAt(descriptor, offset, std::size_t(count), bytes)) {
    fault = readFault(errno);
    return false;
  }
  if (std::int64_t(bytes.size()) != count) {
    fault = readFault(0);
    return false;
  }
  return true;
}

}  // namespace

struct EditBatch::Pending {
  EditRequest request;
  std::size_t ticket = 0;
  JournalFile entry;
  std::vector<std::string> oldBytes;  // each journal region's
  std::string newTail;                // the new bytes of a moved edit's one region
  FileFault fault;
  bool written = false;
};

EditBatch::EditBatch(std::string stateDirectory, Done done)
    : stateDirectory_(std::move(stateDirectory)), done_(std::move(done)), groupLimit_(firstGroupFiles) {}

EditBatch::~EditBatch() {
  if (!finished_) finish();
}

bool EditBatch::add(EditRequest& request, std::size_t ticket) {
  const FileIdentity identity = fileIdentityOf(request.status);
  if (inGroup_.contains(identity)) return false;
  std::size_t bytes = 0;
  for (const ByteRegion& region : request.edit) bytes += region.bytes.size() + std::size_t(region.oldLength);
  // An edit that moves bytes in place holds two windows of them, or (bytes that move both
  // ways) every byte from its first region on, old and new.
  const std::int64_t length = request.status.st_size;
  if (request.mustStayInPlace && !request.edit.empty() && !changesLengthOnlyAtTheEnd(request.edit, length))
    bytes += movesInWindows(request.edit, length)
                 ? 2 * std::size_t(moveWindowBytes)
                 : 2 * std::size_t(length - std::min(length, request.edit.front().offset));
  if (!group_.empty() && (group_.size() >= groupLimit_ || groupBytes_ + bytes > groupBytes)) flush();
  inGroup_.insert(identity);
  groupBytes_ += bytes;
  Pending pending;
  pending.request = std::move(request);
  pending.ticket = ticket;
  group_.push_back(std::move(pending));
  return true;
}

void EditBatch::flush() {
  if (group_.empty()) return;
  std::vector<Pending> group = std::move(group_);
  group_.clear();
  inGroup_.clear();
  groupBytes_ = 0;
  groupLimit_ = std::min(groupLimit_ * 2, groupFiles);
  write(group);
}

void EditBatch::touch(const std::string& path) { touched_.push_back(path); }

bool EditBatch::startJournal(int& error) {
  if (journal_) return true;
  journalPath_ = newJournalPath(stateDirectory_);
  journal_ = StateRecordWriter::create(journalPath_, editJournalHeader, &error);
  return journal_.has_value();
}

namespace {

// Works out the journal entry of one file: its route, its regions' old bytes and the hashes
// of their new ones, and the samples of what it leaves.
FileFault planEntry(const std::string& stateDirectory, const EditRequest& request, std::uint64_t number,
                    JournalFile& entry, std::vector<std::string>& oldBytes, std::string& newTail) {
  const std::int64_t length = request.status.st_size;
  const RegionEdit& edit = request.edit;
  if (!isWellFormed(edit, length)) return {FileAction::readShort, 0};
  entry.number = number;
  entry.path = request.path;
  entry.oldLength = length;
  entry.newLength = editedLength(edit, length);
  if (!identifyFile(request.file.get(), entry)) return {FileAction::read, errno};
  // Without a journal nothing can be written in place.
  const bool journalled = !stateDirectory.empty();
  if (!journalled && request.mustStayInPlace) return {FileAction::noSavedBytes, 0};
  if (journalled && changesLengthOnlyAtTheEnd(edit, length))
    entry.route = JournalRoute::inPlace;
  else if (request.mustStayInPlace && movesInWindows(edit, length))
    entry.route = JournalRoute::windowed;
  else if (request.mustStayInPlace)
    entry.route = JournalRoute::moved;
  else
    entry.route = JournalRoute::replaced;

  FileFault fault;
  if (entry.route == JournalRoute::moved) {
    // One region from the first byte that changes to the end, with every old byte of it.
    const std::int64_t from = edit.empty() ? length : edit.front().offset;
    std::string old;
    if (!readExactly(request.file.get(), from, length - from, old, fault)) return fault;
    std::int64_t at = from;
    for (const ByteRegion& region : edit) {
      newTail.append(old, std::size_t(at - from), std::size_t(region.offset - at));
      newTail += region.bytes;
      at = region.offset + region.oldLength;
    }
    newTail.append(old, std::size_t(at - from), std::string::npos);
    entry.regions.push_back({from, length - from, std::int64_t(newTail.size()), blocksOf(newTail, from), -1});
    oldBytes.push_back(std::move(old));
    entry.kept = keptSamples(edit, length, from);
  } else {
    std::int64_t shift = 0;
    for (const ByteRegion& region : edit) {
      std::string old;
      if (!readExactly(request.file.get(), region.offset, region.oldLength, old, fault)) return fault;
      entry.regions.push_back({region.offset, region.oldLength, std::int64_t(region.bytes.size()),
                               blocksOf(region.bytes, region.offset + shift), -1});
      shift += std::int64_t(region.bytes.size()) - region.oldLength;
      oldBytes.push_back(std::move(old));
    }
    entry.kept = keptSamples(edit, length, length);
  }
  FnvHash kept;
  std::string bytes;
  for (const auto& [offset, count] : entry.kept) {
    if (!readExactly(request.file.get(), offset, count, bytes, fault)) return fault;
    kept.add(bytes);
  }
  entry.keptHash = kept.value;
  return {};
}

// Whether the file is still as its edit was worked out, and still the one its path names.
bool isUnchanged(int descriptor, const std::string& path, const struct stat& planned) {
  struct stat now {};
  struct stat named {};
  return ::fstat(descriptor, &now) == 0 && fileStampOf(now) == fileStampOf(planned) &&
         ::stat(path.c_str(), &named) == 0 && isSameFile(named, now);
}

// Writes an edit in place; false with errno.
bool writeInPlace(int descriptor, const RegionEdit& edit, const JournalFile& entry) {
  for (const ByteRegion& region : edit)
    if (!writeAllAt(descriptor, region.offset, region.bytes)) return false;
  return entry.newLength >= entry.oldLength || ::ftruncate(descriptor, entry.newLength) == 0;
}

// A moved edit writes its new bytes from the first that changes; they do not depend on the
// file's own, which it overwrites.
bool writeMoved(int descriptor, const JournalFile& entry, std::string_view newTail) {
  return writeAllAt(descriptor, entry.regions.front().offset, newTail) && ::ftruncate(descriptor, entry.newLength) == 0;
}

// Puts the old bytes back from memory, where the batch still has them, and syncs; a fault
// when even that fails (the journal then settles the file at the next repair).
FileFault restoreOldBytes(int descriptor, const JournalFile& entry, const std::vector<std::string>& oldBytes) {
  for (std::size_t i = 0; i < entry.regions.size(); ++i)
    if (!writeAllAt(descriptor, entry.regions[i].offset, oldBytes[i])) return {FileAction::restore, errno};
  if (::ftruncate(descriptor, entry.oldLength) != 0 || ::fdatasync(descriptor) != 0)
    return {FileAction::restore, errno};
  return {};
}

std::vector<FilePiece> piecesOf(int descriptor, const RegionEdit& edit, std::int64_t length) {
  std::vector<FilePiece> pieces;
  std::int64_t at = 0;
  for (const ByteRegion& region : edit) {
    if (region.offset > at) pieces.push_back(FilePiece::copy(descriptor, at, region.offset - at));
    if (!region.bytes.empty()) pieces.push_back(FilePiece::of(region.bytes));
    at = region.offset + region.oldLength;
  }
  if (length > at) pieces.push_back(FilePiece::copy(descriptor, at, length - at));
  return pieces;
}

}  // namespace

void EditBatch::write(std::vector<Pending>& group) {
  for (const Pending& pending : group) touched_.push_back(pending.request.path);
  std::string entries;
  std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> placed(group.size());
  for (std::size_t i = 0; i < group.size(); ++i) {
    Pending& pending = group[i];
    pending.fault =
        planEntry(stateDirectory_, pending.request, nextNumber_++, pending.entry, pending.oldBytes, pending.newTail);
    if (pending.fault.failed()) continue;
    std::vector<std::string_view> old(pending.oldBytes.begin(), pending.oldBytes.end());
    std::vector<std::string_view> added;
    if (pending.entry.route == JournalRoute::windowed)
      for (const ByteRegion& region : pending.request.edit) added.push_back(region.bytes);
    if (!stateDirectory_.empty()) appendJournalFile(entries, pending.entry, old, added, &placed[i]);
  }
  // The old bytes are on the disk before any file is touched, or no file is.
  if (!entries.empty()) {
    int error = 0;
    if (!startJournal(error) || !journal_->append(entries) || !journal_->sync()) {
      const FileFault fault{FileAction::saveOldBytes, error ? error : errno};
      for (Pending& pending : group)
        if (!pending.fault.failed()) pending.fault = fault;
    } else {
      // Where each region's bytes now stand in the journal, for a move taken up later.
      const std::int64_t base = journal_->length() - std::int64_t(entries.size());
      for (std::size_t i = 0; i < group.size(); ++i)
        for (std::size_t r = 0; r < placed[i].size(); ++r) {
          group[i].entry.regions[r].oldAt = base + placed[i][r].first;
          group[i].entry.regions[r].newAt = placed[i][r].second < 0 ? -1 : base + placed[i][r].second;
        }
    }
  }

  std::map<std::string, std::string> replacedIn;  // each directory a file was replaced in, and that file
  for (Pending& pending : group) {
    if (pending.fault.failed()) continue;
    const int descriptor = pending.request.file.get();
    if (pending.entry.route == JournalRoute::replaced) {
      const ReplacedFile replaced = replaceWithPieces(
          descriptor, pending.request.status, pending.request.path,
          piecesOf(descriptor, pending.request.edit, pending.entry.oldLength), DirectoryUpkeep::byCaller);
      pending.fault = replaced.fault;
      if (replaced.fault.failed()) continue;
      pending.request.file = UniqueFd(replaced.descriptor);
      replacedIn.emplace(splitPath(pending.request.path).directory, pending.request.path);
      pending.written = true;
      continue;
    }
    if (!isUnchanged(descriptor, pending.request.path, pending.request.status)) {
      pending.fault = {FileAction::changedMeanwhile, 0};
      continue;
    }
    if (pending.entry.route == JournalRoute::windowed) {
      writeWindowed(pending);
      continue;
    }
    const bool wrote = pending.entry.route == JournalRoute::moved
                           ? writeMoved(descriptor, pending.entry, pending.newTail)
                           : writeInPlace(descriptor, pending.request.edit, pending.entry);
    if (!wrote) {
      pending.fault = {FileAction::writeInPlace, errno};
      if (const FileFault restored = restoreOldBytes(descriptor, pending.entry, pending.oldBytes); restored.failed()) {
        pending.fault = restored;
        uncertain_ = true;
      }
      continue;
    }
    pending.written = true;
  }
  // One sync of the files written in place, once they all are: of each file system they lie
  // on, where it holds more than one (a sync of each would wait for the disk once a file);
  // the replaced ones were synced before their rename, and their directories are now. A file
  // whose new bytes cannot be told to be on the disk gets its old ones back, so that what
  // failed changed nothing.
  std::map<std::uint64_t, std::vector<Pending*>> byDevice;
  for (Pending& pending : group)
    if (pending.written && pending.entry.route != JournalRoute::replaced &&
        pending.entry.route != JournalRoute::windowed)
      byDevice[pending.request.status.st_dev].push_back(&pending);
  std::vector<Pending*> unsynced;
  for (const auto& [device, files] : byDevice)
    if (files.size() == 1 || ::syncfs(files.front()->request.file.get()) != 0)
      unsynced.insert(unsynced.end(), files.begin(), files.end());
  for (Pending* pending : unsynced)
    if (::fdatasync(pending->request.file.get()) != 0) {
      pending->fault = {FileAction::syncWritten, errno};
      pending->written = false;
      if (const FileFault restored = restoreOldBytes(pending->request.file.get(), pending->entry, pending->oldBytes);
          restored.failed()) {
        pending->fault = restored;
        uncertain_ = true;
      }
    }
  for (const auto& [directory, file] : replacedIn) (void)syncDirectoryOf(file);

  std::string notWritten;
  for (const Pending& pending : group)
    if (!pending.written && pending.fault.action != FileAction::restore)
      appendJournalNotWritten(notWritten, pending.entry.number);
  if (journal_ && !notWritten.empty()) (void)journal_->append(notWritten);

  for (Pending& pending : group)
    done_(pending.ticket, {pending.fault, pending.entry.route, std::move(pending.request.file)});
}

// A windowed edit syncs its file as it goes, and puts it back itself when a write fails.
void EditBatch::writeWindowed(Pending& pending) {
  MoveEdit forward = moveOf(pending.request.edit, pending.entry.oldLength);
  MoveEdit inverse;
  inverse.length = pending.entry.newLength;
  for (std::size_t i = 0; i < pending.entry.regions.size(); ++i) {
    forward.regions[i].journalAt = pending.entry.regions[i].newAt;
    const JournalRegion& region = pending.entry.regions[i];
    inverse.regions.push_back(
        {newOffsetOf(pending.entry, i), region.newLength, region.oldLength, region.oldAt, pending.oldBytes[i]});
  }
  const MoveResult moved = moveInPlace(pending.request.file.get(), pending.entry.identity, journal_->descriptor(),
                                       moveScratchPath(journalPath_, pending.entry.number), forward, inverse);
  pending.fault = moved.fault;
  pending.written = moved.outcome == MoveOutcome::done;
  if (moved.recordLeft) uncertain_ = true;
  if (moved.outcome == MoveOutcome::failed) {
    pending.fault = {FileAction::restore, moved.fault.error};
    uncertain_ = true;
  }
}

EditBatch::End EditBatch::finish() {
  flush();
  finished_ = true;
  // What killed replacements of the files left beside them goes, a directory listed once.
  if (!touched_.empty()) removeDeadCopies(touched_);
  touched_.clear();
  if (!journal_) return {};
  std::string end;
  appendJournalEnd(end);
  if (!uncertain_) (void)journal_->append(end);
  (void)journal_->close();
  journal_.reset();
  if (!uncertain_) forgetOlderJournals(stateDirectory_, journalPath_);
  return {true, journalPath_};
}

}  // namespace lumo
