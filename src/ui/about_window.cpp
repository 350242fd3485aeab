#include "ui/about_window.h"

#include <QLabel>
#include <QMouseEvent>

#include "app/product.h"
#include "ui/colours.h"
#include "ui/design_geometry.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

constexpr int windowWidth = 335;
constexpr int windowHeight = 222;
constexpr Colour navyColour = 0x800000;

QLabel* addLabel(QWidget* window, const char16_t* name, const QString& text, int x, int y, int width, int height) {
  auto* label = new QLabel(text, window);
  label->setObjectName(QString::fromUtf16(name));
  place(label, x, y, width, height);
  return label;
}

void makeNavy(QLabel* label) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, toQColor(navyColour));
  label->setPalette(colours);
}

}  // namespace

AboutWindow::AboutWindow() : QDialog(nullptr) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(QStringLiteral("关于默川更名器"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(windowWidth, windowHeight);
  setModal(true);

  addLabel(this, u"标签1", QStringLiteral("软件名称："), 17, 41, 68, 14);
  QLabel* name = addLabel(this, u"软件名标签", QString(), 88, 41, 130, 14);
  makeNavy(name);
  addLabel(this, u"标签2", QStringLiteral("版本："), 17, 88, 68, 14);
  QLabel* version = addLabel(this, u"版本标签", QString(), 88, 88, 130, 14);
  makeNavy(version);
  QLabel* credit =
      addLabel(this, u"标签7",
               QStringLiteral("默川更名器由 Lumo 开发团队编写，欢迎访问我们的网站：") + toQString(productWebAddress()),
               24, 140, 288, 32);
  credit->setWordWrap(true);

  // The two values are filled in when the window is made, not by its design.
  name->setText(toQString(softwareName()));
  version->setText(QStringLiteral("1.0.0测试版"));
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
