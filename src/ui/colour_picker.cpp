// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/colour_picker.h"

#include <QPainter>

#include "ui/colours.h"
#include "ui/dialogs.h"

namespace lumo {

// Draws the current colour over the button's face and opens the colour dialog on a click. A new
// choice is stored and repainted through the plain setter before the signal goes out.
ColourPicker::ColourPicker(Dialogs& dialogs, QWidget* parent) : QPushButton(parent), dialogs_(dialogs) {
  connect(this, &QPushButton::clicked, this, [this] { choose(); });
}

void ColourPicker::setColour(Colour colour) {
  colour_ = colour;
  update();
}

void ColourPicker::choose() {
  const std::optional<QColor> chosen = dialogs_.pickColour(window(), toQColor(colour_));
  // Compared as Colour, which has no alpha, so a difference in transparency alone is no change.
  if (!chosen || fromQColor(*chosen) == colour_) return;
  setColour(fromQColor(*chosen));
  emit colourChanged(colour_);
}

void ColourPicker::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter painter(this);
  // The outline reaches one pixel past the rectangle at right and bottom, so 5 there leaves an
  // even margin of 4.
  const QRect swatch = rect().adjusted(4, 4, -5, -5);
  painter.fillRect(swatch, isEnabled() ? toQColor(colour_) : palette().color(QPalette::Disabled, QPalette::Button));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(swatch);
}

}  // namespace lumo
