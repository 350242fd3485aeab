// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/tab_control.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

namespace lumo {

namespace {

// Where the designs' pages begin, below the top of the tab control.
constexpr int designPageTop = 22;
// The least room a tab leaves above and below its caption.
constexpr int captionPadding = 2;

// A tab bar whose tabs have the height its tab control chooses.
class DesignTabBar final : public QTabBar {
 public:
  using QTabBar::QTabBar;

  void setTabHeight(int height) { height_ = height; }

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    size.setHeight(height_);
    return size;
  }

 private:
  int height_ = 0;
};

}  // namespace

TabPage::TabPage(QWidget* parent) : QWidget(parent) {}

void TabPage::setOriginInTabControl(QPoint origin) {
  const QPoint shift = origin_ - origin;
  // Every control of a page is designed in the tab control's coordinates.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->move(control->pos() + shift);
  origin_ = origin;
}

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
  auto* bar = new DesignTabBar(this);
  setTabBar(bar);
  bar->setTabHeight(designTabHeight());
}

void TabControl::addPage(TabPage* page, const QString& title) {
  addTab(page, title);
  // The first tab gives the tab bar its height.
  alignPages();
}

QPoint TabControl::pageOrigin(std::optional<int> tabBarHeight) const {
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  if (tabBarHeight) option.tabBarSize.setHeight(*tabBarHeight);
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

int TabControl::designTabHeight() const {
  // How far below the tab bar's bottom the style begins the pages (the frame less the
  // overlap of the tabs with it), for any tab bar high enough.
  constexpr int probe = 100;
  const int belowTabBar = pageOrigin(probe).y() - probe;
  const int least = fontMetrics().height() + 2 * captionPadding;
  return std::max(least, designPageTop - belowTabBar);
}

void TabControl::alignPages() {
  const QPoint origin = pageOrigin();
  for (int index = 0; index < count(); ++index)
    if (auto* page = qobject_cast<TabPage*>(widget(index))) page->setOriginInTabControl(origin);
}

}  // namespace lumo
