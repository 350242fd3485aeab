// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

#include "text/character_table.h"

namespace lumo {
namespace {

// What iconv itself makes of a text, through a descriptor of the test's own.
std::optional<std::string> viaIconv(const char* to, const char* from, const std::string& text) {
  const iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  char buffer[64];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  const bool converted = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
  iconv_close(cd);
  if (!converted) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(out - buffer));
}

class CharacterTables : public testing::TestWithParam<const char*> {};

// The table must give exactly iconv's answer for every character of one or two bytes, both
// ways. (An ASCII byte on its own reads as itself everywhere in the code-page module, also
// where iconv's Shift_JIS makes 0x5C a yen sign, so it is not compared.)
TEST_P(CharacterTables, AgreeWithIconvOnEverySequence) {
  const char* codePage = GetParam();
  const CharacterTable* table = CharacterTable::of(codePage);
  ASSERT_NE(table, nullptr);
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const bool leadAlone = viaIconv("UTF-8", codePage, std::string(1, static_cast<char>(lead))).has_value();
    for (int second = -1; second <= 0xFF; ++second) {
      if (leadAlone && second >= 0 && second < 0x80) continue;
      std::string bytes(1, static_cast<char>(lead));
      if (second >= 0) bytes += static_cast<char>(second);
      std::string_view in = bytes;
      std::string decoded;
      const bool byTable = table->decode(in, decoded);
      const std::optional<std::string> byIconv = viaIconv("UTF-8", codePage, bytes);
      ASSERT_EQ(byTable, byIconv.has_value()) << codePage << " " << std::hex << lead << " " << second;
      if (!byTable) continue;
      ASSERT_EQ(decoded, *byIconv) << codePage << " " << std::hex << lead << " " << second;
      std::string encoded;
      ASSERT_TRUE(table->encode(decoded, encoded));
      ASSERT_EQ(encoded, bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, CharacterTables,
                         testing::Values("GBK", "SHIFT_JIS", "EUC-KR", "WINDOWS-1251", "WINDOWS-1252"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST(CharacterTable, OnlyForCodePagesItFits) {
  EXPECT_EQ(CharacterTable::of("GB18030"), nullptr);  // four-byte characters
  EXPECT_EQ(CharacterTable::of("BIG5"), nullptr);     // characters of two forms
  EXPECT_EQ(CharacterTable::of("UTF-8"), nullptr);
  EXPECT_EQ(CharacterTable::of("NO-SUCH-PAGE"), nullptr);
  EXPECT_EQ(CharacterTable::of("gbk"), CharacterTable::of("GBK"));
}

TEST(CharacterTable, StopsWhereTheBytesStopBeingCharacters) {
  const CharacterTable* gbk = CharacterTable::of("GBK");
  ASSERT_NE(gbk, nullptr);
  std::string_view bytes = "\x95\x72x\xFF\xC7\xE0";  // 時, "x", then a byte that begins nothing
  std::string out;
  EXPECT_FALSE(gbk->decode(bytes, out));
  EXPECT_EQ(out, "時x");
  EXPECT_EQ(bytes, "\xFF\xC7\xE0");
  std::string_view cutOff = "\xC7";
  EXPECT_FALSE(gbk->decode(cutOff, out));
  // A character that no GBK sequence reads as, and bytes that are not UTF-8.
  std::string encoded;
  EXPECT_FALSE(gbk->encode("한", encoded));
  EXPECT_FALSE(gbk->encode("\xC7", encoded));
}

}  // namespace
}  // namespace lumo
