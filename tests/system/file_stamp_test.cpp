// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_stamp.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

constexpr std::int64_t ms = 1'000'000;
constexpr std::int64_t s = 1000 * ms;

// A stamp is trusted once the file has been still for longer than a tick of the clock that
// made it. A clock of whole seconds (exFAT through FUSE, FAT) or hundredths (exFAT) shows
// in every stamp it makes; a change within such a tick leaves the stamp as it was.
TEST(FileStamp, IsTrustedOnceStillForLongerThanTheClocksTick) {
  struct Case {
    const char* label;
    std::int64_t mtime;
    std::int64_t ctime;
    std::int64_t now;
    bool recent;
  };
  const std::int64_t t = 1'798'940'000 * s;
  const Case cases[] = {
      {"nanoseconds, just changed", t + 123'456'789, t + 123'456'789, t + 130 * ms, true},
      {"nanoseconds, still for 60 ms", t + 123'456'789, t + 123'456'789, t + 184 * ms, false},
      {"whole seconds, 900 ms later", t, t, t + 900 * ms, true},
      {"whole seconds, 1.5 s later", t, t, t + 1500 * ms, true},
      {"whole seconds, 2.1 s later", t, t, t + 2100 * ms, false},
      {"hundredths, 30 ms later", t + 120 * ms, t + 120 * ms, t + 150 * ms, true},
      {"hundredths, 70 ms later", t + 120 * ms, t + 120 * ms, t + 190 * ms, false},
      {"whole-second mtime, fine ctime", t, t + 123'456'789, t + 200 * ms, false},
      {"mtime ahead of the clock", t + 10 * s, t, t + 3 * s, true},
      {"ctime ahead of the clock", t, t + 5 * s + 1, t + 3 * s, true},
  };
  for (const Case& c : cases) {
    const FileStamp stamp{1, 2, 100, c.mtime, c.ctime};
    EXPECT_EQ(isRecentlyChanged(stamp, c.now), c.recent) << c.label;
  }
}

}  // namespace
}  // namespace lumo
