// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/code_page.h"
#include "text/encoded_length.h"
#include "text/legacy_guess.h"
#include "text/legacy_texts.h"

namespace lumo {
namespace {

const LegacyTextReading automatic{std::string(autoCodePage), true};

class LegacyTexts : public testing::TestWithParam<test::LegacyTextCase> {};

// Each text reads in the code page it was stored in, and a text written under "auto" reads
// back as itself.
TEST_P(LegacyTexts, ReadInTheirOwnCodePageAndWrittenSoTheyReadBack) {
  const test::LegacyTextCase& c = GetParam();
  EXPECT_EQ(decodeLegacyText(c.bytes, automatic), c.text);
  EXPECT_EQ(legacyTextCodePage(c.bytes, automatic), c.codePage);
  EXPECT_EQ(decodeExactly(c.bytes, autoCodePage), c.text);
  EXPECT_EQ(encodeExactly(c.text, autoCodePage), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, LegacyTexts, testing::ValuesIn(test::legacyTextCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == '/' || c == '-') c = '_';
  return name;
});

TEST(AutoCodePage, IsACodePageOfItsOwn) {
  EXPECT_TRUE(isKnownCodePage("auto"));
  EXPECT_TRUE(isKnownCodePage("AUTO"));
  EXPECT_EQ(canonicalCodePageName("Auto"), "auto");
  EXPECT_EQ(missingConverter("auto"), std::nullopt);
  EXPECT_EQ(missingConverter("GBK"), std::nullopt);
  EXPECT_EQ(missingConverter("NO-SUCH-PAGE"), "NO-SUCH-PAGE");
  EXPECT_EQ(readingCodePage("\xC7\xE0", "BIG5"), "BIG5") << "a single code page is itself";
}

// UTF-8 stays UTF-8 where a Western or Chinese machine would have written it so.
TEST(AutoCodePage, Utf8StaysUtf8) {
  for (const char* utf8 : {"Café", "七里香", "Œuvre", "Škoda", "Motörhead"}) {
    EXPECT_EQ(decodeLegacyText(utf8, automatic), utf8);
    EXPECT_EQ(legacyTextCodePage(utf8, automatic), "UTF-8") << utf8;
    EXPECT_EQ(decodeLegacyText(utf8, {"GBK", true}), utf8);
  }
  // GBK that is UTF-8 by chance reads as GBK under GBK too, and as UTF-8 where the code page
  // is no Chinese one.
  EXPECT_EQ(decodeLegacyText("\xD2\xBB\xD2\xBB", {"GBK", true}), "一一");
  EXPECT_EQ(decodeLegacyText("\xD2\xBB\xD2\xBB", {"WINDOWS-1251", true}), "һһ");
}

TEST(AutoCodePage, ATextTheGuessCannotReadIsTriedInTheOther) {
  // 0x81 is no character of Windows-1252; 丂 is 81 40 in GBK.
  EXPECT_EQ(decodeExactly("\x81\x40", autoCodePage), "丂");
  EXPECT_EQ(readingCodePage("\x81\x40", autoCodePage), "GBK");
  // Neither reads it: shown as Latin-1, like every code page shows what it cannot read.
  EXPECT_EQ(decodeExactly("\x81", autoCodePage), std::nullopt);
  EXPECT_EQ(decodeLeniently("a\x81", autoCodePage), "a\xC2\x81");
  // Traditional characters in GBK are the rule's known weakness: 學習 reads as Windows-1252.
  EXPECT_EQ(legacyTextCodePage("\x8C\x57\xC1\x95", automatic), "WINDOWS-1252");
}

TEST(AutoCodePage, NewTextsGoWhereTheyReadBack) {
  EXPECT_EQ(writingCodePage("Café", autoCodePage), "WINDOWS-1252");
  EXPECT_EQ(writingCodePage("七里香", autoCodePage), "GBK");
  EXPECT_EQ(writingCodePage("Café 七里香", autoCodePage), "GBK") << "GBK holds é too";
  // Two "é" in Windows-1252 pair up as GB2312; GBK's é reads back.
  EXPECT_EQ(writingCodePage("éé", autoCodePage), "GBK");
  // Neither holds it whole: the one that loses fewer characters.
  const LossyEncoding lossy = encodeLossily("ØÅ七", autoCodePage);
  EXPECT_EQ(lossy.bytes, "\xD8\xC5?");
  EXPECT_EQ(lossy.lost, std::vector<std::string>{"七"});
  EXPECT_FALSE(encodeExactly("ØÅ七", autoCodePage));
}

// A cut text is stored in a code page it reads back from: thirty "é" of Windows-1252 would
// read as fifteen GB2312 characters.
TEST(AutoCodePage, ACutTextReadsBack) {
  std::string text;
  for (int i = 0; i < 31; ++i) text += "é";
  const CutText cut = cutForStoring(text, 30, autoCodePage);
  EXPECT_EQ(cut.codePage, "GBK");
  EXPECT_EQ(cut.text, text.substr(0, 15 * 2));
  const CutText western = cutForStoring("Motörhead Motörhead Motörhead Motörhead", 30, autoCodePage);
  EXPECT_EQ(western.codePage, "WINDOWS-1252");
  EXPECT_EQ(western.text, "Motörhead Motörhead Motörhead ");
}

}  // namespace
}  // namespace lumo
