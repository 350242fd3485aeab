// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "settings/settings_file.h"
#include "support/gbk.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::gbk;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Checks the settings file as a whole: defaults, how each kind of value is read, how it is
// written, and what happens to the file on disk. The loaded helper and writeSettings work on
// documents in memory, which suits the tables of single values. loadSettings and saveSettings add
// the file, and their cases cover an existing file, a link, a missing directory and things that
// are no ordinary file. Reading fills in a default for each missing key, so a settings struct may
// start out in any state. Saving merges into what the file already holds.
AppSettings loaded(std::string_view fileText) {
  AppSettings settings;
  readSettings(settings, parseIni(gbk(fileText)));
  return settings;
}

TEST(SettingsFile, PathInTheConfigurationDirectory) {
  // With or without a slash at the end of the directory, the path gets exactly one.
  EXPECT_EQ(settingsFilePath("/opt/lumo/"), "/opt/lumo/config.ini");
  EXPECT_EQ(settingsFilePath("/opt/lumo"), "/opt/lumo/config.ini");
}

TEST(SettingsFile, FirstRunGivesTheDefaultsAndWritesTheDefaultFile) {
  const TempDir dir;
  AppSettings settings;  // all zero, as the program starts
  loadSettings(settings, dir.file("config.ini"));
  EXPECT_EQ(settings.autoPreview, 0);
  EXPECT_EQ(settings.previewCount, 10);
  EXPECT_EQ(settings.backColour, 8429696u);
  EXPECT_EQ(settings.fontColour, 8388608u);
  EXPECT_EQ(settings.fontName, "宋体");
  EXPECT_EQ(settings.fontSize, 10);
  EXPECT_EQ(settings.fontBold + settings.fontItalic + settings.previewAll, 0);

  ASSERT_TRUE(saveSettings(settings, dir.file("config.ini")));
  // The fixture holds the file of a first run, in GBK with CR LF (made with iconv -t GBK).
  const std::string bytes = readFile(dir.file("config.ini"));
  // The whole file is compared, so the order of sections and keys and the line endings are fixed
  // too, not just the values.
  EXPECT_EQ(bytes, test::readFixture("default-config.ini"));
  EXPECT_NE(bytes.find("\xCB\xCE\xCC\xE5"), std::string::npos) << "宋体 in GBK";
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "config.ini")
      << "no temporary file is left behind";
}

TEST(SettingsFile, MissingKeysTakeTheirDefaults) {
  // "自动预览" stands in a foreign section and "字体" holds only a size. The size must be taken while
  // its missing neighbours get their defaults, so defaults apply key by key and not by section.
  const AppSettings settings = loaded("[其他]\r\n自动预览=开\r\n[字体]\r\n字体大小=14\r\n");
  EXPECT_EQ(settings.autoPreview, 0) << "the key of another section is not read";
  EXPECT_EQ(settings.previewCount, 10);
  EXPECT_EQ(settings.backColour, 8429696u);
  EXPECT_EQ(settings.fontName, "宋体");
  EXPECT_EQ(settings.fontSize, 14);
}

TEST(SettingsFile, FlagsAreOnlyOnForTheWordOn) {
  // Only "开" turns a flag on. " 开 " also works because blanks around a value are dropped when the
  // line is parsed.
  const struct {
    const char* text;
    std::int32_t flag;
  } cases[] = {{"开", 1}, {"关", 0}, {"1", 0}, {"on", 0}, {"", 0}, {" 开 ", 1}};
  for (const auto& c : cases) {
    const AppSettings settings = loaded(std::string("[预览选项]\n自动预览=") + c.text + "\n全部预览=" + c.text + "\n");
    EXPECT_EQ(settings.autoPreview, c.flag) << c.text;
    EXPECT_EQ(settings.previewAll, c.flag) << c.text;
  }
}

