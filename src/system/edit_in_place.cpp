#include "system/edit_in_place.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "system/file_io.h"
#include "system/fnv_hash.h"
#include "system/replace_file.h"

namespace lumo {

namespace {

// The saved bytes of one edit: a header of text lines, an empty line, then the saved
// regions' old bytes one after the other.
//
//   lumo-renamer saved bytes 2
//   file DEVICE INODE BIRTH-SECONDS BIRTH-NANOSECONDS   (birth -1 -1 where not known)
//   path HEX                                            (the file's path when saved)
//   length OLD NEW
//   check HASH                                          (of the new bytes of the checked regions)
//   checked COUNT OFFSET LENGTH...                      (regions of the new file)
//   saved COUNT OFFSET LENGTH...                        (regions of the old file)
//   kept HASH COUNT OFFSET LENGTH...                    (samples of what the edit never writes)
constexpr std::string_view headerLine = "lumo-renamer saved bytes 2";
// A header is a few hundred bytes, its path at most a few thousand.
constexpr std::size_t maximumHeaderBytes = 64 * 1024;

struct Region {
  std::int64_t offset = 0;
  std::int64_t length = 0;
};

// Which file the bytes were saved from. The birth time tells a file from a later one that
// got the same inode number after the first was deleted; where the file system does not
// keep it, the path has to do.
struct Identity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t birthSeconds = -1;
  std::int64_t birthNanoseconds = -1;

  bool operator==(const Identity&) const = default;
};

struct SavedEdit {
  Identity file;
  std::string path;
  std::int64_t oldLength = 0;
  std::int64_t newLength = 0;
  std::uint64_t check = 0;
  std::vector<Region> checked;
  std::vector<Region> saved;
  // Bytes of the old file that the edit leaves where they are, sampled: while they and the
  // length still fit, the file is as the edit left it; otherwise it changed since.
  std::uint64_t keptCheck = 0;
  std::vector<Region> kept;
  std::int64_t dataOffset = 0;  // where the saved bytes begin in the record
};

bool identify(int descriptor, Identity& identity) {
  struct statx status {};
  if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) return false;
  identity.device = (std::uint64_t(status.stx_dev_major) << 32) | status.stx_dev_minor;
  identity.inode = status.stx_ino;
  if (status.stx_mask & STATX_BTIME) {
    identity.birthSeconds = status.stx_btime.tv_sec;
    identity.birthNanoseconds = status.stx_btime.tv_nsec;
  }
  return true;
}

bool isSameFile(const SavedEdit& saved, const Identity& identity, const std::string& path) {
  if (saved.file.device != identity.device || saved.file.inode != identity.inode) return false;
  if (saved.file.birthSeconds >= 0 || identity.birthSeconds >= 0) return saved.file == identity;
  return saved.path == path;
}

std::string recordPath(const std::string& directory, const Identity& identity) {
  return directory + "in-place-" + std::to_string(identity.device) + "-" + std::to_string(identity.inode);
}

// Adds `length` bytes of the file from `offset` to the check; false when they cannot all
// be read (fewer bytes count as a mismatch, not a failure: `error` stays 0).
bool checkBytes(int descriptor, std::int64_t offset, std::int64_t length, FnvHash& check, int& error) {
  constexpr std::int64_t piece = std::int64_t(1) << 20;
  std::string buffer;
  for (std::int64_t done = 0; done < length;) {
    const std::size_t count = static_cast<std::size_t>(std::min(piece, length - done));
    if (!readAt(descriptor, offset + done, count, buffer)) {
      error = errno;
      return false;
    }
    if (buffer.size() < count) return false;
    check.add(buffer);
    done += std::int64_t(count);
  }
  return true;
}

std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const char byte : bytes) {
    text += digits[static_cast<unsigned char>(byte) >> 4];
    text += digits[static_cast<unsigned char>(byte) & 15];
  }
  return text;
}

