// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/colours.h"
#include "ui/kit/number_box.h"

namespace lumo {

namespace {

// Builds controls at fixed pixel rectangles and colours them through their palettes. The make
// functions create a child of the given parent, name it and place it: labels, check boxes and
// radio buttons go through placeCaptioned, which may enlarge the rectangle, while group boxes,
// buttons and edit boxes take it as designed. The text and background setters share setColour,
// which changes one palette role in all colour groups, the disabled one included. That is why
// setBackgroundColour looks after the disabled text only once the new background is in.
void setColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, toQColor(colour));
  widget->setPalette(palette);
}

// The contrast of two colours as the accessibility guidelines reckon it, from 1 to 21.
double contrast(const QColor& a, const QColor& b) {
  // Each channel is taken from its sRGB curve back to linear light and then weighted, which gives
  // 0 for black and 1 for white.
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter: black and white
  // give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double readableContrast = 4.5;

// Returns `text` unchanged when it is readable already, and otherwise the first of ten mixes
// towards black or white that is. On white, a grey of 160 has a contrast of about 2.6; steps 1 and
// 2 reach about 3.2 and 3.9, and step 3, a grey of 112, passes with about 4.9. The last step is
// pure black or white, and the better of those two has at least 4.58 on any background, so the
// loop cannot end below the limit.
QColor readableOn(const QColor& background, const QColor& text) {
  // Towards black or white, whichever lies farther from the background.
  const QColor far =
      contrast(background, Qt::black) >= contrast(background, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
  QColor colour = text;
  for (int step = 1; step <= 10 && contrast(background, colour) < readableContrast; ++step) {
    // Mixed from the original text colour each time, not from the previous step, so that t = 1
    // lands exactly on `far`.
    const double t = step / 10.0;
    colour = QColor::fromRgbF(float(text.redF() + (far.redF() - text.redF()) * t),
                              float(text.greenF() + (far.greenF() - text.greenF()) * t),
                              float(text.blueF() + (far.blueF() - text.blueF()) * t));
  }
  return colour;
}

// A control with a caption, named; placed by the caption rule once it is set up.
template <typename Widget>
Widget* newCaptioned(QWidget* parent, QAnyStringView name, QAnyStringView caption) {
  auto* widget = new Widget(caption.toString(), parent);
  widget->setObjectName(name);
  return widget;
}

}  // namespace

void setUpDesignWindow(QDialog& window, QAnyStringView name, QAnyStringView caption, QSize size) {
  window.setObjectName(name);
  window.setWindowTitle(caption.toString());
  window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  window.setFixedSize(size);
  window.setModal(true);
}

void place(QWidget* widget, DesignRect r) { widget->setGeometry(r.x, r.y, r.width, r.height); }

void placeCaptioned(QWidget* widget, DesignRect r) {
  // True for a label with word wrap on, so the wrap has to be set before the label is placed. Its
  // needed width is then the design width, and only its height can grow.
  const bool wraps = widget->hasHeightForWidth();
  const QSize needed = wraps ? QSize(r.width, widget->heightForWidth(r.width)) : widget->sizeHint();
  if (needed.height() > r.height) {
    // Half of the extra height goes above the design rectangle: at y 20 with height 12, a caption
    // needing 17 moves up by 5 / 2 = 2 to y 18 and ends at 35 instead of 32.
    r.y -= (needed.height() - r.height) / 2;
    r.height = needed.height();
  }
  r.width = std::max(r.width, needed.width());
  place(widget, r);
}

QLabel* makeLabel(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect) {
  auto* label = newCaptioned<QLabel>(parent, name, caption);
  placeCaptioned(label, rect);
  return label;
}

QLabel* makeWrappingLabel(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect) {
  auto* label = newCaptioned<QLabel>(parent, name, caption);
  // Before the placing, which would otherwise measure the text as a single line and widen the
  // label.
  label->setWordWrap(true);
  placeCaptioned(label, rect);
  return label;
}

QCheckBox* makeCheckBox(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect) {
  auto* box = newCaptioned<QCheckBox>(parent, name, caption);
  placeCaptioned(box, rect);
  return box;
}

QRadioButton* makeRadioButton(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect,
                              bool checked, QAnyStringView tag) {
  auto* button = newCaptioned<QRadioButton>(parent, name, caption);
  button->setChecked(checked);
  setTag(button, tag);
  placeCaptioned(button, rect);
  return button;
}

QGroupBox* makeGroupBox(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect) {
  // Placed without the caption rule: the box keeps its design rectangle even when the caption
  // needs more room.
  return makeControl<QGroupBox>(parent, name, rect, caption.toString());
}

QPushButton* makeButton(QWidget* parent, QAnyStringView name, QAnyStringView caption, DesignRect rect) {
  return makeControl<QPushButton>(parent, name, rect, caption.toString());
}

QLineEdit* makeEditBox(QWidget* parent, QAnyStringView name, DesignRect rect, QAnyStringView tag) {
  auto* box = makeControl<QLineEdit>(parent, name, rect);
  setTag(box, tag);
  return box;
}

// Adds up the room inside the frame and lets the style add its own around it. A text 40 pixels
// wide in a box without text margins asks for 40 + 5 = 45 pixels before the style's share.
int editBoxWidthFor(const QLineEdit* box, const QString& text) {
  // Beside its text a line box keeps two pixels on either side and one for the cursor.
  constexpr int textMargins = 2 * 2 + 1;
  QStyleOptionFrame option;
  option.initFrom(box);
  // initFrom fills in only what every widget has, so the frame's width is set by hand; 0 stands
  // for a box without a frame.
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  const QMargins margins = box->textMargins();
  const QSize contents(box->fontMetrics().horizontalAdvance(text) + textMargins + margins.left() + margins.right(),
                       box->height());
  return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width();
}

NumberBox* makeNumberBox(QWidget* parent, QAnyStringView name, DesignRect rect, NumberRange range, QAnyStringView text,
                         QAnyStringView tag) {
  auto* box = new NumberBox(range.minimum, range.maximum, range.maxLength, parent);
  box->setObjectName(name);
  box->setText(text.toString());
  setTag(box, tag);
  // Only the upper end of the range is measured, in the box's own font. A wider box grows to the
  // right, as its x stays.
  rect.width = std::max(rect.width, box->widthFor(QString::number(range.maximum)));
  place(box, rect);
  return box;
}

void fitOpenListToItems(QComboBox* list) {
  QAbstractItemView* view = list->view();
  const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  // Room for the scroll bar is added whether or not the list is long enough to show one. The width
  // is measured once, so items added later need another call.
  view->setMinimumWidth(view->sizeHintForColumn(0) + scrollBar + 2 * view->frameWidth());
}

void setTag(QWidget* widget, QAnyStringView tag) {
  // Kept as a dynamic property holding a string. An empty tag does not clear one set earlier.
  if (!tag.isEmpty()) widget->setProperty("tag", tag.toString());
}

void setTextColour(QWidget* widget, Colour colour) { setColour(widget, QPalette::WindowText, colour); }

void setEditTextColour(QWidget* box, Colour colour) { setColour(box, QPalette::Text, colour); }

void setBackgroundColour(QWidget* box, Colour colour) {
  setColour(box, QPalette::Base, colour);
  // Has to follow the new Base colour, as the contrast is reckoned against what the palette holds
  // at that moment.
  keepDisabledTextReadable(box);
}

void keepDisabledTextReadable(QWidget* widget) {
  QPalette palette = widget->palette();
  // Each text role goes with the background role it is drawn on: edit boxes and lists use Text on
  // Base, buttons ButtonText on Button, labels WindowText on Window.
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {{QPalette::Text, QPalette::Base},
                                                                       {QPalette::ButtonText, QPalette::Button},
                                                                       {QPalette::WindowText, QPalette::Window}};
  for (const auto& [text, background] : pairs)
    palette.setColor(
        QPalette::Disabled, text,
        readableOn(palette.color(QPalette::Disabled, background), palette.color(QPalette::Disabled, text)));
  widget->setPalette(palette);
}

}  // namespace lumo
