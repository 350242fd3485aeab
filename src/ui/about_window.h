// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace lumo {

// "关于默川更名器": the software name, its version and a credit line with the web site.
// It has no button: a left click anywhere on it, or its close box, closes it.
class AboutWindow final : public QDialog {
  Q_OBJECT

 public:
  AboutWindow();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace lumo
