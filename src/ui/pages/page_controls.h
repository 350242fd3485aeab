#pragma once

#include <QString>

#include "app/app_settings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace lumo {

class NumberBox;

// Builders of the controls of the option pages, each with its object name, caption,
// design geometry and tag. A control directly on a page is designed in the coordinates of
// the tab control; one inside a group box in those of the box.

struct DesignRect {
  int x;
  int y;
  int width;
  int height;
};

QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry);
QLineEdit* makeEditBox(QWidget* parent, const QString& name, DesignRect geometry, const QString& tag = {});
NumberBox* makeNumberBox(QWidget* parent, const QString& name, DesignRect geometry, int minimum, int maximum,
                         int maxLength, const QString& text, const QString& tag = {});
QRadioButton* makeRadioButton(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry,
                              bool checked, const QString& tag = {});
QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry);

// The text colour of a label or the caption colour of a group box.
void setTextColour(QWidget* widget, Colour colour);

// The text colour of an edit box's text.
void setEditTextColour(QLineEdit* box, Colour colour);

}  // namespace lumo
