#include "system/file_stamp.h"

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

std::optional<FileStamp> fileStampAt(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return fileStampOf(status);
}

}  // namespace lumo
