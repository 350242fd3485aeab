#include "settings/advanced_settings_section.h"

#include <optional>
#include <string>

#include "text/code_page.h"

namespace lumo {

namespace {

constexpr std::string_view section = "高级设置";
constexpr std::string_view codePageKey = "代码页";
constexpr std::string_view detectUtf8Key = "识别UTF-8";
constexpr std::string_view v2EncodingKey = "ID3v2编码";
constexpr std::string_view renameOrderKey = "更名顺序";
constexpr std::string_view inPlaceKey = "原位写入标签";

// The texts of each choice, in the order of its enum.
template <typename Choice>
struct ChoiceText {
  Choice choice;
  std::string_view text;
};
constexpr ChoiceText<V2TextEncoding> v2EncodingTexts[] = {{V2TextEncoding::Unicode, "Unicode"},
                                                          {V2TextEncoding::Legacy, "代码页"}};
constexpr ChoiceText<RenameOrder> renameOrderTexts[] = {{RenameOrder::List, "列表"}, {RenameOrder::Auto, "自动"}};
constexpr ChoiceText<std::int32_t> flagTexts[] = {{1, "开"}, {0, "关"}};

template <typename Choice, std::size_t count>
Choice readChoice(const IniDocument& document, std::string_view key, const ChoiceText<Choice> (&texts)[count],
                  Choice otherwise) {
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

}  // namespace

void readAdvancedSettings(AdvancedSettings& settings, const IniDocument& document) {
  const AdvancedSettings defaults;
  const std::optional<std::string> codePage = iniValue(document, section, codePageKey);
  settings.codePage = codePage && isKnownCodePage(*codePage) ? canonicalCodePageName(*codePage) : defaults.codePage;
  settings.detectUtf8 = readChoice(document, detectUtf8Key, flagTexts, defaults.detectUtf8);
  settings.v2Encoding = readChoice(document, v2EncodingKey, v2EncodingTexts, defaults.v2Encoding);
  settings.renameOrder = readChoice(document, renameOrderKey, renameOrderTexts, defaults.renameOrder);
  settings.inPlaceTagWrites = readChoice(document, inPlaceKey, flagTexts, defaults.inPlaceTagWrites);
}

void writeAdvancedSettings(const AdvancedSettings& settings, IniDocument& document) {
  AdvancedSettings stored;
  readAdvancedSettings(stored, document);
  if (settings.codePage != stored.codePage) setIniValue(document, section, codePageKey, settings.codePage);
  if (settings.detectUtf8 != stored.detectUtf8)
    setIniValue(document, section, detectUtf8Key, choiceText(settings.detectUtf8 == 1 ? 1 : 0, flagTexts));
  if (settings.v2Encoding != stored.v2Encoding)
    setIniValue(document, section, v2EncodingKey, choiceText(settings.v2Encoding, v2EncodingTexts));
  if (settings.renameOrder != stored.renameOrder)
    setIniValue(document, section, renameOrderKey, choiceText(settings.renameOrder, renameOrderTexts));
  if (settings.inPlaceTagWrites != stored.inPlaceTagWrites)
    setIniValue(document, section, inPlaceKey, choiceText(settings.inPlaceTagWrites == 1 ? 1 : 0, flagTexts));
}

}  // namespace lumo
