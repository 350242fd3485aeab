// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/rename_order.h"
#include "rules/tag_text_cleaning.h"
#include "tags/tag_coding.h"

namespace lumo {

// A colour as config.ini keeps it: 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;

// The language of the windows: Chinese, English, or the one of the user's locale (Chinese
// in a Chinese locale, otherwise English).
enum class InterfaceLanguage : std::uint8_t { Chinese, English, System };

// The settings of the window "高级设置". Each starts at the value a new user should get.
struct AdvancedSettings {
  // The legacy code page, as iconv names it, or "auto" (GBK or Windows-1252, chosen for each
  // text): for ID3v1 texts, ID3v2 texts under encoding 0 and file names that are not UTF-8.
  std::string codePage = "auto";
  // A flag: the modes write a new name for a file whose name is in the code page in that code
  // page, not in UTF-8.
  std::int32_t keepNameCodePage = 0;
  // A flag: such a text that is well-formed UTF-8 with a multi-byte sequence is read as UTF-8.
  std::int32_t detectUtf8 = 1;
  V2TextEncoding v2Encoding = V2TextEncoding::Unicode;
  RenameOrder renameOrder = RenameOrder::List;
  // A flag: tags are written into the file's own bytes, so that it keeps its inode (for
  // backup tools and hard-linked libraries), instead of into a new file put in its place.
  std::int32_t inPlaceTagWrites = 0;
  // Names built from tags: the texts' character map, and a flag that also replaces what
  // Windows and FAT/exFAT sticks refuse (see tag_text_cleaning.h).
  std::vector<CharacterMapping> nameCharacterMap = defaultCharacterMap();
  std::int32_t fatSafeNames = 0;
  // Taken at the start of the window program.
  InterfaceLanguage interfaceLanguage = InterfaceLanguage::Chinese;
  // A flag: a folder chosen in the folder dialog or dropped gives the files of its
  // subfolders too (the dialog's check box "包括子文件夹").
  std::int32_t includeSubfolders = 0;

  bool operator==(const AdvancedSettings&) const = default;
};

// The one program-wide settings record. It starts all zero (and with no face name), so
// that nothing can run a preview before the settings have been loaded.
struct AppSettings {
  std::int32_t autoPreview = 0;  // a flag: on only when it equals 1
  std::int32_t previewAll = 0;   // a flag
  std::int32_t previewCount = 0;
  Colour fontColour = 0;
  Colour backColour = 0;
  std::string fontName;
  std::int32_t fontSize = 0;
  std::int32_t fontBold = 0;    // a flag
  std::int32_t fontItalic = 0;  // a flag
  AdvancedSettings advanced;
};

// The values of a first run, and of config.ini keys that are missing.
AppSettings defaultAppSettings();

// Flags are 32-bit numbers that count as on only when they equal 1.
constexpr bool isOn(std::int32_t flag) { return flag == 1; }

constexpr Colour defaultBackColour = 8429696;  // 0x80A080, grey green
constexpr Colour defaultFontColour = 8388608;  // 0x800000, navy blue

}  // namespace lumo
