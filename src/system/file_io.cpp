// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace lumo {

namespace {

// Reads and writes through descriptors, carrying on after interrupted calls and short transfers
// until the work is done, the input ends or a call fails. Whole-file reads check the type and size
// first and then use the positioned read, as does the piecewise copy, which pairs it with the
// positioned write. The hole-keeping copy finds the data ranges and hands each to the plain copy.
// Failures leave through errno or a result that has saved it.
WholeFile failure(int error) {
  WholeFile file;
  file.outcome = error == ENOENT || error == ENOTDIR ? ReadOutcome::missing : ReadOutcome::failed;
  if (file.outcome == ReadOutcome::failed) file.error = error;
  return file;
}

}  // namespace

WholeFile readWholeFile(const std::string& path, std::size_t maximum) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return failure(errno);
  // Any errno is already stored in the result here, so the close that follows cannot overwrite it.
  WholeFile file = readWholeFile(descriptor, maximum);
  ::close(descriptor);
  return file;
}

WholeFile readWholeFile(int descriptor, std::size_t maximum) {
  WholeFile file;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    // The outcome starts as failed, so the error branches need to fill in only errno.
    file.error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    file.outcome = ReadOutcome::notRegular;
  } else if (static_cast<std::uint64_t>(info.st_size) > maximum) {
    file.outcome = ReadOutcome::tooLarge;
  } else if (!readAt(descriptor, 0, static_cast<std::size_t>(info.st_size), file.bytes)) {
    file.error = errno;
  } else {
    // A file that shrank after fstat also ends here, with the fewer bytes that were found.
    file.outcome = ReadOutcome::read;
  }
  return file;
}

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;  // no progress, and no errno of its own to tell why
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool readAt(int descriptor, std::int64_t offset, std::size_t count, std::string& bytes) {
  bytes.resize(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(descriptor, bytes.data() + done, count - done, offset + std::int64_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return false;
    }
    // End of file is no error: the resize below cuts the buffer to what arrived, and callers
    // compare sizes to notice a short read.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}

bool writeAllAt(int descriptor, std::int64_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done, offset + std::int64_t(done));
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;  // no progress, and no errno of its own to tell why
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

CopyResult copyBytes(int from, std::int64_t fromOffset, std::int64_t length, int to, std::int64_t toOffset) {
  constexpr std::int64_t piece = std::int64_t(1) << 20;
  std::string buffer;
  for (std::int64_t done = 0; done < length;) {
    // A length of 2.5 MiB goes in pieces of 1, 1 and 0.5 MiB, so memory use stays bounded.
    const std::size_t count = static_cast<std::size_t>(std::min(piece, length - done));
    if (!readAt(from, fromOffset + done, count, buffer)) return {CopyResult::Outcome::readFailed, errno};
    // A short piece is not written at all, though earlier full pieces already stand in the target.
    if (buffer.size() < count) return {CopyResult::Outcome::sourceEnded, 0};
    if (!writeAllAt(to, toOffset + done, buffer)) return {CopyResult::Outcome::writeFailed, errno};
    done += std::int64_t(count);
  }
  return {};
}

CopyResult copyBytesKeepingHoles(int from, std::int64_t fromOffset, std::int64_t length, int to,
                                 std::int64_t toOffset) {
  const std::int64_t end = fromOffset + length;
  for (std::int64_t at = fromOffset; at < end;) {
    // Gives `at` itself when it lies in data. This moves the descriptor's position, which the
    // copying ignores because it reads and writes by offset.
    const off_t data = ::lseek(from, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) {
      // Nothing but a hole up to the end of the file: the file must still be that long.
      struct stat status {};
      if (::fstat(from, &status) != 0) return {CopyResult::Outcome::readFailed, errno};
      if (status.st_size < end) return {CopyResult::Outcome::sourceEnded, 0};
      return {};
    }
    if (data < 0) return copyBytes(from, at, end - at, to, toOffset + (at - fromOffset));
    // Data at or beyond the end shows that the rest of the range is a hole and that the source
    // reaches that far.
    if (data >= end) return {};
    const off_t hole = ::lseek(from, data, SEEK_HOLE);
    const std::int64_t stop = hole < 0 ? end : std::min<std::int64_t>(hole, end);
    // The target offset keeps the distance from the start: with fromOffset 4096 and toOffset 0,
    // data at 12288 lands at 8192.
    if (const CopyResult copied = copyBytes(from, data, stop - data, to, toOffset + (data - fromOffset));
        !copied.copied())
      return copied;
    at = stop;
  }
  return {};
}

}  // namespace lumo
