// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <ctime>

namespace lumo {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Longer than the coarsest clock tick of the kernel's file times (10 ms at 100 Hz).
constexpr std::int64_t settleNs = 50'000'000;
constexpr std::int64_t second = 1'000'000'000;
constexpr std::int64_t hundredth = 10'000'000;

// The tick of the clock a stamp was taken by, as far as it shows: both times whole seconds
// (which a clock of nanoseconds gives once in a billion stamps) are FAT's two seconds or
// exFAT's one through FUSE; both whole hundredths are exFAT's.
std::int64_t tickOf(const FileStamp& stamp) {
  const auto multipleOf = [&](std::int64_t tick) { return stamp.mtime % tick == 0 && stamp.ctime % tick == 0; };
  if (multipleOf(second)) return 2 * second;
  if (multipleOf(hundredth)) return hundredth;
  return 0;
}

}  // namespace

bool isRecentlyChanged(const FileStamp& stamp, std::int64_t now) {
  // The later of the two: a time set ahead (or a clock ahead of ours) is never trusted.
  return now - std::max(stamp.mtime, stamp.ctime) < tickOf(stamp) + settleNs;
}

bool isRecentlyChanged(const FileStamp& stamp) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return isRecentlyChanged(stamp, nanoseconds(now));
}

FileStamp fileStampOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::int64_t>(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

bool mayBeSameFile(const FileOrigin& recorded, const FileOrigin& now) {
  if (recorded.birth >= 0 && now.birth >= 0) return recorded.birth == now.birth;
  if (recorded.size >= 0 && recorded.mtime >= 0 && now.size >= 0 && now.mtime >= 0)
    return recorded.size == now.size && recorded.mtime == now.mtime;
  return true;
}

std::optional<FileAt> fileAt(int directoryFd, const std::string& name) {
  struct statx status {};
  if (::statx(directoryFd, name.c_str(), AT_SYMLINK_NOFOLLOW,
              STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME, &status) != 0 ||
      !(status.stx_mask & STATX_INO))
    return std::nullopt;
  // -1 for a time before the epoch, or too late to count in nanoseconds of 64 bits.
  const auto ns = [](const struct statx_timestamp& time) -> std::int64_t {
    if (time.tv_sec < 0 || time.tv_sec >= 9'000'000'000) return -1;
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  // The device as stat(2) gives it, so that the identity compares with every other of the program.
  FileAt file{{static_cast<std::uint64_t>(makedev(status.stx_dev_major, status.stx_dev_minor)), status.stx_ino}, {}};
  if (status.stx_mask & STATX_BTIME) file.origin.birth = ns(status.stx_btime);
  const bool directory = !(status.stx_mask & STATX_TYPE) || S_ISDIR(status.stx_mode);
  if (!directory && (status.stx_mask & STATX_SIZE) && (status.stx_mask & STATX_MTIME) && ns(status.stx_mtime) >= 0) {
    file.origin.size = static_cast<std::int64_t>(status.stx_size);
    file.origin.mtime = ns(status.stx_mtime);
  }
  return file;
}

std::optional<FileStamp> fileStampAt(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return fileStampOf(status);
}

}  // namespace lumo
