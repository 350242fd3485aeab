// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <optional>

#include "settings/advanced_settings_section.h"
#include "system/file_io.h"
#include "system/replace_file.h"
#include "text/number.h"

namespace lumo {

namespace {

constexpr std::string_view previewSection = "预览选项";
constexpr std::string_view colourSection = "颜色";
constexpr std::string_view fontSection = "字体";

constexpr std::string_view on = "开";
constexpr std::string_view off = "关";

std::int32_t readFlag(const IniDocument& document, std::string_view section, std::string_view key) {
  return iniValue(document, section, key).value_or(std::string(off)) == on ? 1 : 0;
}

std::int32_t readInteger(const IniDocument& document, std::string_view section, std::string_view key,
                         std::int32_t otherwise) {
  const std::optional<std::string> value = iniValue(document, section, key);
  return value ? readNumber32(*value) : otherwise;
}

Colour readColour(const IniDocument& document, std::string_view key, Colour otherwise) {
  const std::optional<std::string> value = iniValue(document, colourSection, key);
  // A colour is a 32-bit value; a negative text wraps the way a 32-bit store would.
  return value ? static_cast<Colour>(readNumber(*value)) : otherwise;
}

// A colour is written as the signed 32-bit number it is read as, so that a negative one
// comes back as it stood, not as its unsigned value.
std::string colourText(Colour colour) { return decimalText(static_cast<std::int32_t>(colour)); }

std::string_view flagText(std::int32_t flag) { return isOn(flag) ? on : off; }

std::string_view fontStyleText(std::int32_t bold, std::int32_t italic) {
  if (isOn(bold) && isOn(italic)) return "粗斜体";
  if (isOn(bold)) return "粗体";
  if (isOn(italic)) return "斜体";
  return "常规";
}

// Older files also spell bold "加粗" and italic "倾斜"; those are read, never written.
void readFontStyle(std::string_view style, AppSettings& settings) {
  settings.fontBold = style == "粗体" || style == "粗斜体" || style == "加粗" ? 1 : 0;
  settings.fontItalic = style == "斜体" || style == "粗斜体" || style == "倾斜" ? 1 : 0;
}

// A settings file holds a few hundred bytes; one far larger is not read (and so not
// replaced, which would lose its other lines).
constexpr std::size_t maximumFileBytes = 1 << 20;

}  // namespace

std::string settingsFilePath(const std::string& configDirectory) {
  if (configDirectory.empty() || configDirectory.ends_with('/')) return configDirectory + "config.ini";
  return configDirectory + "/config.ini";
}

void resetSettings(AppSettings& settings) { settings = defaultAppSettings(); }

void readSettings(AppSettings& settings, const IniDocument& document) {
  const AppSettings defaults = defaultAppSettings();
  settings.autoPreview = readFlag(document, previewSection, "自动预览");
  settings.previewAll = readFlag(document, previewSection, "全部预览");
  settings.previewCount = readInteger(document, previewSection, "预览数量", defaults.previewCount);
  settings.backColour = readColour(document, "背景颜色", defaults.backColour);
  settings.fontColour = readColour(document, "字体颜色", defaults.fontColour);
  settings.fontName = iniValue(document, fontSection, "字体名称").value_or(defaults.fontName);
  settings.fontSize = readInteger(document, fontSection, "字体大小", defaults.fontSize);
  readFontStyle(iniValue(document, fontSection, "字体样式").value_or("常规"), settings);
  readAdvancedSettings(settings.advanced, document);
}

void writeSettings(const AppSettings& settings, IniDocument& document) {
  setIniValue(document, previewSection, "自动预览", flagText(settings.autoPreview));
  setIniValue(document, previewSection, "全部预览", flagText(settings.previewAll));
  setIniValue(document, previewSection, "预览数量", decimalText(settings.previewCount));
  setIniValue(document, colourSection, "背景颜色", colourText(settings.backColour));
  setIniValue(document, colourSection, "字体颜色", colourText(settings.fontColour));
  setIniValue(document, fontSection, "字体名称", settings.fontName);
  setIniValue(document, fontSection, "字体大小", decimalText(settings.fontSize));
  setIniValue(document, fontSection, "字体样式", fontStyleText(settings.fontBold, settings.fontItalic));
  writeAdvancedSettings(settings.advanced, document);
}

void loadSettings(AppSettings& settings, const std::string& path) {
  const WholeFile file = readWholeFile(path, maximumFileBytes);
  if (!file.isRead()) {
    resetSettings(settings);
    return;
  }
  readSettings(settings, parseIni(file.bytes));
}

std::optional<IniDocument> readSettingsDocument(const std::string& path) {
  const WholeFile file = readWholeFile(path, maximumFileBytes);
  if (!file.isRead() && file.outcome != ReadOutcome::missing) return std::nullopt;
  return parseIni(file.bytes);
}

bool updateSettingsFile(const std::string& path, const std::function<void(IniDocument&)>& edit) {
  // A file that is there but cannot be read is not replaced: its other lines would be lost.
  std::optional<IniDocument> document = readSettingsDocument(path);
  if (!document) return false;
  edit(*document);
  return replaceFileContents(path, renderIni(*document));
}

bool saveSettings(const AppSettings& settings, const std::string& path) {
  return updateSettingsFile(path, [&](IniDocument& document) { writeSettings(settings, document); });
}

}  // namespace lumo
