#include "tags/tag_undo_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "system/file_io.h"
#include "system/fnv_hash.h"
#include "system/replace_file.h"

namespace lumo {

namespace {

constexpr std::string_view header = "lumo-renamer tag write 1\n";
constexpr char beforeKind = 'B';
constexpr char afterKind = 'A';

// A state file of the user alone; links are not followed, and nothing but a regular file
// is taken (a FIFO in its place must not make the program wait).
int openStateFile(const std::string& path, int flags) {
  const int descriptor = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  struct stat status {};
  if (descriptor >= 0 && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(descriptor);
    errno = EINVAL;
    return -1;
  }
  return descriptor;
}

void closeIfOpen(int descriptor) {
  if (descriptor >= 0) close(descriptor);
}

void putNumber(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += char((value >> (8 * i)) & 0xFF);
}

void putBytes(std::string& out, std::string_view bytes) {
  putNumber(out, bytes.size());
  out += bytes;
}

void putState(std::string& out, const WrittenFileState& identity) {
  putNumber(out, identity.device);
  putNumber(out, identity.inode);
  putNumber(out, std::uint64_t(identity.size));
  putNumber(out, std::uint64_t(identity.modifiedSeconds));
  putNumber(out, std::uint64_t(identity.modifiedNanoseconds));
}

std::string chunk(char kind, std::string_view payload) {
  std::string out(1, kind);
  putBytes(out, payload);
  return out;
}

std::string beforePayload(const TagUndoEntry& entry) {
  std::string out;
  putBytes(out, entry.path);
  putState(out, entry.before);
  putBytes(out, entry.oldStart);
  putBytes(out, entry.oldEnd);
  putNumber(out, std::uint64_t(entry.newStartLength));
  putNumber(out, std::uint64_t(entry.newEndLength));
  putNumber(out, std::uint64_t(entry.newSize));
  putNumber(out, entry.newEndsHash);
  return out;
}

std::string afterPayload(const WrittenFileState& identity) {
  std::string out;
  putState(out, identity);
  return out;
}

// Reads what the put functions wrote; every read past the end fails the whole reader.
struct Reader {
  std::string_view bytes;
  bool ok = true;