std::optional<std::string> unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); at += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    if (error != std::errc() || end != text.data() + at + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

void appendRegions(std::string& text, std::string_view name, const std::vector<Region>& regions) {
  text += std::string(name) + ' ' + std::to_string(regions.size());
  for (const Region& region : regions)
    text += ' ' + std::to_string(region.offset) + ' ' + std::to_string(region.length);
  text += '\n';
}

std::string renderHeader(const SavedEdit& saved) {
  std::string text = std::string(headerLine) + '\n';
  text += "file " + std::to_string(saved.file.device) + ' ' + std::to_string(saved.file.inode) + ' ' +
          std::to_string(saved.file.birthSeconds) + ' ' + std::to_string(saved.file.birthNanoseconds) + '\n';
  text += "path " + hex(saved.path) + '\n';
  text += "length " + std::to_string(saved.oldLength) + ' ' + std::to_string(saved.newLength) + '\n';
  text += "check " + std::to_string(saved.check) + '\n';
  appendRegions(text, "checked", saved.checked);
  appendRegions(text, "saved", saved.saved);
  appendRegions(text, "kept " + std::to_string(saved.keptCheck), saved.kept);
  return text + '\n';
}

// Reads the words of one header line in turn.
class HeaderLine {
 public:
  HeaderLine(std::string_view& rest, std::string_view name) {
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
  template <typename Number>
  Number number() {
    const std::string_view text = word();
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) ok_ = false;
    return value;
  }
  bool regions(std::vector<Region>& regions) {
    const std::size_t count = number<std::size_t>();
    for (std::size_t i = 0; ok_ && i < count; ++i) {
      const Region region{number<std::int64_t>(), number<std::int64_t>()};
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

std::optional<SavedEdit> parseHeader(std::string_view bytes, std::int64_t recordSize) {
  const std::size_t end = bytes.find("\n\n");
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view rest = bytes.substr(0, end + 1);
  SavedEdit saved;
  saved.dataOffset = std::int64_t(end + 2);
  const std::size_t first = rest.find('\n');
  if (rest.substr(0, first) != headerLine) return std::nullopt;
  rest.remove_prefix(first + 1);

  HeaderLine file(rest, "file");
  saved.file = {file.number<std::uint64_t>(), file.number<std::uint64_t>(), file.number<std::int64_t>(),
                file.number<std::int64_t>()};
  HeaderLine path(rest, "path");
  const std::optional<std::string> pathBytes = path.ok() ? unhex(path.word()) : std::nullopt;
  HeaderLine length(rest, "length");
  saved.oldLength = length.number<std::int64_t>();
  saved.newLength = length.number<std::int64_t>();
  HeaderLine check(rest, "check");
  saved.check = check.number<std::uint64_t>();
  HeaderLine checked(rest, "checked");
  HeaderLine savedRegions(rest, "saved");
  const bool savedRead = savedRegions.regions(saved.saved);
  HeaderLine kept(rest, "kept");
  saved.keptCheck = kept.number<std::uint64_t>();
  if (!file.finished() || !pathBytes || !path.finished() || !length.finished() || !check.finished() ||
      !checked.regions(saved.checked) || !savedRead || !kept.regions(saved.kept) || !rest.empty())
    return std::nullopt;
  saved.path = *pathBytes;
  if (saved.oldLength < 0 || saved.newLength < 0) return std::nullopt;

  // Each region within the old file, and the saved bytes exactly what follows the header;
  // compared without sums that a made-up header could overflow.
  std::int64_t dataBytes = 0;
  const std::int64_t room = recordSize - saved.dataOffset;
  for (const Region& region : saved.saved) {
    if (region.length > saved.oldLength || region.offset > saved.oldLength - region.length) return std::nullopt;
    if (region.length > room - dataBytes) return std::nullopt;
    dataBytes += region.length;
  }
  for (const Region& region : saved.kept)
    if (region.length > saved.oldLength || region.offset > saved.oldLength - region.length) return std::nullopt;
  if (dataBytes != room) return std::nullopt;
  return saved;
}

// Writes the saved old bytes back and gives the file its old length; false with errno.
bool restore(int descriptor, int record, const SavedEdit& saved) {
  std::int64_t from = saved.dataOffset;
  for (const Region& region : saved.saved) {
    const CopyResult copied = copyBytes(record, from, region.length, descriptor, region.offset);
    if (!copied.copied()) {
      errno = copied.error ? copied.error : EIO;
      return false;
    }
    from += region.length;
  }
  return ::ftruncate(descriptor, saved.oldLength) == 0 && ::fsync(descriptor) == 0;
}

// Whether the file can be one that the edit left part way: as long as the old or the new
// file or in between, with the bytes the edit never writes where they were. A file that
// another program changed since is not, and must not get the old bytes back.
bool couldBeCutShort(int descriptor, const SavedEdit& saved, int& error) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    error = errno;
    return false;
  }
  if (status.st_size < std::min(saved.oldLength, saved.newLength) ||
      status.st_size > std::max(saved.oldLength, saved.newLength))
    return false;
  if (saved.kept.empty()) return true;
  FnvHash kept;
  for (const Region& region : saved.kept)
    if (!checkBytes(descriptor, region.offset, region.length, kept, error)) return false;
  return kept.value == saved.keptCheck;
}

// Whether the file holds every byte the edit was to write.
bool isComplete(int descriptor, const SavedEdit& saved, int& error) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    error = errno;
    return false;
  }
  if (status.st_size != saved.newLength) return false;
  FnvHash check;
  for (const Region& region : saved.checked)
    if (!checkBytes(descriptor, region.offset, region.length, check, error)) return false;
  return check.value == saved.check;
}

