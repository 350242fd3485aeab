// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QTabWidget>
#include <optional>

namespace lumo {

// A page of a TabControl. The designs give the controls of a page in the coordinates of
// the tab control, but a page begins where the style puts it, below the tab bar and
// inside the frame: the page builds its controls at their design places and is moved
// onto them by its tab control.
class TabPage : public QWidget {
  Q_OBJECT

 public:
  explicit TabPage(QWidget* parent);

  // Where the page begins inside its tab control: the controls on it move so that they
  // stay at their design places in the tab control.
  void setOriginInTabControl(QPoint origin);

 private:
  QPoint origin_;
};

// The tab control of a design. The designs begin their pages 22 pixels below the top of
// the control, under a tab bar lower than our styles draw, and place controls right
// below it; so the tabs are made as low as that asks while their captions still fit,
// from the style and the font the control is made with, and each page is told where it
// then begins.
class TabControl final : public QTabWidget {
  Q_OBJECT

 public:
  explicit TabControl(QWidget* parent);

  void addPage(TabPage* page, const QString& title);

 private:
  // Where the style puts the pages inside the control, as QTabWidget lays them out, for
  // a tab bar of `tabBarHeight` or, without it, for the tab bar as it is.
  QPoint pageOrigin(std::optional<int> tabBarHeight = std::nullopt) const;
  int designTabHeight() const;
  void alignPages();
};

}  // namespace lumo
