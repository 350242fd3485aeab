// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/advanced_settings_section.h"
#include "settings/settings_file.h"
#include "support/gbk.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::gbk;

// Checks how the advanced settings are read from an INI document and written back into it. Text
// goes through parseIni and readAdvancedSettings into a struct, and writeAdvancedSettings followed
// by renderIni brings it back to bytes. The cases share one rule: a value equal to what the
// document already means leaves the document alone. readFrom sets codePage to "not read" first, so
// a reader that skipped the field instead of giving it its default would show up in the
// comparison. Its argument is UTF-8 and is turned into GBK before parsing.
AdvancedSettings readFrom(std::string_view utf8Text) {
  AdvancedSettings settings;
  settings.codePage = "not read";
  readAdvancedSettings(settings, parseIni(gbk(utf8Text)));
  return settings;
}

// A missing key and a value that cannot be read must end the same way, in the default and not in
// an error.
TEST(AdvancedSettingsSection, ReadsEachKeyAndFallsBackToItsDefault) {
  const AdvancedSettings defaults;
  EXPECT_EQ(readFrom(""), defaults);
  // Each value here is one its key does not accept. The last line shows that a flag needs its
  // word: "1" does not turn it on.
  EXPECT_EQ(readFrom("[高级设置]\r\n代码页=xyz-unknown\r\n识别UTF-8=也许\r\nID3v2编码=UTF-32\r\n更名顺序=随机\r\n"
                     "原位写入标签=1\r\n"),
            defaults);

  const AdvancedSettings set = readFrom(
      "[高级设置]\r\n代码页=big5\r\n识别UTF-8=关\r\nID3v2编码=代码页\r\n更名顺序=自动\r\n原位写入标签=开\r\n"
      "包括子文件夹=开\r\n");
  EXPECT_EQ(set.includeSubfolders, 1);
  // A page given as "big5" comes back as "BIG5", while "cp936" below keeps the spelling of the
  // file.
  EXPECT_EQ(set.codePage, "BIG5");
  EXPECT_EQ(set.detectUtf8, 0);
  EXPECT_EQ(set.v2Encoding, V2TextEncoding::Legacy);
  EXPECT_EQ(set.renameOrder, RenameOrder::Auto);
  EXPECT_EQ(set.inPlaceTagWrites, 1);
  EXPECT_EQ(readFrom("[高级设置]\r\n代码页=cp936\r\n").codePage, "cp936") << "any name iconv knows";
}

TEST(AdvancedSettingsSection, AFileThatWasNeverChangedKeepsEveryByte) {
  for (const std::string_view text : {
           "[预览选项]\r\n自动预览=开\r\n",
           "[高级设置]\r\n代码页=xyz-unknown\r\n更名顺序=列表\r\n",  // an unknown page stays as written
           "[高级设置]\r\n代码页 = gbk\r\n识别UTF-8=开\r\n",         // the default, spelled otherwise
       }) {
    // Reading and writing with no change between them must be invisible in the bytes. A writer
    // that compared text instead of meaning would rewrite "代码页 = gbk" in its own spelling, and one
    // that wrote back what it understood would lose "xyz-unknown".
    IniDocument document = parseIni(gbk(text));
    AdvancedSettings settings;
    readAdvancedSettings(settings, document);
    writeAdvancedSettings(settings, document);
    EXPECT_EQ(renderIni(document), gbk(text)) << text;
  }
}

TEST(AdvancedSettingsSection, WritesOnlyTheValuesThatChanged) {
  // The unknown page reads as the default, and codePage is not touched before the first write, so
  // its line must stay. The three changed keys go in after the last item and before the comment
  // line.
  IniDocument document = parseIni(gbk("[高级设置]\r\n代码页=xyz-unknown\r\n; 注释\r\n"));
  AdvancedSettings settings;
  readAdvancedSettings(settings, document);
  settings.renameOrder = RenameOrder::Auto;
  settings.v2Encoding = V2TextEncoding::Legacy;
  settings.inPlaceTagWrites = 1;
  writeAdvancedSettings(settings, document);
  EXPECT_EQ(renderIni(document), gbk("[高级设置]\r\n代码页=xyz-unknown\r\nID3v2编码=代码页\r\n更名顺序=自动\r\n"
                                     "原位写入标签=开\r\n; 注释\r\n"));

  // A second write into the same document: now codePage really differs from what the line means,
  // so "xyz-unknown" has to give way. Reading the document again must give equal settings.
  settings.codePage = "WINDOWS-1252";
  settings.detectUtf8 = 0;
  writeAdvancedSettings(settings, document);
  AdvancedSettings again;
  readAdvancedSettings(again, document);
  EXPECT_EQ(again, settings);
}

