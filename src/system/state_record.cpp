// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/state_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/fnv_hash.h"
#include "system/replace_file.h"

namespace lumo {

namespace {

// Keeps records as files of checked entries, appended by a writer and read back past damage. A
// writer comes from replace, create or resume; once an append or sync fails, it writes nothing
// more. Payloads are built with putNumber and putBytes, framed by appendStateEntry, and taken
// apart by PayloadReader in the order they were put in. StateEntryReader walks the entries, noting
// damaged stretches and an entry cut short at the end. Numbers are 8 bytes, lowest first, on any
// machine; loadNumber needs all 8 to be there.
std::uint64_t loadNumber(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i) value |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return value;
}

// Syncs the new record and the directory entry that names it; false with errno.
bool syncRecordAndDirectory(int fd, const std::string& path) { return ::fsync(fd) == 0 && syncDirectoryOf(path); }

// The cause is taken by value, so errno is read before the caller's descriptor closes and can
// change it.
template <typename T>
std::optional<T> failWith(int* error, int cause) {
  if (error) *error = cause;
  return std::nullopt;
}

// How much of the record a search for the next sound entry reads at a time.
constexpr std::size_t scanWindow = 64 * 1024;

}  // namespace

UniqueFd openStateFile(const std::string& path, int flags, int* error) {
  // A link as the last part of the path fails with ELOOP, and a FIFO does not hold up the open.
  // The mode counts only when the flags create the file.
  UniqueFd fd(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (!fd.isOpen()) {
    if (error) *error = errno;
    return fd;
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    if (error) *error = S_ISREG(status.st_mode) ? errno : EINVAL;
    return UniqueFd();
  }
  return fd;
}

StateLock::Attempt StateLock::take(const std::string& recordPath) {
  int error = 0;
  // The lock has a file of its own because replace renames a new file over the record: a lock on
  // the old one would no longer guard the path.
  UniqueFd fd = openStateFile(recordPath + ".lock", O_RDWR | O_CREAT, &error);
  if (!fd.isOpen()) return {std::nullopt, false, error};
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return {std::nullopt, errno == EWOULDBLOCK, errno};
  return {StateLock(std::move(fd)), false, 0};
}

bool StateLock::isHeld(const std::string& recordPath) {
  // Opened without O_CREAT, so asking leaves no lock file behind; a missing one means that nobody
  // holds it.
  const UniqueFd fd = openStateFile(recordPath + ".lock", O_RDONLY);
  if (!fd.isOpen()) return false;
  // A shared lock meets take's exclusive one but not another caller's question, so two that ask at
  // once do not take each other for the holder.
  if (::flock(fd.get(), LOCK_SH | LOCK_NB) == 0) return false;  // the lock goes with the descriptor
  return errno == EWOULDBLOCK;
}

std::optional<StateRecordWriter> StateRecordWriter::replace(const std::string& path, std::string_view start,
                                                            int* error) {
  const std::string temporary = path + ".new";
  ::unlink(temporary.c_str());  // one left by a writer that was killed while making it
  int cause = 0;
  UniqueFd fd = openStateFile(temporary, O_WRONLY | O_CREAT | O_EXCL | O_APPEND, &cause);
  if (!fd.isOpen()) {
    // The open may have made the file before its check of it failed.
    if (cause != EEXIST) ::unlink(temporary.c_str());
    return failWith<StateRecordWriter>(error, cause);
  }
  // The order matters: the bytes are on the disk before the rename gives them the record's name,
  // and the directory is synced last so that the name lasts.
  if (!writeAll(fd.get(), start) || ::fsync(fd.get()) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0 ||
      !syncDirectoryOf(path)) {
    // Kept before the unlink, which may set errno itself.
    cause = errno;
    ::unlink(temporary.c_str());
    return failWith<StateRecordWriter>(error, cause);
  }
  // The descriptor follows its file through the rename, so later appends reach the record under
  // its final name.
  return StateRecordWriter(std::move(fd), std::int64_t(start.size()));
}

std::optional<StateRecordWriter> StateRecordWriter::create(const std::string& path, std::string_view start,
                                                           int* error) {
  // Made here, so a regular file of ours, and taken away again whatever step fails.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  // A record already there fails with EEXIST and is left untouched.
  if (!fd.isOpen()) return failWith<StateRecordWriter>(error, errno);
  int cause = 0;
  // Locked before its first byte, so that no one finds it without a writer while it has one.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !writeAll(fd.get(), start) ||
      !syncRecordAndDirectory(fd.get(), path)) {
    cause = errno;
    ::unlink(path.c_str());
    return failWith<StateRecordWriter>(error, cause);
  }
  return StateRecordWriter(std::move(fd), std::int64_t(start.size()));
}

