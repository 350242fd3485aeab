// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/journal_check.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/file_io.h"
#include "system/fnv_hash.h"
#include "system/replace_file.h"

namespace lumo {

namespace {

// How much of a region is compared at a time.
constexpr std::int64_t compareChunk = std::int64_t(1) << 20;

// The offset in the new file of a byte the edit keeps, at `offset` of the old file.
std::int64_t movedOffset(const JournalFile& file, std::int64_t offset) {
  std::int64_t shift = 0;
  for (const JournalRegion& region : file.regions)
    if (region.offset + region.oldLength <= offset) shift += region.newLength - region.oldLength;
  return offset + shift;
}

// Reads exactly `count` bytes, or says the file is shorter; false on a read error.
bool readSpan(int descriptor, std::int64_t offset, std::int64_t count, std::string& bytes, FileFault& fault) {
  if (!readAt(descriptor, offset, std::size_t(count), bytes)) {
    fault = {FileAction::read, errno};
    return false;
  }
  return true;
}

// Whether the samples of the kept bytes hold, where the old file had them or where the new
// one has them.
bool keptBytesHold(int descriptor, std::int64_t length, const JournalFile& file, bool inNewFile, FileFault& fault) {
  if (file.kept.empty()) return true;
  FnvHash hash;
  std::string bytes;
  for (const auto& [offset, count] : file.kept) {
    const std::int64_t at = inNewFile ? movedOffset(file, offset) : offset;
    if (at > length - count) return false;
    if (!readSpan(descriptor, at, count, bytes, fault)) return false;
    if (std::int64_t(bytes.size()) != count) return false;
    hash.add(bytes);
  }
  return hash.value == file.keptHash;
}

// How the blocks of one region compare, the file's bytes standing at `fileAt` for the
// region's old bytes and at `newAt` for its new ones.
struct RegionCompare {
  bool allOld = true;
  bool allNew = true;
  bool someNeither = false;
};

// Compares a region of a replaced file with its old bytes where the old file had them
// (`askOld`) or with its new ones where the new file has them (`askNew`).
bool compareRegion(int descriptor, std::int64_t length, const JournalRegion& region, std::int64_t oldOffset,
                   std::int64_t newOffset, int journal, bool askOld, bool askNew, RegionCompare& result,
                   FileFault& fault) {
  const std::int64_t oldEnd = oldOffset + region.oldLength;
  const std::int64_t newEnd = newOffset + region.newLength;
  // Old bytes, where asked, against the journal's.
  if (askOld) {
    if (oldEnd > length) result.allOld = false;
    std::string fileBytes;
    std::string saved;
    for (std::int64_t at = oldOffset; result.allOld && at < oldEnd; at += compareChunk) {
      const std::int64_t count = std::min(compareChunk, oldEnd - at);
      if (!readSpan(descriptor, at, count, fileBytes, fault) ||
          !readSpan(journal, region.oldAt + (at - oldOffset), count, saved, fault))
        return false;
      if (std::int64_t(saved.size()) != count) {
        fault = {FileAction::savedBytesDamaged, 0};
        return false;
      }
      if (fileBytes != saved) result.allOld = false;
    }
  }
  if (askNew) {
    if (newEnd > length) result.allNew = false;
    std::string fileBytes;
    std::size_t block = 0;
    for (std::int64_t at = newOffset; result.allNew && at < newEnd;) {
      const std::int64_t blockEnd = std::min(newEnd, (at / journalBlockBytes + 1) * journalBlockBytes);
      if (!readSpan(descriptor, at, blockEnd - at, fileBytes, fault)) return false;
      if (block >= region.newBlocks.size() || fnvHashOf(fileBytes) != region.newBlocks[block]) result.allNew = false;
      ++block;
      at = blockEnd;
    }
  }
  return true;
}

// The blocks of a region written in place, each of which must hold its old bytes or its
// new ones; a block past the old end may hold anything.
bool compareInPlace(int descriptor, std::int64_t length, const JournalRegion& region, int journal,
                    RegionCompare& result, FileFault& fault) {
  const std::int64_t offset = region.offset;
  const std::int64_t oldEnd = offset + region.oldLength;
  const std::int64_t newEnd = offset + region.newLength;
  const std::int64_t end = std::max(oldEnd, newEnd);
  std::string fileBytes;
  std::string saved;
  std::size_t block = 0;
  for (std::int64_t at = offset; at < end;) {
    if (at >= length) {
      // Past the file's end: it holds neither view's bytes there.
      result.allOld = result.allOld && at >= oldEnd;
      result.allNew = result.allNew && at >= newEnd;
      if (at < oldEnd && at < newEnd) result.someNeither = true;
      break;
    }
    const std::int64_t cellEnd = std::min(end, (at / journalBlockBytes + 1) * journalBlockBytes);
    if (!readSpan(descriptor, at, cellEnd - at, fileBytes, fault)) return false;
    const auto present = std::int64_t(fileBytes.size());
    bool oldOk = true;
    if (at < oldEnd) {
      const std::int64_t count = std::min(cellEnd, oldEnd) - at;
      if (!readSpan(journal, region.oldAt + (at - offset), count, saved, fault)) return false;
      if (std::int64_t(saved.size()) != count) {
        fault = {FileAction::savedBytesDamaged, 0};
        return false;
      }
      oldOk = present >= count && std::string_view(fileBytes).substr(0, std::size_t(count)) == saved;
    }
    bool newOk = true;
    if (at < newEnd) {
      const std::int64_t count = std::min(cellEnd, newEnd) - at;
      newOk = present >= count && block < region.newBlocks.size() &&
              fnvHashOf(std::string_view(fileBytes).substr(0, std::size_t(count))) == region.newBlocks[block];
      ++block;
    }
    result.allOld = result.allOld && oldOk;
    result.allNew = result.allNew && newOk;
    if (!oldOk && !newOk) result.someNeither = true;
    at = cellEnd;
  }
  return true;
}

FileCheck checkReplaced(int descriptor, std::int64_t length, const JournalFile& file, int journal) {
  FileCheck check;
  for (const bool old : {true, false}) {
    if (length != (old ? file.oldLength : file.newLength)) continue;
    if (!keptBytesHold(descriptor, length, file, !old, check.fault)) {
      if (check.fault.failed()) return check;
      continue;
    }
    RegionCompare compared;
    bool all = true;
    for (std::size_t i = 0; all && i < file.regions.size(); ++i) {
      if (!compareRegion(descriptor, length, file.regions[i], file.regions[i].offset, newOffsetOf(file, i), journal,
                         old, !old, compared, check.fault))
        return check;
      all = old ? compared.allOld : compared.allNew;
    }
    if (all) {
      check.state = old ? FileState::old : FileState::edited;
      return check;
    }
  }
  check.state = FileState::changed;
  return check;
}

}  // namespace

FileCheck checkFile(int descriptor, const struct stat& status, const JournalFile& file, int journal) {
  const std::int64_t length = status.st_size;
  // A windowed edit leaves a file old or new once its move is taken up.
  if (file.route == JournalRoute::replaced || file.route == JournalRoute::windowed)
    return checkReplaced(descriptor, length, file, journal);
  FileCheck check;
  if (length < std::min(file.oldLength, file.newLength) || length > std::max(file.oldLength, file.newLength) ||
      !keptBytesHold(descriptor, length, file, false, check.fault))
    return check;
  RegionCompare compared;
  for (const JournalRegion& region : file.regions)
    if (!compareInPlace(descriptor, length, region, journal, compared, check.fault)) return check;
  if (compared.someNeither) return check;
  check.state = compared.allNew && length == file.newLength   ? FileState::edited
                : compared.allOld && length == file.oldLength ? FileState::old
                                                              : FileState::between;
  return check;
}

bool identifyFile(int descriptor, JournalFile& file) {
  struct statx status {};
  if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) return false;
  // As stat(2) gives it, so that the identity compares with every other of the program.
  file.identity = {std::uint64_t(makedev(status.stx_dev_major, status.stx_dev_minor)), status.stx_ino};
  file.birthSeconds = file.birthNanoseconds = -1;
  if (status.stx_mask & STATX_BTIME) {
    file.birthSeconds = status.stx_btime.tv_sec;
    file.birthNanoseconds = status.stx_btime.tv_nsec;
  }
  return true;
}

