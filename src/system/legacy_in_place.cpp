// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/legacy_in_place.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "system/file_io.h"
#include "system/fnv_hash.h"
#include "system/locked_file.h"
#include "system/replace_file.h"
#include "system/state_record.h"

namespace lumo {

namespace {

// Settles in-place edits recorded in the older format, where one file holds a text header followed
// by the bytes the edit was to overwrite. Each record found in the state folder is parsed and
// checked against its own size, then its file is opened, identified and compared by length and
// hash. A file caught halfway gets the saved bytes and its old length back. The record is removed
// unless settling failed, so a later run can try again.
constexpr std::string_view headerLine = "lumo-renamer saved bytes 2";
constexpr std::string_view namePrefix = "in-place-";
constexpr std::size_t maximumHeaderBytes = 64 * 1024;

// The words of one line of the header, in turn.
class Words {
 public:
  // Takes one line off the front of `rest`, so objects must be built in the order of the header's
  // lines. With no newline left or another first word, `ok_` stays false and the line counts as
  // unread.
  Words(std::string_view& rest, std::string_view name) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return;
    words_ = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    ok_ = word() == name;
  }
  std::string_view word() {
    const std::size_t space = words_.find(' ');
    const std::string_view word = words_.substr(0, space);
    words_ = space == std::string_view::npos ? std::string_view() : words_.substr(space + 1);
    return word;
  }
  // The whole word must be a number that fits the type; "12x", an empty word or an overflow clears
  // `ok_`, which nothing sets again.
  template <typename Number>
  Number number() {
    const std::string_view text = word();
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) ok_ = false;
    return value;
  }
  // Reads a count and then that many pairs: "2 0 10 50 5" gives 10 bytes at 0 and 5 bytes at 50.
  // The loop ends at the first bad number, so a count larger than the line holds cannot run on.
  bool regions(std::vector<LegacyRegion>& regions) {
    const auto count = number<std::size_t>();
    for (std::size_t i = 0; ok_ && i < count; ++i) {
      // Braces evaluate left to right, so the offset is read before the length.
      const LegacyRegion region{number<std::int64_t>(), number<std::int64_t>()};
      if (region.offset < 0 || region.length < 0) ok_ = false;
      regions.push_back(region);
    }
    return finished();
  }
  bool finished() const { return ok_ && words_.empty(); }
  bool ok() const { return ok_; }

 private:
  std::string_view words_;
  bool ok_ = false;
};

// Two hex digits make a byte: "2f61" becomes "/a". An odd length or any other character gives
// nothing.
std::optional<std::string> unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); at += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    if (error != std::errc() || end != text.data() + at + 2) return std::nullopt;
    bytes += char(value);
  }
  return bytes;
}

// Adds `length` bytes from `offset` to the hash; false when they cannot all be read (fewer
// bytes are a mismatch, with `error` 0).
bool hashBytes(int descriptor, std::int64_t offset, std::int64_t length, FnvHash& hash, int& error) {
  // Reads 1 MiB at a time, so a long region never sits in memory whole.
  constexpr std::int64_t piece = std::int64_t(1) << 20;
  std::string buffer;
  for (std::int64_t done = 0; done < length;) {
    const auto count = std::size_t(std::min(piece, length - done));
    if (!readAt(descriptor, offset + done, count, buffer)) {
      error = errno;
      return false;
    }
    if (buffer.size() < count) return false;
    hash.add(buffer);
    done += std::int64_t(count);
  }
  return true;
}

// One hash runs over all regions in their listed order. False means a mismatch or a failed read,
// so callers must look at `error` before trusting it.
bool regionsHash(int descriptor, const std::vector<LegacyRegion>& regions, std::uint64_t expected, int& error) {
  FnvHash hash;
  for (const LegacyRegion& region : regions)
    if (!hashBytes(descriptor, region.offset, region.length, hash, error)) return false;
  return hash.value == expected;
}