// The character map of names from tags, as the file writes it and gives it back: a "from"
// or a "to" that holds "=", ";", a line break, a space at an end or a character GBK lacks
// survives, and the default map is written as it reads.
TEST(AdvancedSettingsSection, TheCharacterMapRoundTrips) {
  struct Case {
    const char* name;
    std::vector<CharacterMapping> map;
    std::string value;  // UTF-8, as the line shows it
  };
  const Case cases[] = {
      {"default-with-fat", defaultCharacterMap(), "/=_;\\=_"},
      {"separators", {{"=", "-"}, {";", ","}}, "\\u{3D}=-;\\u{3B}=,"},
      {"empty-to-and-spaces", {{" ", ""}, {"a b ", " c"}}, "\\u{20}=;a b\\u{20}=\\u{20}c"},
      {"controls-and-chinese", {{"\n", "／"}, {"：", "\t"}}, "\\u{A}=／;：=\\u{9}"},
      {"what-gbk-lacks", {{"한", "😀"}}, "\\u{D55C}=\\u{1F600}"},
      {"empty", {}, ""},
  };
  for (const Case& c : cases) {
    IniDocument document = parseIni("");
    AdvancedSettings settings;
    settings.nameCharacterMap = c.map;
    // A flag that differs from its default, so that the section has something written even in the
    // round where the map itself is left out.
    settings.fatSafeNames = 1;
    writeAdvancedSettings(settings, document);
    EXPECT_EQ(iniValue(document, "高级设置", "FAT兼容文件名"), "开") << c.name;
    const std::optional<std::string> value = iniValue(document, "高级设置", "文件名字符替换");
    // For the default map the key must be absent. The test then puts the spelled-out value in by
    // hand, so the read below also proves that this text means the default map. The empty map is
    // the opposite case: its key must be present with an empty value, since a missing key would
    // bring the default map back.
    if (c.map == defaultCharacterMap()) {
      EXPECT_FALSE(value) << "the default is not written";
      setIniValue(document, "高级设置", "文件名字符替换", c.value);
    } else {
      EXPECT_EQ(value, c.value) << c.name;
    }
    AdvancedSettings again;
    // The trip goes through rendered bytes, not just the document in memory, so the encoding of
    // the file is part of what is tested.
    readAdvancedSettings(again, parseIni(renderIni(document)));
    EXPECT_EQ(again, settings) << c.name;
  }
  // Written by hand: spaces around pairs do not count, and what is no pair is skipped.
  EXPECT_EQ(readFrom("[高级设置]\r\n文件名字符替换= / = _ ; x ;=y; : = - \r\n").nameCharacterMap,
            (std::vector<CharacterMapping>{{"/", "_"}, {":", "-"}}));
}

TEST(AdvancedSettingsSection, TheLanguageOfTheWindowsIsOneOfItsThreeWords) {
  const struct {
    std::string_view value;
    InterfaceLanguage language;
  } cases[] = {{"中文", InterfaceLanguage::Chinese},
               {"English", InterfaceLanguage::English},
               {"跟随系统", InterfaceLanguage::System},
               {"english", InterfaceLanguage::Chinese},  // no other spelling: the default
               {"Deutsch", InterfaceLanguage::Chinese}};
  for (const auto& c : cases)
    EXPECT_EQ(readFrom("[高级设置]\r\n界面语言=" + std::string(c.value) + "\r\n").interfaceLanguage, c.language)
        << c.value;

  // The language starts as Chinese here because its key is missing, so System counts as a change
  // and is added after the last item. The code page line is left as it stands.
  IniDocument document = parseIni(gbk("[高级设置]\r\n代码页=GBK\r\n"));
  AdvancedSettings settings;
  readAdvancedSettings(settings, document);
  settings.interfaceLanguage = InterfaceLanguage::System;
  writeAdvancedSettings(settings, document);
  EXPECT_EQ(renderIni(document), gbk("[高级设置]\r\n代码页=GBK\r\n界面语言=跟随系统\r\n"));
}

TEST(AdvancedSettingsSection, TravelsWithTheOtherSettingsThroughConfigIni) {
  const test::TempDir dir;
  const std::string path = dir.file("config.ini");
  AppSettings settings;
  // The directory is new and holds no config.ini, so this load has nothing to read and must fill
  // in the defaults.
  loadSettings(settings, path);
  EXPECT_EQ(settings.advanced, AdvancedSettings{}) << "a first run";
  ASSERT_TRUE(saveSettings(settings, path));
  // The file is GBK, so the search text has to be converted too; the UTF-8 bytes would not be
  // found whether the section is there or not.
  EXPECT_EQ(test::readFile(path).find(gbk("高级设置")), std::string::npos) << "defaults add no section";

  settings.advanced.codePage = "SHIFT_JIS";
  ASSERT_TRUE(saveSettings(settings, path));
  AppSettings reloaded;
  loadSettings(reloaded, path);
  EXPECT_EQ(reloaded.advanced.codePage, "SHIFT_JIS");
  // The header is followed directly by the changed key: the section is created for that one value.
  EXPECT_NE(test::readFile(path).find(gbk("[高级设置]\r\n代码页=SHIFT_JIS\r\n")), std::string::npos);
}

}  // namespace
}  // namespace lumo
