/*
 * Turns stat results into comparable stamps, and measures a stamp's ctime against the wall clock
 * to tell whether it has settled.
 */
#include "system/file_stamp.h"

#include <ctime>

namespace lumo {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Longer than the coarsest clock tick of the kernel's file times (10 ms at 100 Hz).
constexpr std::int64_t settleNs = 50'000'000;

}  // namespace

bool isRecentlyChanged(const FileStamp& stamp) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // A ctime ahead of the clock gives a negative difference and so counts as recent; 20 ms old is
  // recent, 50 ms is not.
  return nanoseconds(now) - stamp.ctime < settleNs;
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