std::optional<StateRecordWriter> StateRecordWriter::resume(const std::string& path, bool* busy, int* error) {
  if (busy) *busy = false;
  int cause = 0;
  UniqueFd fd = openStateFile(path, O_RDWR | O_APPEND, &cause);
  if (!fd.isOpen()) return failWith<StateRecordWriter>(error, cause);
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (busy) *busy = errno == EWOULDBLOCK;
    return failWith<StateRecordWriter>(error, errno);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return failWith<StateRecordWriter>(error, errno);
  // Nothing is trimmed: half an entry at the end stays, and once a sound entry follows it, the
  // reader counts it as damage.
  return StateRecordWriter(std::move(fd), status.st_size);
}

bool StateRecordWriter::append(std::string_view bytes) {
  // After a failed write the file may end in part of these bytes, so nothing is written behind
  // them, and the length counts whole appends only.
  kept_ = kept_ && fd_.isOpen() && writeAll(fd_.get(), bytes);
  if (kept_) length_ += std::int64_t(bytes.size());
  return kept_;
}

bool StateRecordWriter::sync() {
  // A failed sync is final too: a later one may succeed although the earlier bytes were lost.
  kept_ = kept_ && fd_.isOpen() && ::fdatasync(fd_.get()) == 0;
  return kept_;
}

// The close comes first, so that it happens even when an earlier write failed.
bool StateRecordWriter::close() { return fd_.close() && kept_; }

WholeFile readStateRecord(const std::string& path, std::size_t maximum) {
  int error = 0;
  const UniqueFd fd = openStateFile(path, O_RDONLY, &error);
  if (fd.isOpen()) return readWholeFile(fd.get(), maximum);
  WholeFile file;
  // EINVAL is openStateFile's own answer for something other than a regular file; ELOOP comes from
  // a link.
  if (error == ENOENT || error == ENOTDIR) {
    file.outcome = ReadOutcome::missing;
  } else if (error == EINVAL || error == ELOOP) {
    file.outcome = ReadOutcome::notRegular;
  } else {
    file.error = error;
  }
  return file;
}

void putNumber(std::string& out, std::uint64_t value) {
  char bytes[8];
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = char((value >> (8 * i)) & 0xFF);
  out.append(bytes, 8);
}

// The length goes first, so the bytes may hold anything, zeros included: "ab" takes 10 bytes.
void putBytes(std::string& out, std::string_view bytes) {
  putNumber(out, bytes.size());
  out += bytes;
}

// One short read fails the reader for good: further calls give 0 or nothing, so a caller can take
// all fields and check once at the end.
std::uint64_t PayloadReader::number() {
  if (!ok_ || bytes_.size() < 8) {
    ok_ = false;
    return 0;
  }
  const std::uint64_t value = loadNumber(bytes_);
  bytes_.remove_prefix(8);
  return value;
}

std::uint8_t PayloadReader::byte() {
  if (!ok_ || bytes_.empty()) {
    ok_ = false;
    return 0;
  }
  const auto value = static_cast<std::uint8_t>(bytes_.front());
  bytes_.remove_prefix(1);
  return value;
}

// The result is a view into the payload, not a copy, and must not outlive it.
std::string_view PayloadReader::bytes() {
  const std::uint64_t length = number();
  if (!ok_ || length > bytes_.size()) {
    ok_ = false;
    return {};
  }
  const std::string_view out = bytes_.substr(0, std::size_t(length));
  bytes_.remove_prefix(std::size_t(length));
  return out;
}

// Kind (1 byte), length (8), head check (8), payload, whole check (8): a payload of 5 bytes makes
// 30. The head has its own check so that a reader can trust the length before reading that far.
// The payload must not be a view into `out`, which may move as it grows.
void appendStateEntry(std::string& out, char kind, std::string_view payload) {
  const std::size_t start = out.size();
  out += kind;
  putNumber(out, payload.size());
  const std::uint64_t head = fnvHashOf(std::string_view(out).substr(start, 9));
  putNumber(out, head);
  FnvHash check;
  check.add(std::string_view(out).substr(start, 9));
  check.add(payload);
  out += payload;
  putNumber(out, check.value);
}

namespace {

// Whether the 17 bytes at `head` begin an entry: its head check holds.
bool isSoundHead(std::string_view head) { return fnvHashOf(head.substr(0, 9)) == loadNumber(head.substr(9, 8)); }

}  // namespace

