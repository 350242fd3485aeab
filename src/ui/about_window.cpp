// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"

#include <QLabel>
#include <QMouseEvent>

#include "app/product.h"
#include "ui/colours.h"
#include "ui/core_texts.h"
#include "ui/kit/controls.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

constexpr int windowWidth = 335;
constexpr int windowHeight = 222;
constexpr Colour navyColour = 0x800000;

}  // namespace

AboutWindow::AboutWindow() : QDialog(nullptr) {
  setUpDesignWindow(*this, u"AboutWindow", tr("关于默川更名器"), {windowWidth, windowHeight});

  // The two values are the design's empty labels with the texts the window gives them
  // when it is made; the caption rule sizes them for those texts.
  makeLabel(this, u"标签1", tr("软件名称："), {17, 42, 63, 12});
  setTextColour(makeLabel(this, u"软件名标签", softwareNameText(), {88, 42, 100, 12}), navyColour);
  makeLabel(this, u"标签2", tr("版本："), {17, 89, 63, 12});
  setTextColour(makeLabel(this, u"版本标签", tr("1.0.0测试版"), {88, 89, 100, 12}), navyColour);
  makeWrappingLabel(this, u"标签7",
                    tr("默川更名器由 Lumo 开发团队编写，欢迎访问我们的网站：") + toQString(productWebAddress()),
                    {24, 144, 288, 24});
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // The labels pass their clicks on, so a click on them closes the window as well.
  if (event->button() == Qt::LeftButton) {
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

}  // namespace lumo
