#pragma once

#include <cstdint>
#include <string>

namespace lumo {

// A colour as config.ini keeps it: 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;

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
};

// The values of a first run, and of config.ini keys that are missing.
AppSettings defaultAppSettings();

// Flags are 32-bit numbers that count as on only when they equal 1.
constexpr bool isOn(std::int32_t flag) { return flag == 1; }

constexpr Colour defaultBackColour = 8429696;  // 0x80A080, grey green
constexpr Colour defaultFontColour = 8388608;  // 0x800000, navy blue

}  // namespace lumo