RepairResult settleOne(const LegacyInPlaceEdit& edit, int record) {
  LockedFile file = openLocked(edit.path);
  if (!file.fd.isOpen()) {
    if (file.error == ENOENT || file.error == ENOTDIR || file.error == 0) return {RepairOutcome::changedSince, {}};
    return {RepairOutcome::failed, {FileAction::open, file.error}};
  }
  const int descriptor = file.fd.get();
  struct statx status {};
  // statx is used because fstat reports no birth time.
  if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0)
    return {RepairOutcome::failed, {FileAction::read, errno}};
  // Major number in the upper half, minor in the lower: 8 and 1 give 0x800000001.
  const std::uint64_t device = (std::uint64_t(status.stx_dev_major) << 32) | status.stx_dev_minor;
  const bool born = (status.stx_mask & STATX_BTIME) != 0;
  // Where the file system keeps no birth time, only a record with negative seconds matches.
  const bool sameBirth = born ? edit.birthSeconds == status.stx_btime.tv_sec &&
                                    edit.birthNanoseconds == std::int64_t(status.stx_btime.tv_nsec)
                              : edit.birthSeconds < 0;
  // Another file that took the inode number, or the name: the edit's file is no more.
  if (device != edit.device || status.stx_ino != edit.inode || !sameBirth) return {RepairOutcome::changedSince, {}};
  const auto length = std::int64_t(file.status.st_size);
  int error = 0;
  // The cheap length comparison comes first, so a file of another length is not hashed here.
  if (length == edit.newLength && regionsHash(descriptor, edit.checked, edit.check, error))
    return {RepairOutcome::foundComplete, {}};
  if (error != 0) return {RepairOutcome::failed, {FileAction::read, error}};
  // With an old length of 100 and a new one of 120, a file of 100 to 120 bytes may be halfway,
  // provided the kept regions still hash as recorded.
  const bool between = length >= std::min(edit.oldLength, edit.newLength) &&
                       length <= std::max(edit.oldLength, edit.newLength) &&
                       (edit.kept.empty() || regionsHash(descriptor, edit.kept, edit.keptCheck, error));
  if (error != 0) return {RepairOutcome::failed, {FileAction::read, error}};
  if (!between) return {RepairOutcome::changedSince, {}};
  // Saved regions lie back to back in the record: with data at 200 and a first region of 10 bytes,
  // the second is read from 210.
  std::int64_t from = edit.dataOffset;
  for (const LegacyRegion& region : edit.saved) {
    const CopyResult copied = copyBytes(record, from, region.length, descriptor, region.offset);
    if (!copied.copied()) return {RepairOutcome::failed, {FileAction::restore, copied.error}};
    from += region.length;
  }
  // The old length and the sync must both succeed before this counts as restored, since the caller
  // then deletes the record holding the saved bytes.
  if (::ftruncate(descriptor, edit.oldLength) != 0 || ::fsync(descriptor) != 0)
    return {RepairOutcome::failed, {FileAction::restore, errno}};
  return {RepairOutcome::restored, {}};
}

}  // namespace