bool isJournalledFile(int descriptor, const std::string& path, const JournalFile& file) {
  JournalFile now;
  if (!identifyFile(descriptor, now) || now.identity != file.identity) return false;
  if (now.birthSeconds >= 0 || file.birthSeconds >= 0)
    return now.birthSeconds == file.birthSeconds && now.birthNanoseconds == file.birthNanoseconds;
  return path == file.path;
}

FileFault restoreInPlace(int descriptor, const JournalFile& file, int journal) {
  for (const JournalRegion& region : file.regions) {
    const CopyResult copied = copyBytes(journal, region.oldAt, region.oldLength, descriptor, region.offset);
    if (!copied.copied()) {
      if (copied.outcome == CopyResult::Outcome::readFailed || copied.outcome == CopyResult::Outcome::sourceEnded)
        return {FileAction::savedBytesDamaged, copied.error};
      return {FileAction::restore, copied.error};
    }
  }
  if (::ftruncate(descriptor, file.oldLength) != 0 || ::fdatasync(descriptor) != 0) return {FileAction::restore, errno};
  return {};
}

ReplacedBack replaceWithOldBytes(int descriptor, const struct stat& expected, const JournalFile& file, int journal) {
  // The file as it stands with each region's new bytes taken out and its old ones put in.
  std::vector<FilePiece> pieces;
  std::int64_t at = 0;
  for (std::size_t i = 0; i < file.regions.size(); ++i) {
    const JournalRegion& region = file.regions[i];
    const std::int64_t newAt = newOffsetOf(file, i);
    if (newAt > at) pieces.push_back(FilePiece::copy(descriptor, at, newAt - at));
    if (region.oldLength > 0) pieces.push_back(FilePiece::copy(journal, region.oldAt, region.oldLength));
    at = newAt + region.newLength;
  }
  if (file.newLength > at) pieces.push_back(FilePiece::copy(descriptor, at, file.newLength - at));
  const ReplacedFile replaced = replaceWithPieces(descriptor, expected, file.path, pieces);
  return {replaced.descriptor, replaced.fault};
}

MoveEdit forwardMoveOf(const JournalFile& file) {
  MoveEdit edit;
  edit.length = file.oldLength;
  for (const JournalRegion& region : file.regions)
    edit.regions.push_back({region.offset, region.oldLength, region.newLength, region.newAt, {}});
  return edit;
}

MoveEdit inverseMoveOf(const JournalFile& file) {
  MoveEdit edit;
  edit.length = file.newLength;
  for (std::size_t i = 0; i < file.regions.size(); ++i) {
    const JournalRegion& region = file.regions[i];
    edit.regions.push_back({newOffsetOf(file, i), region.newLength, region.oldLength, region.oldAt, {}});
  }
  return edit;
}

}  // namespace lumo
