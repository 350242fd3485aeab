#pragma once

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace lumo {

// The windows are laid out by hand, in the pixel geometry of their design. Controls of a
// tab page are designed in the coordinates of the tab control, whose pages begin below
// the tab bar; placeOnPage turns one into the other.
constexpr int tabPageLeft = 2;
constexpr int tabPageTop = 22;

inline void place(QWidget* widget, int x, int y, int width, int height) { widget->setGeometry(x, y, width, height); }

inline void placeOnPage(QWidget* widget, int x, int y, int width, int height) {
  widget->setGeometry(x - tabPageLeft, y - tabPageTop, width, height);
}

// The designs are laid out for 12-pixel text; fontconfig supplies a CJK face for the
// Chinese captions. Set once, before the first window is built.
inline void useDesignFont() {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  QApplication::setFont(font);
}

}  // namespace lumo
