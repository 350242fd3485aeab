// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/advanced_settings_section.h"

#include <optional>
#include <string>

#include "text/code_page.h"
#include "text/escaped_text.h"

namespace lumo {

namespace {

constexpr std::string_view section = "高级设置";
constexpr std::string_view codePageKey = "代码页";
constexpr std::string_view detectUtf8Key = "识别UTF-8";
constexpr std::string_view v2EncodingKey = "ID3v2编码";
constexpr std::string_view renameOrderKey = "更名顺序";
constexpr std::string_view inPlaceKey = "原位写入标签";
constexpr std::string_view characterMapKey = "文件名字符替换";
constexpr std::string_view fatSafeKey = "FAT兼容文件名";
constexpr std::string_view keepNameCodePageKey = "新文件名保持原编码";
constexpr std::string_view languageKey = "界面语言";
constexpr std::string_view subfoldersKey = "包括子文件夹";

// The texts of each choice, in the order of its enum.
template <typename Choice>
struct ChoiceText {
  Choice choice;
  std::string_view text;
};
constexpr ChoiceText<V2TextEncoding> v2EncodingTexts[] = {{V2TextEncoding::Unicode, "Unicode"},
                                                          {V2TextEncoding::Legacy, "代码页"}};
constexpr ChoiceText<RenameOrder> renameOrderTexts[] = {{RenameOrder::List, "列表"}, {RenameOrder::Auto, "自动"}};
constexpr ChoiceText<InterfaceLanguage> languageTexts[] = {{InterfaceLanguage::Chinese, "中文"},
                                                           {InterfaceLanguage::English, "English"},
                                                           {InterfaceLanguage::System, "跟随系统"}};
constexpr ChoiceText<std::int32_t> flagTexts[] = {{1, "开"}, {0, "关"}};

template <typename Choice, std::size_t count>
Choice readChoice(const IniDocument& document, std::string_view key, const ChoiceText<Choice> (&texts)[count],
                  Choice otherwise) {
  // The comparison is exact, letter case included; a missing key and an unknown text both give
  // `otherwise`.
  const std::optional<std::string> value = iniValue(document, section, key);
  if (value)
    for (const ChoiceText<Choice>& text : texts)
      if (text.text == *value) return text.choice;
  return otherwise;
}

template <typename Choice, std::size_t count>
std::string_view choiceText(Choice choice, const ChoiceText<Choice> (&texts)[count]) {
  for (const ChoiceText<Choice>& text : texts)
    if (text.choice == choice) return text.text;
  return texts[0].text;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // A text of blanks alone has to leave here, since substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "FROM=TO;FROM=TO": each text escaped (escaped_text.h) where it holds "=", ";", a control
// character, a space at an end or a character the file's code page lacks. Spaces around a
// pair or its "=" that the program did not write (a hand edit) do not count, and a piece
// without "=" or with nothing before it is no pair.
std::vector<CharacterMapping> readCharacterMap(std::string_view value) {
  std::vector<CharacterMapping> map;
  while (!value.empty()) {
    const std::size_t end = std::min(value.find(';'), value.size());
    const std::string_view pair = value.substr(0, end);
    // Steps over the ";" as well, but the last piece has none, and remove_prefix must not pass the
    // end. "a=b;c" drops 4 bytes and leaves "c"; then min(2, 1) drops 1 and ends the loop.
    value.remove_prefix(std::min(end + 1, value.size()));
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    // Trimming comes before unescaping, so a space that was written escaped at an end of a text
    // survives. An empty right side is kept: that row deletes its `from`.
    CharacterMapping mapping{unescapeText(trimmed(pair.substr(0, equals))),
                             unescapeText(trimmed(pair.substr(equals + 1)))};
    if (!mapping.from.empty()) map.push_back(std::move(mapping));
  }
  return map;
}

std::string characterMapText(const std::vector<CharacterMapping>& map, const IniDocument& document) {
  // Just a GBK document names a code page here, as its encoding limits which characters can be
  // stored unescaped.
  const TextEscapes escapes{"=;", true, document.encoding == IniEncoding::Gbk ? "GBK" : std::string_view{}};
  std::string text;
  for (const CharacterMapping& mapping : map) {
    // Each pair adds at least its "=", so the text is empty only before the first pair, and no ";"
    // leads or trails.
    if (!text.empty()) text += ';';
    text += escapeText(mapping.from, escapes) + '=' + escapeText(mapping.to, escapes);
  }
  return text;
}

}  // namespace

void readAdvancedSettings(AdvancedSettings& settings, const IniDocument& document) {
  const AdvancedSettings defaults;
  const std::optional<std::string> codePage = iniValue(document, section, codePageKey);
  // A code page of the list stays chosen also when iconv cannot open it now: the programs
  // then say so at their start, rather than read texts in another one without a word.
  settings.codePage = codePage && (isKnownCodePage(*codePage) || isOfferedCodePage(*codePage))
                          ? canonicalCodePageName(*codePage)
                          : defaults.codePage;
  settings.detectUtf8 = readChoice(document, detectUtf8Key, flagTexts, defaults.detectUtf8);
  settings.v2Encoding = readChoice(document, v2EncodingKey, v2EncodingTexts, defaults.v2Encoding);
  settings.renameOrder = readChoice(document, renameOrderKey, renameOrderTexts, defaults.renameOrder);
  settings.inPlaceTagWrites = readChoice(document, inPlaceKey, flagTexts, defaults.inPlaceTagWrites);
  const std::optional<std::string> characterMap = iniValue(document, section, characterMapKey);
  settings.nameCharacterMap = characterMap ? readCharacterMap(*characterMap) : defaults.nameCharacterMap;
  settings.fatSafeNames = readChoice(document, fatSafeKey, flagTexts, defaults.fatSafeNames);
  settings.keepNameCodePage = readChoice(document, keepNameCodePageKey, flagTexts, defaults.keepNameCodePage);
  settings.interfaceLanguage = readChoice(document, languageKey, languageTexts, defaults.interfaceLanguage);
  settings.includeSubfolders = readChoice(document, subfoldersKey, flagTexts, defaults.includeSubfolders);
}

void writeAdvancedSettings(const AdvancedSettings& settings, IniDocument& document) {
  AdvancedSettings stored;
  readAdvancedSettings(stored, document);
  if (settings.codePage != stored.codePage) setIniValue(document, section, codePageKey, settings.codePage);
  // A choice is written only when it differs from what the file holds; a flag is stored as
  // 0 or 1 whatever other number it holds.
  const auto writeChoice = [&](std::string_view key, auto value, auto storedValue, const auto& texts) {
    if (value != storedValue) setIniValue(document, section, key, choiceText(value, texts));
  };
  const auto writeFlag = [&](std::string_view key, int value, int storedValue) {
    if (value != storedValue) setIniValue(document, section, key, choiceText(value == 1 ? 1 : 0, flagTexts));
  };
  writeFlag(detectUtf8Key, settings.detectUtf8, stored.detectUtf8);
  writeChoice(v2EncodingKey, settings.v2Encoding, stored.v2Encoding, v2EncodingTexts);
  writeChoice(renameOrderKey, settings.renameOrder, stored.renameOrder, renameOrderTexts);
  writeFlag(inPlaceKey, settings.inPlaceTagWrites, stored.inPlaceTagWrites);
  if (settings.nameCharacterMap != stored.nameCharacterMap)
    setIniValue(document, section, characterMapKey, characterMapText(settings.nameCharacterMap, document));
  writeFlag(fatSafeKey, settings.fatSafeNames, stored.fatSafeNames);
  writeFlag(keepNameCodePageKey, settings.keepNameCodePage, stored.keepNameCodePage);
  writeChoice(languageKey, settings.interfaceLanguage, stored.interfaceLanguage, languageTexts);
  writeFlag(subfoldersKey, settings.includeSubfolders, stored.includeSubfolders);
}

}  // namespace lumo
