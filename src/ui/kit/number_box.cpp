// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/number_box.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "text/number.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// An edit box with two small buttons laid over its right end. The buttons, the arrow keys and the
// wheel all end in stepBy, the one place that applies the range, while typed text meets only the
// validator and the length limit. spinnerWidth ties the parts together: the constructor reserves
// it as a text margin, widthFor counts it through that margin, and resizeEvent puts the buttons
// there.
constexpr int spinnerWidth = 13;
// QLineEdit keeps this much room on either side of its text, inside the frame, and one
// pixel for the cursor.
constexpr int lineEditTextMargin = 2;
constexpr int cursorWidth = 1;

QToolButton* spinnerButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // A button held down keeps sending clicks, and so keeps stepping.
  button->setAutoRepeat(true);
  button->setAutoRaise(true);
  // A click on the spinner leaves the keyboard focus where it is.
  button->setFocusPolicy(Qt::NoFocus);
  // As a child of the edit box the button would otherwise show its text cursor.
  button->setCursor(Qt::ArrowCursor);
  return button;
}

}  // namespace

NumberBox::NumberBox(int minimum, int maximum, int maxLength, QWidget* parent)
    : QLineEdit(parent),
      minimum_(minimum),
      maximum_(maximum),
      up_(spinnerButton(Qt::UpArrow, this)),
      down_(spinnerButton(Qt::DownArrow, this)) {
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  setMaxLength(maxLength);
  setTextMargins(0, 0, spinnerWidth, 0);
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void NumberBox::stepBy(int steps) {
  // An empty box starts one move short of the minimum, so that adding `steps` lands on it: with
  // minimum 1 and steps -1, 2 - 1 = 1.
  const std::int64_t current = text().isEmpty() ? minimum_ - steps : readNumber(toUtf8(text()));
  // A typed number outside the range is pulled in here: 500 in a range of 1 to 100 becomes 100,
  // whichever way it is stepped.
  const std::int64_t next = std::clamp<std::int64_t>(current + steps, minimum_, maximum_);
  const QString stepped = QString::number(next);
  if (stepped != text()) setText(stepped);
}

int NumberBox::widthFor(const QString& text) const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QMargins margins = textMargins();
  // The right text margin already holds the spinner's width, so it is not added again.
  const QSize contents(
      fontMetrics().horizontalAdvance(text) + 2 * lineEditTextMargin + cursorWidth + margins.left() + margins.right(),
      height());
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    stepBy(event->key() == Qt::Key_Up ? 1 : -1);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberBox::wheelEvent(QWheelEvent* event) {
  // Sideways scrolling and a disabled box are left to the base class.
  if (!isEnabled() || event->angleDelta().y() == 0) return QLineEdit::wheelEvent(event);
  stepBy(event->angleDelta().y() > 0 ? 1 : -1);
  // Taken even at the end of the range, so that the wheel does not scroll what lies around the
  // box.
  event->accept();
}

void NumberBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // The buttons meet at mid-height and leave one pixel free at the edges: at height 21 the upper
  // covers rows 1 to 9 and the lower 10 to 19.
  const int half = height() / 2;
  up_->setGeometry(width() - spinnerWidth - 1, 1, spinnerWidth, half - 1);
  down_->setGeometry(width() - spinnerWidth - 1, half, spinnerWidth, height() - half - 1);
}

}  // namespace lumo