// Fills `entry` only when the result is sound. A bad check is damage; an entry reaching past the
// end is cut short, which next() may still judge to be damage.
StateEntryReader::Probe StateEntryReader::probe(std::int64_t at, StateEntry& entry) {
  const std::int64_t left = end_ - at;
  if (left < std::int64_t(stateEntryHeadBytes)) return Probe::cutShort;
  std::string head;
  if (!read(at, stateEntryHeadBytes, head)) {
    error_ = errno;
    return Probe::failed;
  }
  if (head.size() < stateEntryHeadBytes) return Probe::cutShort;  // the record shrank meanwhile
  if (!isSoundHead(head)) return Probe::damaged;
  const std::uint64_t length = loadNumber(std::string_view(head).substr(1, 8));
  // The overhead is taken from what is left, not added to the length, which could overflow: with
  // 40 bytes left, a payload of at most 15 fits. The first test keeps that difference from going
  // negative.
  if (left < std::int64_t(stateEntryOverhead) || length > std::uint64_t(left - std::int64_t(stateEntryOverhead)))
    return Probe::cutShort;
  std::string rest;
  if (!read(at + std::int64_t(stateEntryHeadBytes), std::size_t(length) + 8, rest)) {
    error_ = errno;
    return Probe::failed;
  }
  if (rest.size() < length + 8) return Probe::cutShort;
  FnvHash check;
  check.add(std::string_view(head).substr(0, 9));
  check.add(std::string_view(rest).substr(0, std::size_t(length)));
  if (check.value != loadNumber(std::string_view(rest).substr(std::size_t(length)))) return Probe::damaged;
  // Drops the check behind the payload.
  rest.resize(std::size_t(length));
  entry = {head[0], std::move(rest), at};
  return Probe::sound;
}

std::optional<StateEntry> StateEntryReader::next() {
  while (offset_ < end_ && error_ == 0 && !cutShort_) {
    StateEntry entry;
    const Probe probed = probe(offset_, entry);
    if (probed == Probe::sound) {
      offset_ += std::int64_t(stateEntryOverhead + entry.payload.size());
      return entry;
    }
    if (probed == Probe::failed) return std::nullopt;
    // Damage, or a cut: the next sound entry is looked for a byte at a time, a window read
    // at once. An entry that claims more bytes than are left is cut short only when no sound
    // entry follows it; one that does shows its length to be damage.
    const std::int64_t damagedAt = offset_;
    std::int64_t found = -1;
    // Windows overlap by a head's 17 bytes, so that a head across a border is still seen whole:
    // one from 1 reads 65553 bytes, and the next starts at 65537.
    for (std::int64_t window = damagedAt + 1; found < 0 && window + std::int64_t(stateEntryHeadBytes) <= end_;) {
      std::string bytes;
      const std::size_t count =
          std::size_t(std::min<std::int64_t>(end_ - window, std::int64_t(scanWindow + stateEntryHeadBytes)));
      if (!read(window, count, bytes)) {
        error_ = errno;
        return std::nullopt;
      }
      if (bytes.size() < stateEntryHeadBytes) break;
      for (std::size_t i = 0; i + stateEntryHeadBytes <= bytes.size() && found < 0; ++i) {
        // No entry's kind is 0: a run of zeros (what a crash can leave at a file's end) is
        // passed at the speed of reading it.
        if (bytes[i] == 0 || !isSoundHead(std::string_view(bytes).substr(i, stateEntryHeadBytes))) continue;
        StateEntry candidate;
        // A matching head may be chance, so the whole entry must hold. The candidate is then
        // dropped; the outer loop reads it again from its offset.
        const Probe next = probe(window + std::int64_t(i), candidate);
        if (next == Probe::failed) return std::nullopt;
        if (next == Probe::sound) found = window + std::int64_t(i);
      }
      window += std::int64_t(std::min(scanWindow, bytes.size()));
    }
    if (probed == Probe::cutShort && found < 0) {
      cutShort_ = true;
      // The offset stays at the cut entry, and further calls return nothing.
      cutAt_ = offset_;
      return std::nullopt;
    }
    // Damage at 100 with a sound entry at 140 is noted as 40 bytes from 100; with none, it runs to
    // the end.
    const std::int64_t resume = found < 0 ? end_ : found;
    damaged_.push_back({damagedAt, resume - damagedAt});
    offset_ = resume;
  }
  return std::nullopt;
}

bool StateEntryReader::read(std::int64_t at, std::size_t count, std::string& bytes) {
  if (descriptor_ >= 0) return readAt(descriptor_, at, count, bytes);
  // Near the end substr gives fewer bytes than asked, which callers check for by size.
  bytes.assign(memory_.substr(std::size_t(at), count));
  return true;
}

StateEntries readStateEntries(std::string_view bytes) {
  StateEntries read;
  StateEntryReader reader(bytes);
  while (std::optional<StateEntry> entry = reader.next()) read.entries.push_back(std::move(*entry));
  read.damaged = reader.damaged();
  read.cutShort = reader.cutShort();
  return read;
}

}  // namespace lumo
