// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/gbk.h"

namespace lumo {
namespace {

TEST(Gbk, RoundTripsChineseText) {
  const std::string utf8 = "周杰伦 - 七里香";
  const auto gbk = utf8ToGbk(utf8);
  ASSERT_TRUE(gbk);
  EXPECT_EQ(*gbk, "\xD6\xDC\xBD\xDC\xC2\xD7 - \xC6\xDF\xC0\xEF\xCF\xE3");
  EXPECT_EQ(gbkToUtf8(*gbk), utf8);
}

TEST(Gbk, TextsOutsideGbk) {
  EXPECT_FALSE(utf8ToGbk("\xF0\x9F\x8E\xB5"));  // an emoji
  EXPECT_FALSE(fitsGbk("한국어"));              // Hangul is not in GBK
  EXPECT_TRUE(fitsGbk("lǜ sè é"));              // GBK holds the pinyin letters
  EXPECT_FALSE(fitsGbk("ö"));
  EXPECT_EQ(utf8ToGbkLossy("a\xF0\x9F\x8E\xB5"
                           "b"),
            "a?b");
  EXPECT_FALSE(utf8ToGbk("\xB8"));  // not UTF-8 at all
}

TEST(Gbk, InvalidGbkBytesDecodeAsLatin1) {
  // 0xFF never begins a GBK character; a lead byte at the very end is cut off.
  EXPECT_EQ(gbkToUtf8("a\xFF"
                      "b"),
            "a\xC3\xBF"
            "b");
  EXPECT_EQ(gbkToUtf8("\xD6\xDC\xBD"), "周\xC2\xBD");
}

}  // namespace
}  // namespace lumo