TEST(SettingsFile, NumbersReadAsTheBoxesReadThem) {
  // A number is read from the front as far as it goes and cut, not rounded: "12.9" gives 12 and
  // "7x" gives 7. Text without a number gives 0, and so does an empty value, unlike a missing key,
  // which would give 10. Too large a number stops at 2147483647, the largest signed 32-bit value.
  // A negative one is kept.
  const struct {
    const char* text;
    std::int32_t number;
  } cases[] = {{"12.9", 12}, {"abc", 0}, {"", 0}, {"-5", -5}, {"250", 250}, {"7x", 7}, {"99999999999", 2147483647}};
  for (const auto& c : cases) {
    const AppSettings settings =
        loaded(std::string("[预览选项]\n预览数量=") + c.text + "\n[字体]\n字体大小=" + c.text + "\n");
    EXPECT_EQ(settings.previewCount, c.number) << c.text;
    EXPECT_EQ(settings.fontSize, c.number) << c.text;
  }
  EXPECT_EQ(loaded("[颜色]\n背景颜色=255\n字体颜色=abc\n").backColour, 255u);
  EXPECT_EQ(loaded("[颜色]\n背景颜色=255\n字体颜色=abc\n").fontColour, 0u);
}

// A colour is a signed 32-bit number in the file: a negative one is written back as it
// was read, and one beyond the signed range as the signed number it stands for.
TEST(SettingsFile, ColoursAreWrittenBackAsTheSignedNumbersTheyWereRead) {
  // 4294967295 is 2^32 - 1, whose 32 bits read as a signed number are -1. In the same way
  // -16777216 is held as 4278190080 and must come out with its sign again.
  const struct {
    const char* read;
    const char* written;
  } cases[] = {{"-1", "-1"}, {"-16777216", "-16777216"}, {"8429696", "8429696"}, {"4294967295", "-1"}, {"0", "0"}};
  for (const auto& c : cases) {
    const AppSettings settings = loaded(std::string("[颜色]\n背景颜色=") + c.read + "\n字体颜色=" + c.read + "\n");
    IniDocument document;
    writeSettings(settings, document);
    EXPECT_EQ(iniValue(document, "颜色", "背景颜色"), c.written) << c.read;
    EXPECT_EQ(iniValue(document, "颜色", "字体颜色"), c.written) << c.read;
  }
}

TEST(SettingsFile, FontStyleReadAndWrittenBack) {
  // Reading accepts two words for bold and two for italic, but writing uses one of each, so "加粗"
  // comes back as "粗体". An unknown word such as "Bold" means the regular style.
  const struct {
    const char* read;
    std::int32_t bold, italic;
    const char* written;
  } cases[] = {
      {"粗斜体", 1, 1, "粗斜体"}, {"粗体", 1, 0, "粗体"}, {"加粗", 1, 0, "粗体"}, {"斜体", 0, 1, "斜体"},
      {"倾斜", 0, 1, "斜体"},     {"常规", 0, 0, "常规"}, {"Bold", 0, 0, "常规"}, {"", 0, 0, "常规"},
  };
  for (const auto& c : cases) {
    const AppSettings settings = loaded(std::string("[字体]\n字体样式=") + c.read + "\n");
    EXPECT_EQ(settings.fontBold, c.bold) << c.read;
    EXPECT_EQ(settings.fontItalic, c.italic) << c.read;
    IniDocument document;
    writeSettings(settings, document);
    EXPECT_EQ(iniValue(document, "字体", "字体样式"), c.written) << c.read;
  }
}

TEST(SettingsFile, WritingStoresOnlyOneAndZeroAsOnAndOff) {
  AppSettings settings = defaultAppSettings();
  settings.autoPreview = 1;
  settings.previewAll = 2;  // not 1, so not on
  // Bold is 2 and italic is 1, so the style written must be italic alone. A test for "not zero"
  // would give "粗斜体".
  settings.fontBold = 2;
  settings.fontItalic = 1;
  // Numbers are written as they are, with no limit applied on the way out.
  settings.previewCount = -3;
  settings.fontName = "Noto Sans CJK SC";
  IniDocument document;
  writeSettings(settings, document);
  EXPECT_EQ(iniValue(document, "预览选项", "自动预览"), "开");
  EXPECT_EQ(iniValue(document, "预览选项", "全部预览"), "关");
  EXPECT_EQ(iniValue(document, "预览选项", "预览数量"), "-3");
  EXPECT_EQ(iniValue(document, "字体", "字体名称"), "Noto Sans CJK SC");
  EXPECT_EQ(iniValue(document, "字体", "字体样式"), "斜体");
}

