// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/mode_schemes.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace lumo {
namespace {

// The options of every page, each field away from its initial state.
std::vector<ModeOptions> changedOptions() {
  // The order of the result matters: FieldsAreTheControlsAsTheyShow takes element 2 as the insert
  // options and element 3 as the case options. A page put in before them would break that test.
  GeneralOptions general;
  general.applyTo = ApplyTo::Both;
  general.namePrefix = " pre";
  general.nameBase = "照片";
  general.nameDigits = 3;
  general.nameSuffix = "_";
  general.extPrefix = "x";
  general.newExt = "jpg";
  general.extDigitsText = "2";
  general.extDigits = 2;
  general.extSuffix = "s";
  general.start = -5;
  general.increment = 10;
  ReplaceOptions replace{"(\\d+)", "$1 ", true, ApplyTo::Extension, true};
  // The name goes in at the end, the extension at position 7. The field list shows the place as
  // one text, "文件名尾" or "7", so the position 1 kept beside AtEnd does not appear in it.
  InsertOptions insert{"ab", "c", InsertPlace::AtEnd, 1, InsertPlace::AtPosition, 7, true};
  return {general,
          replace,
          insert,
          CaseOptions{CaseRule::Keep, CaseRule::TitleCase},
          Mp3NamingOptions{"[#4 - ]#1 - #2", true, 2},
          EncodingOptions{"BIG5"}};
}

TEST(ModeSchemes, EveryPageComesBackAsItWasSaved) {
  test::TempDir dir;
  const std::string path = dir.file("config.ini");
  for (const ModeOptions& options : changedOptions()) {
    const NamingMode mode = *modeOf(options);
    SCOPED_TRACE(std::string(schemeSection(mode)));
    // Saved with blanks around the name and looked up without them: the name is trimmed on the way
    // in.
    ASSERT_TRUE(saveModeScheme(path, " 我的 ", options));
    const std::optional<ModeOptions> read = savedScheme(path, mode, "我的");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->index(), options.index());
    // Options are compared through their field lists, so what is checked is what a scheme stores,
    // not each member of the struct.
    EXPECT_EQ(schemeFields(*read), schemeFields(options));
    // The initial state is not what was saved: the fields changed something.
    EXPECT_NE(schemeFields(schemeOptions(mode, {})), schemeFields(options));
  }
  // The loop saved one scheme of the same name for each of the six pages. They do not collide
  // because each page has its own section, and deleting the one of the Case page below leaves
  // five.
  EXPECT_EQ(modesWithScheme(path, "我的").size(), 6u);
  EXPECT_EQ(savedSchemeNames(path, NamingMode::Case), std::vector<std::string>{"我的"});
  EXPECT_TRUE(deleteModeScheme(path, NamingMode::Case, "我的"));
  EXPECT_FALSE(savedScheme(path, NamingMode::Case, "我的").has_value());
  EXPECT_EQ(modesWithScheme(path, "我的").size(), 5u);
  // A name of blanks is empty once trimmed, and a scheme without a name is refused with false.
  EXPECT_FALSE(saveModeScheme(path, "  ", CaseOptions{})) << "no name";
}

// The texts are part of the file format as well as the display: a changed word here would no
// longer match the schemes already saved.
TEST(ModeSchemes, FieldsAreTheControlsAsTheyShow) {
  EXPECT_EQ(schemeFields(changedOptions()[3]),
            (std::vector<SchemeField>{{"文件名", "不变"}, {"扩展名", "单词首字母大写"}}));
  EXPECT_EQ(schemeFields(changedOptions()[2]), (std::vector<SchemeField>{{"文件名插入字符", "ab"},
                                                                         {"扩展名插入字符", "c"},
                                                                         {"插入到文件名", "文件名尾"},
                                                                         {"插入到扩展名", "7"},
                                                                         {"保持一致", "开"}}));
  // Options in their initial state still list all their fields, with "" or "0" as the value, so a
  // saved scheme also says what was left empty.
  EXPECT_EQ(schemeFields(Mp3NamingOptions{}),
            (std::vector<SchemeField>{{"命名规则", ""}, {"优先", "ID3v2.x"}, {"音轨位数", "0"}, {"目标文件夹", ""}}));
}

TEST(ModeSchemes, AFieldMissingOrUnreadableKeepsTheInitialState) {
  // One field of each kind: "查找内容" is plain text, "也许" is neither on nor off, "全部" is a known
  // choice, and "未知" is no field of this page. Only the first and third may have an effect, and
  // regex is not named at all.
  const ModeOptions read = schemeOptions(
      NamingMode::ReplaceDelete, {{"查找内容", "a"}, {"区分大小写", "也许"}, {"应用于", "全部"}, {"未知", "x"}});
  // std::get throws if the variant holds another page, so this line also checks that the mode
  // chose the right type.
  const ReplaceOptions& options = std::get<ReplaceOptions>(read);
  EXPECT_EQ(options.findText, "a");
  EXPECT_FALSE(options.caseSensitive);
  EXPECT_FALSE(options.regex);
  EXPECT_EQ(options.applyTo, ApplyTo::Both);
  // A code page that is not known counts as unreadable and leaves the default.
  EXPECT_EQ(std::get<EncodingOptions>(schemeOptions(NamingMode::Encoding, {{"代码页", "KLINGON"}})).fromCodePage,
            defaultCodePage);
  // Over other options: what the fields name changes, the rest stays.
  const ModeOptions over = schemeOptions(CaseOptions{CaseRule::AllLower, CaseRule::AllLower}, {{"扩展名", "不变"}});
  // Only "扩展名" was named, so the name rule keeps AllLower from the options given; starting again
  // from the initial state would lose it.
  EXPECT_EQ(std::get<CaseOptions>(over).nameRule, CaseRule::AllLower);
  EXPECT_EQ(std::get<CaseOptions>(over).extRule, CaseRule::Keep);
}

}  // namespace
}  // namespace lumo
