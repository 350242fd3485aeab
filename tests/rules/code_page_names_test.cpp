// SPDX-License-Identifier: GPL-3.0-or-later
// Names stored in an old code page through every mode: the mode sees the characters the list
// shows; a new name is written in UTF-8, or, when the code page is kept, every byte of a
// character the mode does not target stays as it was.
#include <gtest/gtest.h>

#include "rules/mode_test_support.h"

namespace lumo {
namespace {

using test::newNamesOf;

// GBK forms of ordinary Chinese names. Several characters end in a byte that is an ASCII
// letter: a mode that worked on bytes would see letters nobody can see.
const std::string shiJian = "\x95\x72\xE9\x67";                      // 時間: 時 ends in "r", 間 in "g"
const std::string shuoMing = "\xD5\x66\xC3\xF7";                     // 說明: 說 ends in "f"
const std::string xueXi = "\x8C\x57\xC1\x95";                        // 學習: 學 ends in "W"
const std::string jiuGeQuYi = "\xBE\xC9\xB8\xE8\xC7\xFA\xD2\xBB";    // 旧歌曲一
const std::string jiuYinYueYi = "\xBE\xC9\xD2\xF4\xC0\xD6\xD2\xBB";  // 旧音乐一
const std::string zhaoPian = "\xD5\xD5\xC6\xAC";                     // 照片
const std::string fullWidthAb = "\xA3\xE1\xA3\xE2";                  // ａｂ
const std::string fullWidthAbUpper = "\xA3\xC1\xA3\xC2";             // ＡＢ
// Not a name of any code page: 0xFF begins no GBK character.
const std::string randomBytes = "\xFF\xFE";

struct CodePageNameCase {
  const char* name;
  ModeOptions options;
  std::string oldName;
  std::string expected;  // empty: no new name
  std::string codePage = "GBK";
  bool keepCodePage = true;  // "新文件名保持原编码"
};
void PrintTo(const CodePageNameCase& row, std::ostream* out) { *out << row.name; }

class CodePageNames : public testing::TestWithParam<CodePageNameCase> {};

TEST_P(CodePageNames, OnlyTheTargetedCharactersChange) {
  const CodePageNameCase& c = GetParam();
  AdvancedSettings settings;
  settings.codePage = c.codePage;
  settings.keepNameCodePage = c.keepCodePage ? 1 : 0;
  EXPECT_EQ(testing::PrintToString(newNamesOf({c.oldName}, c.options, settings)),
            testing::PrintToString(std::vector<std::string>{c.expected}));
}

CaseOptions caseRules(CaseRule name, CaseRule ext) { return {name, ext}; }

ReplaceOptions replacing(std::string find, std::string with, ApplyTo applyTo = ApplyTo::FileName,
                         bool caseSensitive = false) {
  return {std::move(find), std::move(with), caseSensitive, applyTo};
}

InsertOptions inserting(std::string nameText, std::int64_t position, std::string extText = {},
                        std::int64_t extPosition = 1) {
  InsertOptions options;
  options.nameText = std::move(nameText);
  options.namePosition = position;
  options.extText = std::move(extText);
  options.extPosition = extPosition;
  return options;
}

GeneralOptions numbering(ApplyTo applyTo, std::string base, std::string newExt = {}) {
  GeneralOptions options;
  options.applyTo = applyTo;
  options.nameBase = std::move(base);
  options.nameDigits = 2;
  options.start = 1;
  options.newExt = std::move(newExt);
  return options;
}

constexpr CaseRule upper = CaseRule::AllUpper;
constexpr CaseRule lower = CaseRule::AllLower;

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageNames,
    testing::Values(
        // Case: the initial state renamed 時間.txt to 昍镚.TXT when it upper-cased the bytes.
        CodePageNameCase{"case/initial_state", CaseOptions{}, shiJian + ".txt", shiJian + ".TXT"},
        CodePageNameCase{"case/lower_beside_chinese", caseRules(lower, lower), shuoMing + " README.TXT",
                         shuoMing + " readme.txt"},
        CodePageNameCase{"case/first_letter_skips_whole_characters", caseRules(CaseRule::FirstLower, upper),
                         xueXi + "ABC.txt", xueXi + "aBC.TXT"},
        CodePageNameCase{"case/full_width_letters", caseRules(upper, upper), fullWidthAb + shiJian + ".txt",
                         fullWidthAbUpper + shiJian + ".TXT"},
        // Replace: no "r" is visible in 時間, and 歌曲 is two characters, not four bytes.
        CodePageNameCase{"replace/invisible_letter", replacing("r", "X"), shiJian + ".txt", shiJian + ".txt"},
        CodePageNameCase{"replace/chinese_text", replacing("歌曲", "音乐"), jiuGeQuYi + ".mp3", jiuYinYueYi + ".mp3"},
        CodePageNameCase{"replace/case_blind_letter", replacing("w", "-", ApplyTo::Both), xueXi + "w.w", xueXi + "-.-"},
        CodePageNameCase{"replace/delete_a_character", replacing("明", ""), shuoMing + " v2.txt", "\xD5\x66 v2.txt"},
        CodePageNameCase{"replace/extension_in_gbk", replacing("明", "x", ApplyTo::Extension), "a." + shuoMing,
                         "a.\xD5\x66x"},
        // Insert: position 2 of 旧歌曲一 is behind 旧, not inside it.
        CodePageNameCase{"insert/position_counts_characters", inserting("X", 2), jiuGeQuYi + ".mp3",
                         "\xBE\xC9X\xB8\xE8\xC7\xFA\xD2\xBB.mp3"},
        CodePageNameCase{"insert/chinese_at_the_end", inserting("照片", 5), shiJian + "ab.txt",
                         shiJian + "ab" + zhaoPian + ".txt"},
        CodePageNameCase{"insert/into_a_gbk_extension", inserting("", 1, "-", 2), "a." + shuoMing,
                         "a.\xD5\x66-\xC3\xF7"},
        // General: the parts it rebuilds are written in GBK, the part it keeps keeps its bytes.
        CodePageNameCase{"general/main_name", numbering(ApplyTo::FileName, "照片"), shiJian + ".txt",
                         zhaoPian + "01.txt"},
        CodePageNameCase{"general/extension", numbering(ApplyTo::Extension, "", "文本"), shuoMing + ".txt",
                         shuoMing + ".\xCE\xC4\xB1\xBE"},
        // A character GBK cannot hold is never written as "?": the entry gets no name.
        CodePageNameCase{"unencodable/inserted", inserting("\xF0\xA0\x80\x80", 2), jiuGeQuYi + ".mp3", ""},
        CodePageNameCase{"unencodable/rebuilt", numbering(ApplyTo::Both, "한", "txt"), shiJian + ".txt", ""},
        // A name that no code page reads is only renamed where nothing of it must be re-encoded.
        CodePageNameCase{"undecodable/edited", CaseOptions{}, randomBytes + "abc.txt", ""},
        CodePageNameCase{"undecodable/nothing_to_change", replacing("x", "y"), randomBytes + "abc.txt",
                         randomBytes + "abc.txt"},
        CodePageNameCase{"undecodable/ascii_extension_edited", replacing("txt", "doc", ApplyTo::Extension),
                         randomBytes + ".txt", randomBytes + ".doc"},
        CodePageNameCase{"undecodable/numbered", numbering(ApplyTo::FileName, "照片"), randomBytes + ".jpg",
                         "照片01.jpg"},
        // UTF-8 names work on UTF-8 as they always have.
        CodePageNameCase{"utf8/stays_utf8", replacing("歌曲", "音乐"), "旧歌曲一.mp3", "旧音乐一.mp3"},
        // By default a new name is UTF-8, whichever part the mode changed; a name whose
        // characters it kept stays in its code page.
        CodePageNameCase{"utf8_out/replace", replacing("歌曲", "音乐"), jiuGeQuYi + ".mp3", "旧音乐一.mp3", "GBK",
                         false},
        CodePageNameCase{"utf8_out/extension_only", replacing("txt", "doc", ApplyTo::Extension), shiJian + ".txt",
                         "時間.doc", "GBK", false},
        CodePageNameCase{"utf8_out/character_gbk_lacks", inserting("한", 2), jiuGeQuYi + ".mp3", "旧한歌曲一.mp3",
                         "GBK", false},
        CodePageNameCase{"utf8_out/nothing_changed", replacing("x", "y"), shiJian + ".txt", shiJian + ".txt", "GBK",
                         false},
        CodePageNameCase{"utf8_out/numbered", numbering(ApplyTo::FileName, "照片"), shiJian + ".txt", "照片01.txt",
                         "GBK", false},
        CodePageNameCase{"utf8_out/big5", replacing("時", "日"), "\xAE\xC9\xB6\xA1.txt", "日間.txt", "BIG5", false},
        // Under "auto" each name is read in GBK or Windows-1252, and kept in the one it was read in.
        CodePageNameCase{"auto/western_to_utf8", CaseOptions{}, "Caf\xE9.txt", "CAFÉ.TXT", "auto", false},
        CodePageNameCase{"auto/chinese_to_utf8", replacing("歌曲", "音乐"), jiuGeQuYi + ".mp3", "旧音乐一.mp3", "auto",
                         false},
        CodePageNameCase{"auto/western_kept", CaseOptions{}, "Caf\xE9.txt", "CAF\xC9.TXT", "auto"},
        CodePageNameCase{"auto/chinese_kept", inserting("-", 2), jiuGeQuYi + ".mp3",
                         "\xBE\xC9-\xB8\xE8\xC7\xFA\xD2\xBB.mp3", "auto"},
        // The encoding page turns names into UTF-8, from its own code page.
        CodePageNameCase{"encoding/gbk_to_utf8", EncodingOptions{"GBK"}, shiJian + ".txt", "時間.txt"},
        CodePageNameCase{"encoding/utf8_name_kept", EncodingOptions{}, "時間.txt", "時間.txt"},
        CodePageNameCase{"encoding/undecodable", EncodingOptions{"GBK"}, randomBytes + ".txt", ""},
        CodePageNameCase{"encoding/auto_chinese", EncodingOptions{"auto"}, jiuGeQuYi + ".txt", "旧歌曲一.txt"},
        CodePageNameCase{"encoding/auto_western", EncodingOptions{"auto"}, "Caf\xE9.txt", "Café.txt"},
        CodePageNameCase{"encoding/from_big5", EncodingOptions{"BIG5"}, "\xAE\xC9\xB6\xA1.txt", "時間.txt"},
        // Big5 gives 十 two forms; the one the name has stays, whatever the mode does around it.
        CodePageNameCase{"big5/second_form_kept", CaseOptions{}, "\xA2\xCCx.txt", "\xA2\xCCX.TXT", "BIG5"},
        CodePageNameCase{"big5/both_forms_kept", inserting("-", 2), "\xA2\xCC\xA4\x51.txt", "\xA2\xCC-\xA4\x51.txt",
                         "BIG5"},
        CodePageNameCase{"big5/read_in_big5", replacing("時", "日"), "\xAE\xC9\xB6\xA1.txt", "\xA4\xE9\xB6\xA1.txt",
                         "BIG5"}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == '/') c = '_';
      return name;
    });

