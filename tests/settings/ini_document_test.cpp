// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/ini_document.h"
#include "support/gbk.h"

namespace lumo {
namespace {

using test::gbk;

// Checks the INI document in its three uses: parsing and rendering without loss, looking values
// up, and setting them in place. parseIni keeps the whole text, including comments, blank lines,
// mixed line endings and bytes that are not valid GBK, so renderIni can give back exactly what
// came in. iniValue and setIniValue take and return UTF-8 whatever the encoding of the file.
// Setting a value changes as little as it can: it replaces the value, or adds a line in the
// encoding and line ending the file already has.
TEST(IniDocument, RendersEveryFileByteForByte) {
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"crlf", gbk("[颜色]\r\n背景颜色=1\r\n")},
      {"lf", gbk("[颜色]\n背景颜色=1\n")},
      {"no-final-ending", gbk("[颜色]\n背景颜色=1")},
      {"mixed-endings", gbk("[a]\r\nb=1\nc=2\r\n")},
      {"bom", "\xEF\xBB\xBF[颜色]\r\n背景颜色 = 1\r\n"},
      {"comments-and-blanks", gbk("; 注释\r\n\r\n  [a]  \r\n\t k = v \r\n# x\r\n")},
      {"invalid-gbk", "[a]\r\nb=\xFF\x80\r\n"},
      {"empty", ""},
  };
  for (const auto& file : files) EXPECT_EQ(renderIni(parseIni(file.bytes)), file.bytes) << file.name;
}

TEST(IniDocument, ReadsValues) {
  // The text is built from near misses: a section name inside a comment, a key that is commented
  // out, a line without "=", two keys that differ only in case, and a section that appears twice.
  const IniDocument document =
      parseIni(gbk("; 预览选项 of an older version\r\n"
                   "[预览选项]\r\n"
                   "  自动预览  =  开  \r\n"
                   ";全部预览=开\r\n"
                   "预览数量=\r\n"
                   "Preview=first\r\n"
                   "preview=second\r\n"
                   "no equals sign\r\n"
                   "[字体]\r\n"
                   "字体名称=Noto Sans = CJK\r\n"
                   "[预览选项]\r\n"
                   "全部预览=开\r\n"));
  // The optional keeps two answers apart: nullopt for a key that is not there and "" for a key
  // without a value. Callers choose a default by that difference.
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"预览选项", "自动预览", "开"},           // blanks around the key and the value do not count
      {"预览选项", "全部预览", std::nullopt},   // a comment is no item; the second section is not read
      {"预览选项", "预览数量", ""},             // present but empty is not missing
      {"预览选项", "PREVIEW", "first"},         // ASCII case aside; the first of a name wins
      {"字体", "字体名称", "Noto Sans = CJK"},  // the value runs from the first "="
      {"字体", "自动预览", std::nullopt},       // keys belong to their section
      {"颜色", "背景颜色", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(iniValue(document, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniDocument, SettingReplacesOnlyTheValue) {
  // The same key stands in two sections and only the one asked for may change. The blanks before
  // the new value belong to the line and stay; the blank after the old value goes with it.
  IniDocument document = parseIni(gbk("[其他]\r\n自动预览=开\r\n[预览选项]\r\n自动预览 =  开 \r\n; 注释\r\n"));
  setIniValue(document, "预览选项", "自动预览", "关");
  EXPECT_EQ(renderIni(document), gbk("[其他]\r\n自动预览=开\r\n[预览选项]\r\n自动预览 =  关\r\n; 注释\r\n"));
}

TEST(IniDocument, SettingAddsMissingKeysAndSections) {
  // The same key is set in each case, so the cases differ only in where the line lands and how it
  // is encoded and ended. Text with no line ending of its own gets CR LF, as the new file shows.
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"new file", "", gbk("[颜色]\r\n背景颜色=5\r\n")},
      {"after the last item, before comments and blank lines", gbk("[颜色]\r\n字体颜色=1\r\n; 字体\r\n\r\n[字体]\r\n"),
       gbk("[颜色]\r\n字体颜色=1\r\n背景颜色=5\r\n; 字体\r\n\r\n[字体]\r\n")},
      {"right after an empty section's header", gbk("[颜色]\n[字体]\n"), gbk("[颜色]\n背景颜色=5\n[字体]\n")},
      {"a missing section at the end, in the file's line ending", gbk("[字体]\n字体大小=9\n"),
       gbk("[字体]\n字体大小=9\n[颜色]\n背景颜色=5\n")},
      {"a last line without ending gets one", gbk("[字体]\n字体大小=9"),
       gbk("[字体]\n字体大小=9\n[颜色]\n背景颜色=5\n")},
      {"a last item without ending gets one", gbk("[颜色]\r\n字体颜色=1"),
       gbk("[颜色]\r\n字体颜色=1\r\n背景颜色=5\r\n")},
      {"a UTF-8 file stays UTF-8", "\xEF\xBB\xBF[颜色]\n", "\xEF\xBB\xBF[颜色]\n背景颜色=5\n"},
      {"so does one saved without the mark", "[颜色]\n字体颜色=1\n", "[颜色]\n字体颜色=1\n背景颜色=5\n"},
  };
  for (const auto& c : cases) {
    IniDocument document = parseIni(c.before);
    setIniValue(document, "颜色", "背景颜色", "5");
    EXPECT_EQ(renderIni(document), c.after) << c.name;
    // Read from the document that was just changed, without parsing again: a line added in memory
    // must be found like one that came from the file.
    EXPECT_EQ(iniValue(document, "颜色", "背景颜色"), "5") << c.name;
  }
}

TEST(IniDocument, ValuesAreGbkOnDisk) {
  IniDocument document = parseIni("");
  setIniValue(document, "字体", "字体名称", "宋体");
  // The expected bytes are spelled out instead of made with gbk(), so a wrong conversion table
  // could not agree with itself here.
  EXPECT_EQ(renderIni(document), "[\xD7\xD6\xCC\xE5]\r\n\xD7\xD6\xCC\xE5\xC3\xFB\xB3\xC6=\xCB\xCE\xCC\xE5\r\n");
  // A character GBK cannot hold is written as "?", the way a code-page store does.
  setIniValue(document, "字体", "字体名称", "한");
  // The loss happens when the value is set, not when the file is rendered. A caller that needs
  // such characters has to escape them first.
  EXPECT_EQ(iniValue(document, "字体", "字体名称"), "?");
}

}  // namespace
}  // namespace lumo