// The record of the edit and what it checks, for a file of `oldLength` bytes. When the new
// start has the old start's length, only the two ends are written and saved; otherwise the
// bytes between move, and the whole file is saved and checked.
std::optional<SavedEdit> planEdit(int descriptor, const std::string& path, const FileEdit& edit, std::int64_t oldLength,
                                  FileFault& fault) {
  SavedEdit saved;
  if (!identify(descriptor, saved.file)) {
    fault = {FileAction::read, errno};
    return std::nullopt;
  }
  saved.path = path;
  saved.oldLength = oldLength;
  saved.newLength = editedLength(edit);
  const std::int64_t startLength = edit.startLength;
  const std::int64_t endLength = std::int64_t(edit.newEnd.size());
  FnvHash check;
  check.add(edit.newStart);
  if (std::int64_t(edit.newStart.size()) == startLength) {
    if (startLength > 0) saved.saved.push_back({0, startLength});
    if (oldLength > edit.endOffset) saved.saved.push_back({edit.endOffset, oldLength - edit.endOffset});
    if (startLength > 0) saved.checked.push_back({0, startLength});
    if (endLength > 0) saved.checked.push_back({edit.endOffset, endLength});
    // The bytes between the ends stay; a sample at each end of them is enough to see
    // another program's edit, which moves them.
    constexpr std::int64_t sample = 64 * 1024;
    const std::int64_t middle = edit.endOffset - startLength;
    if (middle > 2 * sample) {
      saved.kept = {{startLength, sample}, {edit.endOffset - sample, sample}};
    } else if (middle > 0) {
      saved.kept = {{startLength, middle}};
    }
    FnvHash kept;
    int error = 0;
    for (const Region& region : saved.kept)
      if (!checkBytes(descriptor, region.offset, region.length, kept, error)) {
        fault = error ? FileFault{FileAction::read, error} : FileFault{FileAction::readShort, 0};
        return std::nullopt;
      }
    saved.keptCheck = kept.value;
  } else {
    if (oldLength > 0) saved.saved.push_back({0, oldLength});
    saved.checked.push_back({0, saved.newLength});
    int error = 0;
    if (!checkBytes(descriptor, startLength, edit.endOffset - startLength, check, error)) {
      fault = error ? FileFault{FileAction::read, error} : FileFault{FileAction::readShort, 0};
      return std::nullopt;
    }
  }
  check.add(edit.newEnd);
  saved.check = check.value;
  return saved;
}

// Writes the record, complete and on the disk before it has its name; its descriptor, or -1.
int saveOldBytes(int descriptor, const std::string& target, SavedEdit& saved, FileFault& fault) {
  int error = 0;
  std::optional<BesideCopy> record = BesideCopy::create(target, nullptr, &error);
  if (!record) {
    fault = {FileAction::saveOldBytes, error};
    return -1;
  }
  const std::string header = renderHeader(saved);
  saved.dataOffset = std::int64_t(header.size());
  if (!writeAll(record->descriptor(), header)) {
    fault = {FileAction::saveOldBytes, errno};
    return -1;
  }
  std::int64_t at = saved.dataOffset;
  for (const Region& region : saved.saved) {
    const CopyResult copied = copyBytes(descriptor, region.offset, region.length, record->descriptor(), at);
    if (!copied.copied()) {
      fault = copied.outcome == CopyResult::Outcome::writeFailed  ? FileFault{FileAction::saveOldBytes, copied.error}
              : copied.outcome == CopyResult::Outcome::readFailed ? FileFault{FileAction::read, copied.error}
                                                                  : FileFault{FileAction::readShort, 0};
      return -1;
    }
    at += region.length;
  }
  if (!record->commit()) {
    fault = {FileAction::saveOldBytes, record->failure().error};
    return -1;
  }
  return record->release();
}

