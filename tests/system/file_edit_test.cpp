// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_edit.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Applies the edit to the bytes as a file would take it.
std::string applied(const std::string& old, const RegionEdit& edit) {
  std::string result;
  // The first old byte not yet copied or replaced. Regions must be in order and must not overlap,
  // or the length of the gap before the next one would be negative.
  std::int64_t at = 0;
  for (const ByteRegion& region : edit) {
    result.append(old, std::size_t(at), std::size_t(region.offset - at));
    result += region.bytes;
    // For "overwrite/two-places", "XY" moves this to 2, old bytes 2 to 9 are copied, "ZZZ" moves
    // it to 13, and the tail "def" completes "XY23456789ZZZdef".
    at = region.offset + region.oldLength;
  }
  return result + old.substr(std::size_t(at));
}

// One string for each region, in the edit's order; a pure insertion gives an empty one, so both
// lists keep the same length.
std::vector<std::string> oldBytesOf(const std::string& old, const RegionEdit& edit) {
  std::vector<std::string> bytes;
  for (const ByteRegion& region : edit)
    bytes.push_back(old.substr(std::size_t(region.offset), std::size_t(region.oldLength)));
  return bytes;
}

TEST(RegionEdit, TheInverseGivesBackTheOldBytes) {
  const std::string old = "0123456789abcdef";
  struct Case {
    const char* name;
    RegionEdit edit;
    bool overwrites;
  } cases[] = {
      {"overwrite/two-places", {{0, 2, "XY"}, {10, 3, "ZZZ"}}, true},
      {"grow/start", {{0, 4, "start grows"}}, false},
      {"shrink/middle-then-insert", {{3, 5, ""}, {12, 0, "++"}}, false},
      {"append/at-the-end", {{16, 0, "TAG"}}, false},
      {"cut/the-end", {{13, 3, ""}}, false},
      {"nothing", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(isWellFormed(c.edit, std::int64_t(old.size())));
    EXPECT_EQ(onlyOverwrites(c.edit), c.overwrites);
    const std::string edited = applied(old, c.edit);
    // For "grow/start", 16 old bytes less 4 replaced plus 11 new ones make 23.
    EXPECT_EQ(editedLength(c.edit, std::int64_t(old.size())), std::int64_t(edited.size()));
    const RegionEdit inverse = inverseOf(c.edit, oldBytesOf(old, c.edit));
    // The inverse's offsets count in the edited file, so it is checked against that length. In
    // "shrink/middle-then-insert" the "++" put in at 12 sits at 7 once five bytes before it are
    // gone.
    ASSERT_TRUE(isWellFormed(inverse, std::int64_t(edited.size())));
    EXPECT_EQ(applied(edited, inverse), old);
  }
}

TEST(RegionEdit, OverlapsAndRegionsPastTheEndAreNoEdit) {
  EXPECT_FALSE(isWellFormed({{0, 4, ""}, {3, 1, ""}}, 10));
  EXPECT_FALSE(isWellFormed({{5, 1, ""}, {2, 1, ""}}, 10));
  EXPECT_FALSE(isWellFormed({{8, 3, ""}}, 10));
  EXPECT_FALSE(isWellFormed({{2, -1, ""}}, 10));
  // Regions may touch, and the last may end exactly at the file's end: 4 + 6 = 10.
  EXPECT_TRUE(isWellFormed({{0, 4, ""}, {4, 6, ""}}, 10));
}

TEST(RegionEdit, TheTwoEndsOfATagUpdate) {
  // An ID3v2 tag of 10 bytes grows to 12 and an ID3v1 block is added at the end.
  const FileEdit ends{10, "new-start!!!", 30, "TAG"};
  EXPECT_EQ(regionsOf(ends, 30), (RegionEdit{{0, 10, "new-start!!!"}, {30, 0, "TAG"}}));
  // Both ways give 35: 12 new bytes, the 20 kept between offsets 10 and 30, and 3 at the end.
  EXPECT_EQ(editedLength(regionsOf(ends, 30), 30), editedLength(ends));
  // Only the end changes: no region at the start.
  EXPECT_EQ(regionsOf(FileEdit{0, "", 20, ""}, 30), (RegionEdit{{20, 10, ""}}));
}

}  // namespace
}  // namespace lumo
