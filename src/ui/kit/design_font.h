#pragma once

#include <QApplication>
#include <QFont>

namespace lumo {

// The designs are laid out for 12-pixel text; fontconfig supplies a CJK face for the
// Chinese captions. Set once, before the first window is built.
inline void useDesignFont() {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  QApplication::setFont(font);
}

}  // namespace lumo
