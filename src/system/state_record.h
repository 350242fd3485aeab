// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_io.h"
#include "system/unique_fd.h"

namespace lumo {

// The files the program keeps in its state folder (the record of the last rename pass, the
// journals of tag writes) and what each of them relies on:
//
//  - a state file is opened without following a link and without waiting (a FIFO in its
//    place never blocks), created for the user alone (0600), and taken only when it is a
//    regular file;
//  - one writer at a time holds its lock, taken without waiting;
//  - a record starts on the disk whole or not at all: its first bytes are synced, with
//    the directory entry that names it, before anything it guards is touched;
//  - what is appended later goes in one write a batch, so that a kill leaves whole
//    entries and at most one cut short at the end;
//  - it is read back no further than its size and a bound the caller gives, so that a
//    record that claims or grows to any size cannot exhaust memory.
//
// Each record keeps its own grammar on top. Those of bytes use the entries below, which
// check themselves.

// Opens a state file with `flags` (O_RDONLY, O_WRONLY, O_RDWR, with O_CREAT, O_EXCL,
// O_TRUNC or O_APPEND as wanted); not open, and `error` set to errno (EINVAL for a file
// that is not regular), when it cannot be.
UniqueFd openStateFile(const std::string& path, int flags, int* error = nullptr);

// An exclusive lock of a record: flock on a file of its own beside the record (PATH.lock),
// so that it holds while the record itself is replaced.
class StateLock {
 public:
  struct Attempt;
  static Attempt take(const std::string& recordPath);
  // Whether some writer holds the lock now.
  static bool isHeld(const std::string& recordPath);

 private:
  explicit StateLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

struct StateLock::Attempt {
  std::optional<StateLock> lock;
  bool busy = false;  // another holds it; otherwise it could not be made (`error`)
  int error = 0;
};

// A record being written. It is kept open for appending, so that what is appended reaches
// this record even when another takes its name later.
class StateRecordWriter {
 public:
  // Replaces the record at `path` in one step by one that holds `start`: written beside
  // it, synced, renamed over it, and the directory synced. Nothing, with `error` set,
  // when that cannot be done.
  static std::optional<StateRecordWriter> replace(const std::string& path, std::string_view start,
                                                  int* error = nullptr);
  // Creates a record at `path`, which must not exist yet, holding `start`, and locks it
  // (an exclusive flock on the record itself, held until the writer goes: a record whose
  // lock can be had has no writer). It is synced, and its directory, before it returns.
  static std::optional<StateRecordWriter> create(const std::string& path, std::string_view start, int* error = nullptr);
  // Opens an existing record at `path` for appending, and locks it as create does without
  // waiting: nothing when another writer has it (`busy`) or it cannot be opened.
  static std::optional<StateRecordWriter> resume(const std::string& path, bool* busy = nullptr, int* error = nullptr);

  // Appends the bytes in one write; false (errno set) when they did not all reach the
  // record, and every later append fails too, so that nothing follows a gap.
  bool append(std::string_view bytes);
  // Puts what was appended on the disk.
  bool sync();
  // Closes the record; false when any append or sync failed, or the close did.
  bool close();

  int descriptor() const { return fd_.get(); }
  std::int64_t length() const { return length_; }
  bool kept() const { return kept_; }

 private:
  StateRecordWriter(UniqueFd fd, std::int64_t length) : fd_(std::move(fd)), length_(length) {}
  UniqueFd fd_;
  std::int64_t length_ = 0;
  bool kept_ = true;
};

// Reads the record at `path` whole, as readWholeFile does, through openStateFile.
WholeFile readStateRecord(const std::string& path, std::size_t maximum);

// Entries that check themselves, for records of bytes:
//
//   kind (1 byte, never 0) | length (8 bytes, little-endian) | head check (8 bytes) | payload | check (8 bytes)
//
// The head check is the FNV-1a hash of the kind and the length, so that a damaged length is
// known as damage and not taken for a record cut short; the check is the hash of the kind,
// the length and the payload. An entry's bytes go in one append.
inline constexpr std::size_t stateEntryHeadBytes = 17;
inline constexpr std::size_t stateEntryOverhead = stateEntryHeadBytes + 8;
void appendStateEntry(std::string& out, char kind, std::string_view payload);

struct StateEntry {
  char kind = 0;
  std::string payload;
  std::int64_t offset = 0;  // where the entry begins in the record
};

// Reads the entries of a record one after the other, from `offset` up to `end` (the
// record's size when it was opened). A stretch of bytes that is no sound entry is damage:
// the reader notes it and goes on at the next sound entry after it, so that what a damaged
// byte spoils is that entry alone. Bytes at the end too few for the entry they begin are a
// record cut short: an append a kill interrupted.
class StateEntryReader {
 public:
  StateEntryReader(int descriptor, std::int64_t offset, std::int64_t end)
      : descriptor_(descriptor), offset_(offset), end_(end) {}
  // The same over bytes in memory.
  explicit StateEntryReader(std::string_view bytes, std::int64_t offset = 0)
      : memory_(bytes), offset_(offset), end_(std::int64_t(bytes.size())) {}

  // The next sound entry; nothing at the end, or when the record cannot be read (failed()).
  std::optional<StateEntry> next();

  struct Span {
    std::int64_t offset = 0;
    std::int64_t length = 0;
  };
  // The stretches skipped as damage so far, in order.
  const std::vector<Span>& damaged() const { return damaged_; }
  // Whether the record ends in an entry cut short (its first bytes, at cutAt()).
  bool cutShort() const { return cutShort_; }
  std::int64_t cutAt() const { return cutAt_; }
  // errno of a read that failed; 0 when none did.
  int failed() const { return error_; }

 private:
  enum class Probe { sound, damaged, cutShort, failed };
  Probe probe(std::int64_t at, StateEntry& entry);
  bool read(std::int64_t at, std::size_t count, std::string& bytes);

  int descriptor_ = -1;
  std::string_view memory_;
  std::int64_t offset_;
  std::int64_t end_;
  std::vector<Span> damaged_;
  bool cutShort_ = false;
  std::int64_t cutAt_ = 0;
  int error_ = 0;
};

// Every sound entry of bytes in memory, and the damage and the cut as the reader found them.
struct StateEntries {
  std::vector<StateEntry> entries;
  std::vector<StateEntryReader::Span> damaged;
  bool cutShort = false;
};
StateEntries readStateEntries(std::string_view bytes);

// Reads the fixed-width numbers and the sized byte strings of an entry's payload; a read
// past its end fails the whole reader, and lengths are compared without sums that could
// overflow.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view bytes) : size_(bytes.size()), bytes_(bytes) {}
  std::uint64_t number();
  std::int64_t signedNumber() { return std::int64_t(number()); }
  std::uint8_t byte();
  std::string_view bytes();  // a length, then that many bytes
  bool ok() const { return ok_; }
  // True when every byte was read and nothing failed.
  bool finished() const { return ok_ && bytes_.empty(); }
  std::size_t left() const { return bytes_.size(); }
  // How many bytes were read so far.
  std::size_t consumed() const { return size_ - bytes_.size(); }

 private:
  std::size_t size_ = 0;
  std::string_view bytes_;
  bool ok_ = true;
};

// The writers' side of PayloadReader.
void putNumber(std::string& out, std::uint64_t value);
inline void putSignedNumber(std::string& out, std::int64_t value) { putNumber(out, std::uint64_t(value)); }
void putBytes(std::string& out, std::string_view bytes);

}  // namespace lumo
