// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// The loops around read(2) and write(2) that every file of the core goes through: each
// call is repeated after EINTR and after a short transfer, so a signal never looks like a
// failure or the end of a file.

// How a whole read of a stored file ended.
enum class ReadOutcome {
  read,        // `bytes` hold the file
  missing,     // nothing of that name (ENOENT, or a directory on the way missing)
  notRegular,  // a directory, FIFO, device or socket: not read at all
  tooLarge,    // larger than the maximum the caller gave: not read
  failed,      // open, fstat or read failed; `error` tells why
};

struct WholeFile {
  ReadOutcome outcome = ReadOutcome::failed;
  std::string bytes;
  int error = 0;  // errno of the failure; 0 unless `failed`

  bool isRead() const { return outcome == ReadOutcome::read; }
};

// Reads a file that the program keeps (config.ini, dir.txt, a record) in one go. It is
// opened without waiting (a FIFO in its place never blocks the caller) and read only when
// it is a regular file of at most `maximum` bytes; no more than the size it had when it
// was opened is read, so a file that grows meanwhile (or claims a size it does not have)
// cannot exhaust memory.
WholeFile readWholeFile(const std::string& path, std::size_t maximum);

// The same on a file the caller opened (with O_NONBLOCK, so that the open itself cannot
// wait); the descriptor stays open.
WholeFile readWholeFile(int descriptor, std::size_t maximum);

// Writes every byte at the descriptor's position; false on the first failed write.
bool writeAll(int descriptor, std::string_view bytes);

// Reads up to `count` bytes from `offset` into `bytes` (fewer at the end of the file);
// false on a read error, with `bytes` emptied.
bool readAt(int descriptor, std::int64_t offset, std::size_t count, std::string& bytes);

// Writes every byte at `offset`; false when not all of them were written.
bool writeAllAt(int descriptor, std::int64_t offset, std::string_view bytes);

// How a copy of bytes from one file into another ended; `error` is errno of the failed call.
struct CopyResult {
  enum class Outcome { copied, readFailed, sourceEnded, writeFailed } outcome = Outcome::copied;
  int error = 0;

  bool copied() const { return outcome == Outcome::copied; }
};

// Copies `length` bytes of `from`, starting at `fromOffset`, to `to` at `toOffset`, a large
// piece at a time; sourceEnded when `from` holds fewer bytes than that.
CopyResult copyBytes(int from, std::int64_t fromOffset, std::int64_t length, int to, std::int64_t toOffset);

// The same, leaving the holes of `from` unwritten, so that a sparse file stays sparse (the
// caller gives the copy its length, which makes a hole at its end one too). Where the file
// system cannot tell holes, every byte is copied.
CopyResult copyBytesKeepingHoles(int from, std::int64_t fromOffset, std::int64_t length, int to, std::int64_t toOffset);

}  // namespace lumo
