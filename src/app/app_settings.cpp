// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_settings.h"

namespace lumo {

// Fills a fresh record with first-run values; the advanced settings are not touched here and keep
// the initialisers of their own members.
AppSettings defaultAppSettings() {
  AppSettings settings;
  settings.autoPreview = 0;
  settings.previewAll = 0;
  settings.previewCount = 10;
  settings.fontColour = defaultFontColour;
  settings.backColour = defaultBackColour;
  settings.fontName = "宋体";
  settings.fontSize = 10;
  settings.fontBold = 0;
  settings.fontItalic = 0;
  return settings;
}

}  // namespace lumo
