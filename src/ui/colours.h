#pragma once

#include <QColor>

#include "app/app_settings.h"

namespace lumo {

// Colours are kept as 0x00BBGGRR (red in the lowest byte).
inline QColor toQColor(Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

inline Colour fromQColor(const QColor& colour) {
  return static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
         static_cast<Colour>(colour.blue()) << 16;
}

constexpr Colour greyColour = 8421504;  // 0x808080: captions and labels of an unusable group
constexpr Colour blackColour = 0;

}  // namespace lumo
