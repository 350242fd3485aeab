// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/encoded_length.h"

namespace lumo {
namespace {

// Checks how many bytes a UTF-8 text takes once encoded in a code page, and how much of it fits a
// limit counted in those bytes.
TEST(EncodedLength, CountsTheBytesOfTheCodePage) {
  EXPECT_EQ(encodedLength("abc", "GBK"), 3u);
  EXPECT_EQ(encodedLength("七里香", "GBK"), 6u);
  EXPECT_EQ(encodedLength("a七", "GBK"), 3u);
  EXPECT_EQ(encodedLength("七里香", "UTF-8"), 9u);
  EXPECT_EQ(encodedLength("Café", "WINDOWS-1252"), 4u);
  EXPECT_EQ(encodedLength("Café七", "WINDOWS-1252"), 5u) << "a character it lacks is its one \"?\"";
}

TEST(CutToEncodedBytes, NeverSplitsACharacter) {
  // A double-byte character that would straddle the limit stays out whole.
  EXPECT_EQ(cutToEncodedBytes("a七里香", 4, "GBK"), "a七");
  // One byte for "a" and two for each Chinese character: 1 + 2 + 2 fills the limit exactly.
  EXPECT_EQ(cutToEncodedBytes("a七里香", 5, "GBK"), "a七里");
  EXPECT_EQ(cutToEncodedBytes("七里香", 1, "GBK"), "");
  EXPECT_EQ(cutToEncodedBytes("abc", 30, "GBK"), "abc");
  EXPECT_EQ(cutToEncodedBytes(std::string(40, 'x'), 30, "GBK"), std::string(30, 'x'));
  EXPECT_EQ(cutToEncodedBytes("éééé", 3, "WINDOWS-1252"), "ééé");
  // Each character takes 3 bytes here, so two use 6 and the third would need 9.
  EXPECT_EQ(cutToEncodedBytes("七里香", 7, "UTF-8"), "七里");
}

}  // namespace
}  // namespace lumo
