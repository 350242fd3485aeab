// SPDX-License-Identifier: GPL-3.0-or-later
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
// Dark red: the reason an option cannot be used, readable on a page's light background.
constexpr Colour warningColour = 0x06009C;

// How the new-name cell of a row whose name conflicts is drawn: a background of its own,
// with a dark text that reads on it (contrast above 4.5:1), so that it stays readable
// whatever colours the user chose for the list.
struct CellColours {
  QColor background;
  QColor text;
};

// Light red, as a warning is coloured; amber, then violet, where the list's own
// background is too near it to stand apart.
inline CellColours conflictCellColours(Colour listBackground) {
  static const CellColours choices[] = {
      {QColor(0xFF, 0xC7, 0xCE), QColor(0x9C, 0x00, 0x06)},
      {QColor(0xFF, 0xEB, 0x9C), QColor(0x6B, 0x3E, 0x00)},
      {QColor(0xDC, 0xCF, 0xF7), QColor(0x44, 0x16, 0x7A)},
  };
  const QColor back = toQColor(listBackground);
  const auto distance = [&back](const QColor& colour) {
    const int r = colour.red() - back.red();
    const int g = colour.green() - back.green();
    const int b = colour.blue() - back.blue();
    return r * r + g * g + b * b;
  };
  constexpr int farEnough = 100 * 100;
  const CellColours* farthest = &choices[0];
  for (const CellColours& choice : choices) {
    if (distance(choice.background) >= farEnough) return choice;
    if (distance(choice.background) > distance(farthest->background)) farthest = &choice;
  }
  return *farthest;
}

}  // namespace lumo