std::optional<LegacyInPlaceEdit> parseLegacyInPlaceEdit(std::string_view header, std::int64_t recordSize) {
  const std::size_t end = header.find("\n\n");
  if (end == std::string_view::npos) return std::nullopt;
  // Keeps the first of the two newlines, so that the last header line is terminated like the
  // others.
  std::string_view rest = header.substr(0, end + 1);
  LegacyInPlaceEdit edit;
  edit.dataOffset = std::int64_t(end + 2);
  const std::size_t first = rest.find('\n');
  if (rest.substr(0, first) != headerLine) return std::nullopt;
  rest.remove_prefix(first + 1);
  Words file(rest, "file");
  edit.device = file.number<std::uint64_t>();
  edit.inode = file.number<std::uint64_t>();
  edit.birthSeconds = file.number<std::int64_t>();
  edit.birthNanoseconds = file.number<std::int64_t>();
  Words path(rest, "path");
  const std::optional<std::string> pathBytes = path.ok() ? unhex(path.word()) : std::nullopt;
  Words length(rest, "length");
  edit.oldLength = length.number<std::int64_t>();
  edit.newLength = length.number<std::int64_t>();
  Words check(rest, "check");
  edit.check = check.number<std::uint64_t>();
  Words checked(rest, "checked");
  const bool checkedRead = checked.regions(edit.checked);
  Words saved(rest, "saved");
  const bool savedRead = saved.regions(edit.saved);
  Words kept(rest, "kept");
  edit.keptCheck = kept.number<std::uint64_t>();
  // Parse failures gather in the line objects and are judged together here. The regions of the
  // last line are read within this condition, before `rest` is required to be empty.
  if (!file.finished() || !pathBytes || pathBytes->empty() || !path.finished() || !length.finished() ||
      !check.finished() || !checkedRead || !savedRead || !kept.regions(edit.kept) || !rest.empty())
    return std::nullopt;
  edit.path = *pathBytes;
  if (edit.oldLength < 0 || edit.newLength < 0 || edit.dataOffset > recordSize) return std::nullopt;
  // Each region within its file, and the saved bytes exactly what follows the header;
  // compared without sums that could overflow.
  const auto within = [](const std::vector<LegacyRegion>& regions, std::int64_t fileLength) {
    return std::all_of(regions.begin(), regions.end(), [&](const LegacyRegion& region) {
      // For a 100-byte file, 10 bytes at 90 fit and 10 bytes at 91 do not. Negative values were
      // refused while parsing.
      return region.length <= fileLength && region.offset <= fileLength - region.length;
    });
  };
  if (!within(edit.saved, edit.oldLength) || !within(edit.kept, edit.oldLength) ||
      !within(edit.checked, edit.newLength))
    return std::nullopt;
  std::int64_t dataBytes = 0;
  const std::int64_t room = recordSize - edit.dataOffset;
  for (const LegacyRegion& region : edit.saved) {
    // `dataBytes` never exceeds `room`, so this subtraction cannot go negative.
    if (region.length > room - dataBytes) return std::nullopt;
    dataBytes += region.length;
  }
  // Left-over bytes are refused too, as they would mean the header does not describe this record.
  if (dataBytes != room) return std::nullopt;
  return edit;
}

void settleLegacyInPlaceEdits(const std::string& stateDirectory,
                              const std::function<void(const SettledFile&)>& settled) {
  if (stateDirectory.empty()) return;
  std::vector<std::string> records;
  if (DIR* directory = ::opendir(stateDirectory.c_str())) {
    while (const dirent* entry = ::readdir(directory)) {
      const std::string_view name = entry->d_name;
      if (name.starts_with(namePrefix) && name.find('.') == std::string_view::npos)
        records.push_back(stateDirectory + std::string(name));
    }
    ::closedir(directory);
  }
  // Runs over names gathered beforehand, because the loop deletes from the folder that was being
  // listed.
  for (const std::string& path : records) {
    // A save a kill cut short left a copy that never got the record's name.
    removeDeadCopies(path);
    UniqueFd record = openStateFile(path, O_RDONLY);
    struct stat status {};
    std::string header;
    std::optional<LegacyInPlaceEdit> edit;
    // Only the header has to fit in this limit; the saved bytes after it may be far longer.
    if (record.isOpen() && ::fstat(record.get(), &status) == 0 &&
        readAt(record.get(), 0, std::min<std::size_t>(std::size_t(status.st_size), maximumHeaderBytes), header))
      edit = parseLegacyInPlaceEdit(header, status.st_size);
    // An unreadable record names no file, so it is reported under its own path and left in place.
    if (!edit) {
      if (settled) settled({path, {RepairOutcome::failed, {FileAction::savedBytesDamaged, 0}}});
      continue;
    }
    const RepairResult result = settleOne(*edit, record.get());
    if (settled) settled({edit->path, result});
    if (result.outcome != RepairOutcome::failed) (void)::unlink(path.c_str());
  }
}

}  // namespace lumo
