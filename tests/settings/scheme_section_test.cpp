// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/scheme_section.h"

#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "support/temp_dir.h"
#include "text/gbk.h"

namespace lumo {
namespace {

// Checks the named schemes that a page keeps in its own section of the settings file. A scheme is
// a name with a list of fields, and each field is stored as one line with the key "name.field", so
// reading means grouping the keys of a section by the part that names the scheme. The tests save,
// replace, load and delete through the file, then work on the document alone for awkward names and
// hand-made text. The gbk helper calls value() on the conversion, so it throws for text that has
// no GBK form.
std::string gbk(std::string_view utf8) { return utf8ToGbk(utf8).value(); }

const SavedScheme spaces{"去掉空格", {{"查找内容", " "}, {"替换为", ""}, {"区分大小写", "关"}}};

TEST(SchemeSection, SavedReadAgainChosenAndDeletedInTheFile) {
  test::TempDir dir;
  const std::string path = dir.file("config.ini");
  // A comment and a foreign section stand in front, and the comparisons below expect them
  // unchanged after each save and delete.
  const std::string before = gbk("; 用户的注释\r\n[预览选项]\r\n自动预览=开\r\n");
  test::writeFile(path, before);

  const SavedScheme underscores{"Under_scores", {{"查找内容", "_"}, {"替换为", " "}, {"区分大小写", "开"}}};
  ASSERT_TRUE(saveScheme(path, "替换删除方案", spaces));
  ASSERT_TRUE(saveScheme(path, "替换删除方案", underscores));
  EXPECT_EQ(test::readFile(path),
            before + gbk("[替换删除方案]\r\n去掉空格.查找内容=\\u{20}\r\n去掉空格.替换为=\r\n去掉空格.区分大小写=关\r\n"
                         "Under_scores.查找内容=_\r\nUnder_scores.替换为=\\u{20}\r\nUnder_scores.区分大小写=开\r\n"));
  EXPECT_EQ(loadSchemes(path, "替换删除方案"), (std::vector<SavedScheme>{spaces, underscores}));
  EXPECT_TRUE(loadSchemes(path, "大小写方案").empty()) << "each page has its own";

  // The same name in other letters is the same scheme: saved again, it takes the new spelling.
  const SavedScheme again{"under_SCORES", {{"查找内容", "-"}}};
  // The new version has one field where the old one had three. The load must show just that one,
  // so saving replaces the whole scheme and leaves no old lines behind, and it keeps its place
  // after the first scheme.
  ASSERT_TRUE(saveScheme(path, "替换删除方案", again));
  EXPECT_EQ(loadSchemes(path, "替换删除方案"), (std::vector<SavedScheme>{spaces, again}));

  EXPECT_TRUE(deleteScheme(path, "替换删除方案", "UNDER_scores"));
  EXPECT_FALSE(deleteScheme(path, "替换删除方案", "under_scores")) << "gone already";
  EXPECT_EQ(loadSchemes(path, "替换删除方案"), (std::vector<SavedScheme>{spaces}));
  ASSERT_TRUE(deleteScheme(path, "替换删除方案", "去掉空格"));
  // Deleting the last scheme removes its lines but leaves the section header.
  EXPECT_EQ(test::readFile(path), before + gbk("[替换删除方案]\r\n")) << "every other line as it was";

  // The display settings written afterwards keep the schemes.
  ASSERT_TRUE(saveScheme(path, "大小写方案", {"大写", {{"文件名", "全部大写"}}}));
  AppSettings settings = defaultAppSettings();
  ASSERT_TRUE(saveSettings(settings, path));
  EXPECT_EQ(loadSchemes(path, "大小写方案").size(), 1u);
}

TEST(SchemeSection, NamesAndValuesThatALineCannotHoldAsTheyAre) {
  const std::vector<SavedScheme> schemes = {
      {"a=b;[c]#d", {{"查找内容", "x=y;z"}}},
      {"v1.0 版", {{"命名规则", "#1 - #2 "}}},           // a "." in the name, a space at the end of a value
      {"한국어", {{"命名规则", "한 #1\t"}}},             // no GBK form; a control character
      {";comment?", {{"查找内容", "\\u{41} C:\\new"}}},  // an escape's own spelling, a backslash
  };
  // The same schemes in both encodings: the mark at the start makes the document UTF-8, an empty
  // text makes it GBK. In the GBK round the Korean name survives only if it is escaped, since a
  // plain write would turn it into "?".
  for (const bool utf8 : {false, true}) {
    IniDocument document = parseIni(utf8 ? "\xEF\xBB\xBF" : "");
    for (const SavedScheme& scheme : schemes) writeScheme(document, "MP3标签方案", scheme);
    EXPECT_EQ(readSchemes(parseIni(renderIni(document)), "MP3标签方案"), schemes) << (utf8 ? "UTF-8" : "GBK");
  }
}

TEST(SchemeSection, AHandEditedSectionIsReadAsTheFileReadsKeys) {
  // "a.查找内容" repeats the key of "A" in another case and loses to it. "不是方案" has no "." and so
  // names no scheme, and the last line has nothing before its ".".
  const IniDocument document =
      parseIni(gbk("[替换删除方案]\r\nA.查找内容=1\r\na.查找内容=2\r\nA.替换为 = 3 \r\n不是方案=4\r\n.查找内容=5\r\n"));
  EXPECT_EQ(readSchemes(document, "替换删除方案"),
            (std::vector<SavedScheme>{{"A", {{"查找内容", "1"}, {"替换为", "3"}}}}))
      << "the first of a key wins, a key without a name is none";
}

TEST(SchemeSection, ANameIsTrimmed) {
  EXPECT_EQ(schemeName("  我的方案 \t"), "我的方案");
  EXPECT_EQ(schemeName(" \t "), "");
  EXPECT_TRUE(sameSchemeName("Rock", "rOCK"));
  EXPECT_FALSE(sameSchemeName("Été", "été")) << "only A-Z are compared without case, as the file's keys";
}

}  // namespace
}  // namespace lumo
