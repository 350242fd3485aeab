// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/utf8.h"

namespace lumo {
namespace {

TEST(Utf8, CountsCharactersNotBytes) {
  EXPECT_EQ(characterCount(""), 0u);
  EXPECT_EQ(characterCount("abc"), 3u);
  EXPECT_EQ(characterCount("歌曲"), 2u);
  EXPECT_EQ(characterCount("a\xF0\x9F\x8E\xB5z"), 3u);  // a four-byte character
}

TEST(Utf8, AnInvalidByteIsOneCharacter) {
  // GBK bytes of "歌" (B8 E8) in an old file name, a stray continuation byte, a cut-off
  // sequence, an overlong "/" and an encoded surrogate.
  EXPECT_EQ(characterCount("\xB8\xE8.mp3"), 6u);
  EXPECT_EQ(characterCount("a\x80"), 2u);
  EXPECT_EQ(characterCount("\xE6\xAD"), 2u);
  EXPECT_EQ(characterCount("\xC0\xAF"), 2u);
  EXPECT_EQ(characterCount("\xED\xA0\x80"), 3u);
  EXPECT_FALSE(isValidUtf8("\xB8\xE8"));
  EXPECT_TRUE(isValidUtf8("歌曲.mp3"));
}

// ASCII is passed over in blocks; a byte that breaks the text is found wherever it stands.
TEST(Utf8, ValidityWhereverTheBadByteStands) {
  for (std::size_t at = 0; at <= 20; ++at) {
    std::string text(20, 'a');
    EXPECT_TRUE(isValidUtf8(text));
    text.insert(at, "歌");
    EXPECT_TRUE(isValidUtf8(text)) << at;
    text.insert(at, "\xB8");
    EXPECT_FALSE(isValidUtf8(text)) << at;
    EXPECT_FALSE(isValidUtf8(std::string(at, 'a') + "\xE6\xAD")) << "cut off at the end, after " << at;
  }
}

TEST(Utf8, InsertsAtCharacterPositions) {
  struct Case {
    const char* text;
    std::int64_t position;
    const char* expected;
  };
  const Case cases[] = {
      {"abc", 1, "Xabc"},  {"abc", 2, "aXbc"},  {"abc", 4, "abcX"},   {"abc", 0, "Xabc"},
      {"abc", -7, "Xabc"}, {"abc", 99, "abcX"}, {"歌曲", 2, "歌X曲"}, {"\xB8\xE8", 2, "\xB8X\xE8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(insertAtCharacter(c.text, c.position, "X"), c.expected) << c.text << " at " << c.position;
}

TEST(Utf8, ByteOffsetOfCharacter) {
  EXPECT_EQ(byteOffsetOfCharacter("歌a曲", 0), 0u);
  EXPECT_EQ(byteOffsetOfCharacter("歌a曲", 1), 3u);
  EXPECT_EQ(byteOffsetOfCharacter("歌a曲", 2), 4u);
  EXPECT_EQ(byteOffsetOfCharacter("歌a曲", 9), 7u);
}

}  // namespace
}  // namespace lumo