TEST(SettingsFile, SavingKeepsEverythingElseOfTheFile) {
  const TempDir dir;
  const std::string path = dir.file("config.ini");
  // The file uses LF, has a section and a key that the program does not know, blanks around one
  // "=", and no preview section at all.
  writeFile(path, gbk("; 默川更名器\n[窗口]\n位置=50,50\n\n[颜色]\n背景颜色 = 1\n其他=x\n[字体]\n字体名称=黑体\n"));
  AppSettings settings;
  loadSettings(settings, path);
  EXPECT_EQ(settings.backColour, 1u);
  EXPECT_EQ(settings.fontName, "黑体");
  settings.fontColour = 255;
  ASSERT_TRUE(saveSettings(settings, path));
  // The colour line keeps its blanks, and the new colour goes after the last item of its section.
  // Missing keys are written even where they hold defaults, and the missing section goes to the
  // end, with the file's LF.
  EXPECT_EQ(readFile(path), gbk("; 默川更名器\n[窗口]\n位置=50,50\n\n"
                                "[颜色]\n背景颜色 = 1\n其他=x\n字体颜色=255\n"
                                "[字体]\n字体名称=黑体\n字体大小=10\n字体样式=常规\n"
                                "[预览选项]\n自动预览=关\n全部预览=关\n预览数量=10\n"));
}

TEST(SettingsFile, AFileAnEditorSavedAsUtf8WithoutItsMarkKeepsItsSettings) {
  const TempDir dir;
  // Written without gbk(), so the bytes are UTF-8 with no mark, and the encoding has to be found
  // from the text itself.
  writeFile(dir.file("config.ini"), "[预览选项]\n预览数量=7\n[字体]\n字体名称=微软雅黑\n");
  AppSettings settings;
  loadSettings(settings, dir.file("config.ini"));
  EXPECT_EQ(settings.previewCount, 7);
  EXPECT_EQ(settings.fontName, "微软雅黑");
  ASSERT_TRUE(saveSettings(settings, dir.file("config.ini")));
  EXPECT_TRUE(readFile(dir.file("config.ini")).starts_with("[预览选项]\n预览数量=7\n自动预览=关\n"))
      << "it stays UTF-8";
}

TEST(SettingsFile, SavingThroughALinkKeepsTheLink) {
  const TempDir dir;
  writeFile(dir.file("shared.ini"), gbk("[其他]\na=b\n"));
  std::filesystem::create_symlink(dir.file("shared.ini"), dir.file("config.ini"));
  // Renaming a new file over config.ini would replace the link with a plain file and leave
  // shared.ini as it was. The write has to reach the target, which is what the two checks below
  // look at.
  ASSERT_TRUE(saveSettings(defaultAppSettings(), dir.file("config.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("config.ini")));
  EXPECT_TRUE(readFile(dir.file("shared.ini")).starts_with(gbk("[其他]\na=b\n[预览选项]\n")));
}

TEST(SettingsFile, AFailingWriteIsAResultNotACrash) {
  const TempDir dir;
  // The parent directory does not exist. Saving reports false and does not create it.
  EXPECT_FALSE(saveSettings(defaultAppSettings(), dir.file("missing/config.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// In place of the file: something that would block a read, or never end it.
TEST(SettingsFile, NoFileButSomethingElseGivesTheDefaultsAndIsNotReplaced) {
  const TempDir dir;
  // Opening a FIFO for reading normally blocks until some process opens it for writing, and
  // /dev/zero never reaches an end, so a load that simply read the path would hang here.
  ASSERT_EQ(mkfifo(dir.file("fifo.ini").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zeros.ini"));
  // An ordinary file with a valid setting at its start, followed by 1 MiB of filler. The 7 must
  // not be taken: a file this large is refused as a whole, not read in part.
  writeFile(dir.file("huge.ini"), gbk("[预览选项]\n预览数量=7\n") + std::string(1 << 20, ';'));
  for (const char* name : {"fifo.ini", "zeros.ini", "huge.ini"}) {
    AppSettings settings;
    // Neither the default nor a value from the files, so the check below fails if loadSettings
    // returns without setting anything.
    settings.previewCount = 99;
    loadSettings(settings, dir.file(name));
    EXPECT_EQ(settings.previewCount, defaultAppSettings().previewCount) << name;
    // Saving must refuse as well, since a write would put a new file in place of something that
    // was never read.
    EXPECT_FALSE(saveSettings(settings, dir.file(name))) << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("zeros.ini")));
}

}  // namespace
}  // namespace lumo
