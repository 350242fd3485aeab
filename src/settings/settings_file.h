// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/app_settings.h"
#include "settings/ini_document.h"

namespace lumo {

// config.ini: the settings between runs. Three sections of eight display keys:
//
//   [预览选项] 自动预览, 全部预览 ("开" or "关"), 预览数量
//   [颜色]     背景颜色, 字体颜色 (decimal 0x00BBGGRR)
//   [字体]     字体名称, 字体大小, 字体样式 ("常规", "粗体", "斜体" or "粗斜体")
//
// and the section [高级设置] (advanced_settings_section.h), whose keys are written only when
// their values change. Nothing else in the file is read or changed. The file is GBK text.

// The settings file in a configuration directory (which normally ends with "/").
std::string settingsFilePath(const std::string& configDirectory);

// Puts the values of a first run into the settings.
void resetSettings(AppSettings& settings);

// Fills the settings from the file; without a file, the values of a first run. A key
// that is missing takes its own default; a number that is no number reads 0.
void loadSettings(AppSettings& settings, const std::string& path);

// Writes the eight keys into the file, creating it when missing and keeping its other
// lines. The file is replaced in one step, so a failed write leaves the old file whole.
// Returns false when the file could not be written; the program carries on regardless.
bool saveSettings(const AppSettings& settings, const std::string& path);

// The document of the file as it stands: empty when there is none, nothing when it is there
// but cannot be read (or is far too large to be a settings file).
std::optional<IniDocument> readSettingsDocument(const std::string& path);

// Reads the file, lets `edit` change its document and writes it back in one step, as
// saveSettings does; false when it could not be read or written.
bool updateSettingsFile(const std::string& path, const std::function<void(IniDocument&)>& edit);

// The same two steps on a document in memory.
void readSettings(AppSettings& settings, const IniDocument& document);
void writeSettings(const AppSettings& settings, IniDocument& document);

}  // namespace lumo
