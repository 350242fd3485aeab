// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class QToolButton;

namespace lumo {

// An edit box for a whole number with an up-down spinner: it takes digits only, up to
// its length limit, and may be left empty (an empty box reads as 0). The spinner, the
// Up and Down keys and the mouse wheel step the number within its range; typing is not
// held to the range, only to the digits and the length.
class NumberBox final : public QLineEdit {
  Q_OBJECT

 public:
  NumberBox(int minimum, int maximum, int maxLength, QWidget* parent);

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }

  // Steps the number by `steps`, kept within the range; an empty box starts at its minimum.
  void stepBy(int steps);

  // The width the box needs to show `text` whole beside its spinner.
  int widthFor(const QString& text) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int minimum_;
  int maximum_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace lumo
