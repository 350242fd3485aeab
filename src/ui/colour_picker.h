// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include "app/app_settings.h"

namespace lumo {

class Dialogs;

// A button that shows a colour as a swatch and lets the user choose another one in the
// colour dialog. Setting the colour from code says nothing; a colour the user chooses
// that differs from the one shown raises colourChanged.
class ColourPicker final : public QPushButton {
  Q_OBJECT

 public:
  ColourPicker(Dialogs& dialogs, QWidget* parent);

  Colour colour() const { return colour_; }
  void setColour(Colour colour);

 signals:
  void colourChanged(Colour colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void choose();

  Dialogs& dialogs_;
  Colour colour_ = 0;
};

}  // namespace lumo
