/*
 * Creates the named widgets of the option pages and recolours their text. Each builder makes the
 * widget under its parent, sets its name and contents, and places it last, because placement looks
 * at the parent's type and, for captioned controls, at the size the caption needs. Labels, radio
 * buttons and check boxes may grow past their design size; the other controls are placed with it
 * as given. The parent owns the result, so callers hold plain pointers.
 */
#include "ui/pages/page_controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "ui/colours.h"
#include "ui/design_geometry.h"
#include "ui/pages/number_box.h"

namespace lumo {

namespace {

void placeDesigned(QWidget* widget, DesignRect r) {
  if (qobject_cast<QGroupBox*>(widget->parentWidget()))
    place(widget, r.x, r.y, r.width, r.height);
  else
    placeOnPage(widget, r.x, r.y, r.width, r.height);
}

// Captions are designed for a 12-pixel font on a platform with smaller indicators; a
// caption that needs more room grows around the centre of its design height, and to the
// right, so that no text is cut.
void placeCaptioned(QWidget* widget, DesignRect r) {
  const QSize hint = widget->sizeHint();
  if (hint.height() > r.height) {
    // For a design y of 17 and height of 12 with a hint 17 high, y becomes 15 and the height 17.
    // The shift needs the old height, so it comes before the height is overwritten.
    r.y -= (hint.height() - r.height) / 2;
    r.height = hint.height();
  }
  r.width = std::max(r.width, hint.width());
  placeDesigned(widget, r);
}

void setTag(QWidget* widget, const QString& tag) {
  // Without a tag the property stays unset, and reading it gives an invalid QVariant.
  if (!tag.isEmpty()) widget->setProperty("tag", tag);
}

}  // namespace

QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  placeDesigned(box, geometry);
  return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  placeCaptioned(label, geometry);
  return label;
}

QLineEdit* makeEditBox(QWidget* parent, const QString& name, DesignRect geometry, const QString& tag) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  setTag(box, tag);
  placeDesigned(box, geometry);
  return box;
}

NumberBox* makeNumberBox(QWidget* parent, const QString& name, DesignRect geometry, int minimum, int maximum,
                         int maxLength, const QString& text, const QString& tag) {
  auto* box = new NumberBox(minimum, maximum, maxLength, parent);
  box->setObjectName(name);
  // Set before the caller can connect to the box, so this first text reaches none of its handlers.
  box->setText(text);
  setTag(box, tag);
  placeDesigned(box, geometry);
  return box;
}

QRadioButton* makeRadioButton(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry,
                              bool checked, const QString& tag) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  button->setChecked(checked);
  setTag(button, tag);
  placeCaptioned(button, geometry);
  return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, DesignRect geometry) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  placeCaptioned(box, geometry);
  return box;
}

void setTextColour(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, toQColor(colour));
  widget->setPalette(palette);
}

void setEditTextColour(QLineEdit* box, Colour colour) {
  QPalette palette = box->palette();
  // An edit box draws its text with the Text role, not WindowText, hence a function apart from
  // setTextColour.
  palette.setColor(QPalette::Text, toQColor(colour));
  box->setPalette(palette);
}

}  // namespace lumo