// Page 文件名编码 tells each row apart: the code page a name is read in, or that it is UTF-8
// already; another mode says nothing of it.
TEST(CodePageNames, TheEncodingPageNotesWhatEachNameIs) {
  FileList list;
  appendEntries(list, {jiuGeQuYi + ".mp3", "Caf\xE9.txt", "名字.txt", "\x81.txt"}, "/d/");
  computeNewNames(list, EncodingOptions{"auto"}, 4, {});
  EXPECT_EQ(list.entries[0].encodingNote, "GBK → UTF-8");
  EXPECT_EQ(list.entries[1].encodingNote, "WINDOWS-1252 → UTF-8");
  EXPECT_EQ(list.entries[2].encodingNote, "已是UTF-8");
  EXPECT_EQ(list.entries[3].encodingNote, "") << "no new name: its coding problem says why";
  computeNewNames(list, CaseOptions{}, 4, {});
  EXPECT_EQ(list.entries[0].encodingNote, "");
}

// What the row of an entry without a name says.
TEST(CodePageNames, TheEntryNamesWhatStoppedIt) {
  FileList list;
  appendEntries(list, {jiuGeQuYi + ".mp3", randomBytes + "abc.txt", shiJian + ".txt"}, "/d/");
  InsertOptions options = inserting("\xF0\xA0\x80\x80\xF0\x9F\x8E\xB5\xF0\xA0\x80\x80", 2);
  NamingOptions naming;
  naming.nameCodePage = "GBK";
  naming.keepNameCodePage = true;
  computeNewNames(list, options, 2, naming);
  EXPECT_EQ(list.entries[0].codingProblem.fault, NameCodingFault::CannotEncode);
  EXPECT_EQ(list.entries[0].codingProblem.codePage, "GBK");
  EXPECT_EQ(list.entries[0].codingProblem.characters, "\xF0\xA0\x80\x80\xF0\x9F\x8E\xB5");
  EXPECT_EQ(list.entries[1].codingProblem.fault, NameCodingFault::CannotDecode);
  EXPECT_FALSE(list.entries[2].codingProblem);  // not computed

  // The next run that can name the entries forgets why they had none.
  computeNewNames(list, inserting("X", 2), 3, naming);
  EXPECT_FALSE(list.entries[0].codingProblem);
  EXPECT_EQ(list.entries[0].newName, "\xBE\xC9X\xB8\xE8\xC7\xFA\xD2\xBB.mp3");
  EXPECT_EQ(list.entries[1].codingProblem.fault, NameCodingFault::CannotDecode);
}

}  // namespace
}  // namespace lumo
