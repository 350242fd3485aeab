// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>

#include "text/code_page.h"

namespace lumo {
namespace {

struct CodePageCase {
  const char* name;
  const char* codePage;
  std::string bytes;
  std::string text;
};

// Texts as the taggers and archivers of each region store them.
const CodePageCase codePageCases[] = {
    {"gbk/simplified", "GBK", "\xC7\xE0\xBB\xA8\xB4\xC9", "青花瓷"},
    {"gbk/second-byte-is-ascii", "GBK", "\x95\x72\xE9\x67", "時間"},
    {"gb18030/four-byte", "GB18030", "\x95\x32\x82\x36", "\xF0\xA0\x80\x80"},  // U+20000
    {"big5/traditional", "BIG5",
     "\xAB"
     "C"
     "\xAA\xE1\xB2\xA1",
     "青花瓷"},
    {"shift-jis/kana", "SHIFT_JIS", "\x83\x65\x83\x58\x83\x67", "テスト"},
    {"euc-kr/hangul", "EUC-KR", "\xC7\xD1\xB1\xB9\xBE\xEE", "한국어"},
    {"windows-1250/czech", "WINDOWS-1250",
     "\x9E"
     "e"
     "\x9E"
     "ka",
     "žežka"},
    {"windows-1251/cyrillic", "WINDOWS-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
    {"windows-1252/accent", "WINDOWS-1252", "Caf\xE9", "Café"},
    {"utf-8/itself", "UTF-8", "Caf\xC3\xA9", "Café"},
    {"lower-case-name", "big5",
     "\xAB"
     "C",
     "青"},
};

class CodePages : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePages, DecodeAndEncodeBothWays) {
  const CodePageCase& c = GetParam();
  EXPECT_TRUE(isKnownCodePage(c.codePage));
  EXPECT_EQ(decodeExactly(c.bytes, c.codePage), c.text);
  EXPECT_EQ(decodeLeniently(c.bytes, c.codePage), c.text);
  EXPECT_EQ(encodeExactly(c.text, c.codePage), c.bytes);
  const LossyEncoding lossy = encodeLossily(c.text, c.codePage);
  EXPECT_EQ(lossy.bytes, c.bytes);
  EXPECT_TRUE(lossy.lost.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CodePages, testing::ValuesIn(codePageCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST(CodePage, UnknownNames) {
  EXPECT_FALSE(isKnownCodePage("NO-SUCH-PAGE"));
  EXPECT_FALSE(isKnownCodePage(""));
  // iconv knows them, but ASCII is not itself in them, or they shift between states.
  for (const char* unusable : {"UTF-16", "UTF-32", "UTF-7", "EBCDIC-US", "ISO-2022-JP", "ISO-2022-KR"})
    EXPECT_FALSE(isKnownCodePage(unusable)) << unusable;
  EXPECT_FALSE(decodeExactly("\xC7\xE0", "NO-SUCH-PAGE"));
  EXPECT_FALSE(encodeExactly("青", "NO-SUCH-PAGE"));
  // Display never fails: every byte shows as its Latin-1 character.
  EXPECT_EQ(decodeLeniently("a\xE9", "NO-SUCH-PAGE"), "a\xC3\xA9");
  EXPECT_EQ(encodeLossily("a青b", "NO-SUCH-PAGE").bytes, "a?b");
  // ASCII needs no converter at all.
  EXPECT_EQ(decodeExactly("plain.txt", "NO-SUCH-PAGE"), "plain.txt");
}

TEST(CodePage, CanonicalNames) {
  EXPECT_EQ(canonicalCodePageName("windows-1252"), "WINDOWS-1252");
  EXPECT_EQ(canonicalCodePageName("Shift_JIS"), "SHIFT_JIS");
  EXPECT_EQ(canonicalCodePageName("cp936"), "cp936");  // known to iconv, not offered: as given
}

TEST(CodePage, BytesOutsideTheCodePage) {
  // "Café" in Latin-1 read as GBK: the lone 0xE9 is a lead byte cut off at the end.
  EXPECT_FALSE(decodeExactly("Caf\xE9", "GBK"));
  EXPECT_EQ(decodeLeniently("Caf\xE9", "GBK"), "Caf\xC3\xA9");
  // 0xFF begins no GBK character; the text after it still decodes.
  EXPECT_EQ(decodeLeniently("\xFF\xC7\xE0", "GBK"),
            "\xC3\xBF"
            "青");
  // Undefined in Windows-1252.
  EXPECT_FALSE(decodeExactly("\x81", "WINDOWS-1252"));
}

// A tag character (U+E0000 to U+E007F) that a code page lacks has no form in it, though
// iconv passes over it; one that holds it keeps it.
TEST(CodePage, ATagCharacterTheCodePageLacksHasNoForm) {
  const std::string tagged =
      "a\xF3\xA0\x81\xA0"
      "b";  // U+E0060 between two letters
  EXPECT_EQ(encodeExactly(tagged, "GBK"), std::nullopt);
  EXPECT_EQ(encodeExactly(tagged, "CP1252"), std::nullopt);
  std::string out = "kept";
  EXPECT_FALSE(appendEncodedExactly(out, tagged, "GBK"));
  EXPECT_EQ(out, "kept");
  const std::optional<std::string> inGb18030 = encodeExactly(tagged, "GB18030");
  ASSERT_TRUE(inGb18030.has_value());
  EXPECT_EQ(decodeLeniently(*inGb18030, "GB18030"), tagged);
}

TEST(CodePage, LossyEncodingNamesWhatItLoses) {
  const LossyEncoding gbk = encodeLossily("한a한\xF0\x9F\x8E\xB5", "GBK");
  EXPECT_EQ(gbk.bytes, "?a??");
  EXPECT_EQ(gbk.lost, (std::vector<std::string>{"한", "\xF0\x9F\x8E\xB5"}));
  EXPECT_FALSE(encodeExactly("한", "GBK"));
  EXPECT_FALSE(encodeExactly("\xB8", "GBK"));  // not UTF-8 at all
  EXPECT_EQ(encodeLossily("青", "WINDOWS-1252").bytes, "?");
}

TEST(CodePage, Utf8Detection) {
  EXPECT_TRUE(isMultibyteUtf8("Caf\xC3\xA9"));
  EXPECT_TRUE(isMultibyteUtf8("青花瓷"));
  EXPECT_FALSE(isMultibyteUtf8("plain"));             // ASCII is no evidence either way
  EXPECT_FALSE(isMultibyteUtf8("\xC7\xE0\xBB\xA8"));  // GBK bytes are not well-formed UTF-8

  const LegacyTextReading gbk{"GBK", true};
  EXPECT_EQ(decodeLegacyText("\xE9\x9D\x92", gbk), "青");  // ffmpeg's UTF-8 ID3v1
  EXPECT_EQ(decodeLegacyText("\xC7\xE0", gbk), "青");
  const LegacyTextReading strict{"GBK", false};
  EXPECT_NE(decodeLegacyText("\xE9\x9D\x92", strict), "青");
  EXPECT_EQ(decodeLegacyText("Caf\xE9", LegacyTextReading{"WINDOWS-1252", true}), "Café");
}

}  // namespace
}  // namespace lumo
