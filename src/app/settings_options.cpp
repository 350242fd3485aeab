// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_options.h"

#include "system/directories.h"

namespace lumo {

// Translates stored settings into module options, passing each flag through isOn, so that a flag
// of 2 counts as off. The builders nest: naming options contain tag naming options, which take
// their legacy part from the tag coding. The reference returned here is valid only while the
// settings record lives.
const std::string& nameCodePageOf(const AdvancedSettings& settings) { return settings.codePage; }

TagCoding tagCodingOf(const AdvancedSettings& settings) {
  return {{settings.codePage, isOn(settings.detectUtf8)}, settings.v2Encoding};
}

TagWriteOptions tagWriteOptionsOf(const AdvancedSettings& settings) {
  return {isOn(settings.inPlaceTagWrites), stateDirectory()};
}

TagNamingOptions tagNamingOptionsOf(const AdvancedSettings& settings) {
  return {tagCodingOf(settings).legacy, settings.nameCharacterMap, isOn(settings.fatSafeNames), stateDirectory()};
}

NamingOptions namingOptionsOf(const AdvancedSettings& settings) {
  return {nameCodePageOf(settings), tagNamingOptionsOf(settings), isOn(settings.keepNameCodePage)};
}

PreviewOptions previewOptionsOf(const AppSettings& settings) {
  return {isOn(settings.autoPreview), isOn(settings.previewAll), settings.previewCount};
}

}  // namespace lumo