// The edit itself, once the old bytes are safe; false with errno.
bool writeEdit(int descriptor, int record, const FileEdit& edit, const SavedEdit& saved) {
  if (!writeAllAt(descriptor, 0, edit.newStart)) return false;
  const std::int64_t middleAt = std::int64_t(edit.newStart.size());
  const std::int64_t middle = edit.endOffset - edit.startLength;
  if (middleAt != edit.startLength) {
    // The bytes between move: they come from the saved copy, which no write here touches.
    const CopyResult copied = copyBytes(record, saved.dataOffset + edit.startLength, middle, descriptor, middleAt);
    if (!copied.copied()) {
      errno = copied.error ? copied.error : EIO;
      return false;
    }
  }
  return writeAllAt(descriptor, middleAt + middle, edit.newEnd) && ::ftruncate(descriptor, saved.newLength) == 0 &&
         ::fsync(descriptor) == 0;
}

}  // namespace

FileFault editInPlace(int descriptor, const std::string& path, const FileEdit& edit,
                      const std::string& savedDirectory) {
  if (savedDirectory.empty()) return {FileAction::noSavedBytes, 0};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return {FileAction::read, errno};
  if (edit.startLength < 0 || edit.startLength > edit.endOffset || edit.endOffset > status.st_size)
    return {FileAction::readShort, 0};
  FileFault fault;
  std::optional<SavedEdit> saved = planEdit(descriptor, path, edit, status.st_size, fault);
  if (!saved) return fault;
  const std::string target = recordPath(savedDirectory, saved->file);
  const int record = saveOldBytes(descriptor, target, *saved, fault);
  if (record < 0) return fault;

  if (!writeEdit(descriptor, record, edit, *saved)) {
    fault = {FileAction::writeInPlace, errno};
    if (!restore(descriptor, record, *saved)) fault = {FileAction::restore, errno};
  }
  ::close(record);
  // Kept only while the file may be mixed. A record that fails to go names a complete
  // edit (or a restored file), which the next repair recognises and lets be.
  if (fault.action != FileAction::restore) (void)::unlink(target.c_str());
  return fault;
}

bool mayHoldCutShortEdits(const std::string& savedDirectory) {
  if (savedDirectory.empty()) return false;
  DIR* directory = ::opendir(savedDirectory.c_str());
  if (!directory) return errno != ENOENT && errno != ENOTDIR;
  bool any = false;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      any = true;
      break;
    }
  }
  ::closedir(directory);
  return any;
}

RepairResult repairCutShortEdit(int descriptor, const std::string& path, const std::string& savedDirectory) {
  if (savedDirectory.empty()) return {};
  Identity identity;
  if (!identify(descriptor, identity)) return {RepairOutcome::failed, {FileAction::read, errno}};
  const std::string target = recordPath(savedDirectory, identity);
  // A run killed while it saved the old bytes left a copy that never got the record's name.
  removeDeadCopies(target);
  const int record = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (record < 0 && (errno == ENOENT || errno == ENOTDIR)) return {};
  if (record < 0) return {RepairOutcome::failed, {FileAction::savedBytesDamaged, errno}};

  RepairResult result;
  struct stat status {};
  std::string header;
  std::optional<SavedEdit> saved;
  if (::fstat(record, &status) != 0 || !S_ISREG(status.st_mode) ||
      !readAt(record, 0, std::min<std::size_t>(std::size_t(status.st_size), maximumHeaderBytes), header)) {
    result = {RepairOutcome::failed, {FileAction::savedBytesDamaged, errno}};
  } else if (!(saved = parseHeader(header, status.st_size))) {
    result = {RepairOutcome::failed, {FileAction::savedBytesDamaged, 0}};
  } else if (!isSameFile(*saved, identity, path)) {
    // Saved from a file that has since gone and left its inode number to this one; an
    // edit of this file will replace it.
  } else if (int error = 0; isComplete(descriptor, *saved, error)) {
    result.outcome = RepairOutcome::foundComplete;
  } else if (error != 0) {
    result = {RepairOutcome::failed, {FileAction::read, error}};
  } else if (!couldBeCutShort(descriptor, *saved, error)) {
    if (error != 0) {
      result = {RepairOutcome::failed, {FileAction::read, error}};
    } else {
      // Changed since by someone else: the saved bytes belong to a file that is no more.
      result.outcome = RepairOutcome::changedSince;
    }
  } else if (!restore(descriptor, record, *saved)) {
    result = {RepairOutcome::failed, {FileAction::restore, errno}};
  } else {
    result.outcome = RepairOutcome::restored;
  }
  ::close(record);
  if (result.outcome == RepairOutcome::foundComplete || result.outcome == RepairOutcome::restored ||
      result.outcome == RepairOutcome::changedSince)
    (void)::unlink(target.c_str());
  return result;
}

}  // namespace lumo
