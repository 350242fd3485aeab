// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interface_language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace lumo {
namespace {

// Checks how the language of the interface is picked and how it is then switched. A table pairs
// the user's choice with lists of system languages: a fixed choice wins over the system, and
// otherwise the first language listed decides, so en-US before zh-CN gives English. The second
// test switches the application's texts to English and back, and looks up one text after each
// switch.
TEST(InterfaceLanguage, TheSystemsChoiceIsChineseOnlyInAChineseLocale) {
  const struct {
    const char* name;
    InterfaceLanguage choice;
    // In order of preference. The list may be empty, and the system's choice is then English.
    QStringList uiLanguages;
    ShownLanguage shown;
  } cases[] = {
      {"chosen-chinese", InterfaceLanguage::Chinese, {QStringLiteral("de-DE")}, ShownLanguage::Chinese},
      {"chosen-english", InterfaceLanguage::English, {QStringLiteral("zh-CN")}, ShownLanguage::English},
      {"system-zh-cn",
       InterfaceLanguage::System,
       {QStringLiteral("zh-CN"), QStringLiteral("en")},
       ShownLanguage::Chinese},
      {"system-zh-tw", InterfaceLanguage::System, {QStringLiteral("zh-Hant-TW")}, ShownLanguage::Chinese},
      {"system-zh", InterfaceLanguage::System, {QStringLiteral("zh")}, ShownLanguage::Chinese},
      {"system-first-english",
       InterfaceLanguage::System,
       {QStringLiteral("en-US"), QStringLiteral("zh-CN")},
       ShownLanguage::English},
      {"system-german", InterfaceLanguage::System, {QStringLiteral("de-DE")}, ShownLanguage::English},
      {"system-c-locale", InterfaceLanguage::System, {QStringLiteral("C")}, ShownLanguage::English},
      {"system-none", InterfaceLanguage::System, {}, ShownLanguage::English},
  };
  for (const auto& c : cases) EXPECT_EQ(shownLanguage(c.choice, c.uiLanguages), c.shown) << c.name;
}

// The catalogue is compiled in, and a switch replaces what the one before installed.
TEST(InterfaceLanguage, EnglishTranslatesTheTextsAndChineseShowsThemAsWritten) {
  // A function and not a stored string, so that each call looks the text up under the translation
  // then installed. The Chinese source text is itself the key, and translate returns it unchanged
  // when no translation is found.
  const auto text = [] { return QCoreApplication::translate("lumo::AboutWindow", "关于默川更名器"); };
  // Asserted, because the texts compared next mean nothing if the switch failed.
  ASSERT_TRUE(useShownLanguage(ShownLanguage::English));
  EXPECT_EQ(currentShownLanguage(), ShownLanguage::English);
  EXPECT_EQ(text(), QStringLiteral("About Lumo renamer"));
  // Translations are installed for the whole application, so ending on Chinese also leaves the
  // source texts in place for tests that run later in the same process.
  ASSERT_TRUE(useShownLanguage(ShownLanguage::Chinese));
  EXPECT_EQ(currentShownLanguage(), ShownLanguage::Chinese);
  EXPECT_EQ(text(), QStringLiteral("关于默川更名器"));
}

}  // namespace
}  // namespace lumo