  std::uint64_t number() {
    if (bytes.size() < 8) {
      ok = false;
      return 0;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= std::uint64_t(static_cast<unsigned char>(bytes[std::size_t(i)])) << (8 * i);
    bytes.remove_prefix(8);
    return value;
  }
  std::int64_t signedNumber() { return std::int64_t(number()); }
  std::string_view view() {
    const std::uint64_t length = number();
    if (!ok || length > bytes.size()) {
      ok = false;
      return {};
    }
    const std::string_view out = bytes.substr(0, length);
    bytes.remove_prefix(length);
    return out;
  }
  WrittenFileState state() {
    WrittenFileState out;
    out.device = number();
    out.inode = number();
    out.size = signedNumber();
    out.modifiedSeconds = signedNumber();
    out.modifiedNanoseconds = signedNumber();
    return out;
  }
};

std::optional<TagUndoEntry> parseBefore(std::string_view payload) {
  Reader reader{payload};
  TagUndoEntry entry;
  entry.path = reader.view();
  entry.before = reader.state();
  entry.oldStart = reader.view();
  entry.oldEnd = reader.view();
  entry.newStartLength = reader.signedNumber();
  entry.newEndLength = reader.signedNumber();
  entry.newSize = reader.signedNumber();
  entry.newEndsHash = reader.number();
  // Lengths that no file has are damage, and must not reach an edit.
  if (!reader.ok || !reader.bytes.empty() || entry.newStartLength < 0 || entry.newEndLength < 0 ||
      entry.newStartLength + entry.newEndLength > entry.newSize)
    return std::nullopt;
  return entry;
}

}  // namespace

std::size_t tagUndoRecordHeaderLength() { return header.size(); }

namespace {

bool appendAndSync(int descriptor, std::string_view bytes) {
  return descriptor >= 0 && writeAll(descriptor, bytes) && fdatasync(descriptor) == 0;
}

}  // namespace

WrittenFileState writtenFileStateOf(const struct stat& status) {
  return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::int64_t(status.st_size),
          std::int64_t(status.st_mtim.tv_sec), std::int64_t(status.st_mtim.tv_nsec)};
}

std::uint64_t fileEndsHash(std::string_view start, std::string_view end) {
  FnvHash hash;
  hash.add(start);
  hash.add(end);
  return hash.value;
}

std::string tagUndoRecordPath(const std::string& stateDirectory) {
  return stateDirectory.empty() ? std::string() : stateDirectory + "last-tag-write.record";
}

std::string tagUndoRecordBytes(const std::vector<TagUndoEntry>& entries) {
  std::string out(header);
  for (const TagUndoEntry& entry : entries) {
    out += chunk(beforeKind, beforePayload(entry));
    if (entry.after) out += chunk(afterKind, afterPayload(*entry.after));
  }
  return out;
}

std::optional<std::vector<TagUndoEntry>> parseTagUndoRecord(std::string_view bytes) {
  if (!bytes.starts_with(header)) return std::nullopt;
  bytes.remove_prefix(header.size());
  std::vector<TagUndoEntry> entries;
  while (!bytes.empty()) {
    const char kind = bytes.front();
    Reader reader{bytes.substr(1)};
    const std::string_view payload = reader.view();
    if (!reader.ok) break;  // the last chunk, cut short: its file was never written
    bytes = reader.bytes;
    if (kind == beforeKind) {
      std::optional<TagUndoEntry> entry = parseBefore(payload);
      if (!entry) return std::nullopt;
      entries.push_back(std::move(*entry));
    } else if (kind == afterKind && !entries.empty() && !entries.back().after) {
      Reader after{payload};
      entries.back().after = after.state();
      if (!after.ok || !after.bytes.empty()) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return entries;
}

std::optional<TagUndoLock> TagUndoLock::take(const std::string& recordPath, bool* busy) {
  if (busy) *busy = false;
  const int descriptor = openStateFile(recordPath + ".lock", O_RDWR | O_CREAT);
  if (descriptor < 0) return std::nullopt;
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (busy) *busy = errno == EWOULDBLOCK;
    close(descriptor);
    return std::nullopt;
  }
  return TagUndoLock(descriptor);
}

TagUndoLock::TagUndoLock(TagUndoLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

TagUndoLock::~TagUndoLock() { closeIfOpen(descriptor_); }

std::optional<TagUndoRecorder> TagUndoRecorder::begin(const std::string& path, const TagUndoLock&) {
  // Written beside the record and renamed over it: a reader finds the old record or the
  // new one. The descriptor stays open for the entries.
  const std::string temporary = path + ".new";
  unlink(temporary.c_str());  // one left by a write that was killed while making it
  const int descriptor = openStateFile(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND);
  if (descriptor < 0) {
    // The open may have made the file before its check failed.
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return std::nullopt;
  }
  if (!writeAll(descriptor, header) || fsync(descriptor) != 0 || rename(temporary.c_str(), path.c_str()) != 0 ||
      !syncDirectoryOf(path)) {
    const int error = errno;
    close(descriptor);
    unlink(temporary.c_str());
    errno = error;
    return std::nullopt;
  }
  TagUndoRecorder recorder(descriptor);
  recorder.length_ = recorder.lastStart_ = header.size();
  return recorder;
}

TagUndoRecorder::TagUndoRecorder(TagUndoRecorder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), length_(other.length_), lastStart_(other.lastStart_) {}

TagUndoRecorder::~TagUndoRecorder() { closeIfOpen(descriptor_); }

bool TagUndoRecorder::saveBefore(const std::string& path, const Mp3File& file, const struct stat& status,
                                 const FileEdit& edit) {
  TagUndoEntry entry;
  entry.path = path;
  entry.before = writtenFileStateOf(status);
  const std::int64_t length = status.st_size;
  if (!readFileBytes(file, 0, std::size_t(edit.startLength), entry.oldStart) ||
      !readFileBytes(file, edit.endOffset, std::size_t(length - edit.endOffset), entry.oldEnd))
    return false;
  if (std::int64_t(entry.oldStart.size()) != edit.startLength ||
      std::int64_t(entry.oldEnd.size()) != length - edit.endOffset) {
    errno = EIO;  // the file ended before the bytes it had when measured
    return false;
  }
  entry.newStartLength = std::int64_t(edit.newStart.size());
  entry.newEndLength = std::int64_t(edit.newEnd.size());
  entry.newSize = editedLength(edit);
  entry.newEndsHash = fileEndsHash(edit.newStart, edit.newEnd);
  const std::string bytes = chunk(beforeKind, beforePayload(entry));
  if (!appendAndSync(descriptor_, bytes)) return false;
  lastStart_ = length_;
  length_ += bytes.size();
  return true;
}

bool TagUndoRecorder::saveAfter(const Mp3File& file) {
  struct stat status {};
  if (!fileStatus(file, status)) return false;
  const std::string bytes = chunk(afterKind, afterPayload(writtenFileStateOf(status)));
  if (!appendAndSync(descriptor_, bytes)) return false;
  length_ += bytes.size();
  return true;
}

bool TagUndoRecorder::saveNotWritten() {
  if (descriptor_ < 0 || ftruncate(descriptor_, off_t(lastStart_)) != 0 || fdatasync(descriptor_) != 0) return false;
  length_ = lastStart_;
  return true;
}

}  // namespace lumo
