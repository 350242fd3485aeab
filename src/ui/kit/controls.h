// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnyStringView>
#include <QSize>
#include <QWidget>
#include <utility>

#include "app/app_settings.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumo {

class NumberBox;

// The kit every window builds its controls with. The windows are laid out by hand, in
// the pixel geometry of their designs: each control at its design rectangle in the
// coordinates of its parent (a window, a group box, a frame; on a tab page, those of the
// tab control, which TabPage takes care of), with its object name and, where the design
// gives one, its tag.

// A window of a fixed design: named, with its caption, modal, of its design size and no
// other, and without a help button in its frame.
void setUpDesignWindow(QDialog& window, QAnyStringView name, QAnyStringView caption, QSize size);

struct DesignRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

void place(QWidget* widget, DesignRect rect);

// The caption rule. The designs are drawn for a platform whose captions need less room
// than ours: a control with a caption (a label, a check box, a radio button) that needs
// more room than designed grows around the middle of its design height, and to the
// right, so that no text is cut. A label that wraps its text keeps its width and grows
// to the lines it needs.
void placeCaptioned(QWidget* widget, DesignRect rect);

// A control of any kind, made with `arguments` and its parent, named and placed.
template <typename Widget, typename... Arguments>
Widget* makeControl(QWidget* parent, QAnyStringView name, DesignRect rect, Arguments&&... arguments) {
  auto* widget = new Widget(std::forward<Arguments>(arguments)..., parent);
  widget->setObjectName(name);
  place(widget, rect);
  return widget;
}

QLabel* makeLabel(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect);
// A label whose text wraps over as many lines as its design width needs.
QLabel* makeWrappingLabel(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect);
QCheckBox* makeCheckBox(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect);
QRadioButton* makeRadioButton(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect,
                              bool checked, QAnyStringView tag = {});
// A group box without caption when `caption` is empty.
QGroupBox* makeGroupBox(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect);
QPushButton* makeButton(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect);
QLineEdit* makeEditBox(QWidget* parent, QAnyStringView name, DesignRect rect, QAnyStringView tag = {});
// The width an edit box needs to show `text` whole in its font, frame and margins included.
int editBoxWidthFor(const QLineEdit* box, const QString& text);

// The number box's spinner steps between `minimum` and `maximum`; typing is held to
// `maxLength` digits.
struct NumberRange {
  int minimum = 0;
  int maximum = 0;
  int maxLength = 0;
};
// A number box is made at least as wide as the largest number of its range needs beside
// its spinner.
NumberBox* makeNumberBox(QWidget* parent, QAnyStringView name, DesignRect rect, NumberRange range, QAnyStringView text,
                         QAnyStringView tag = {});

// Makes the open list of a drop-down list as wide as its longest item needs, however
// narrow the list's box: no item is shown cut. Once its items are in.
void fitOpenListToItems(QComboBox* list);

// The design's tag of a control, a number text kept with it; nothing when empty.
void setTag(QWidget* widget, QAnyStringView tag);

// The text colour of a label or the caption colour of a group box.
void setTextColour(QWidget* widget, Colour colour);
// The colour of the text in an edit box.
void setEditTextColour(QWidget* box, Colour colour);
// The background of an edit box; its text stays readable on it when the box is disabled.
void setBackgroundColour(QWidget* box, Colour colour);

// A disabled control's texts keep a contrast of 4.5:1 at least against its background,
// so that what it shows can still be read: the style's disabled text colour, made as much
// darker (on a light background) or lighter (on a dark one) as that needs.
void keepDisabledTextReadable(QWidget* widget);

}  // namespace lumo
