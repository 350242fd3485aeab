// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <functional>

#include "main_window_fixture.h"
#include "ui/kit/controls.h"

namespace lumo::test {
namespace {

QRect groupBoxPart(const QGroupBox& box, QStyle::SubControl part) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
  return box.style()->subControlRect(QStyle::CC_GroupBox, &option, part, &box);
}

bool isCaptioned(const QWidget* control) {
  return qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control);
}

// The rows of column x that are not the colour of the box's inside.
std::vector<int> drawnRows(const QImage& image, int x, QRgb inside) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    if (image.pixel(x, y) != inside) rows.push_back(y);
  return rows;
}

// As the designs' platform draws a group box: the frame fills the design rectangle, its
// top line half a text line down, and the caption sits in that line.
TEST(DesignLook, AGroupBoxFrameFillsItsRectangleWithTheCaptionInItsTopLine) {
  QWidget window;
  window.resize(300, 100);
  for (const char16_t* caption : {u"文件名", u""}) {
    SCOPED_TRACE(QString::fromUtf16(caption).toStdString());
    QGroupBox* box = makeGroupBox(&window, u"box", caption, {6, 10, 280, 37});
    const int lineTop = box->fontMetrics().height() / 2;
    EXPECT_EQ(groupBoxPart(*box, QStyle::SC_GroupBoxFrame), QRect(0, lineTop, 280, 37 - lineTop));
    const QRect label = groupBoxPart(*box, QStyle::SC_GroupBoxLabel);
    if (*caption) {
      EXPECT_LE(std::abs(label.center().y() - lineTop), 1);
      EXPECT_GE(label.width(), box->fontMetrics().horizontalAdvance(box->title()));
    }

    // What is drawn: far right of the caption a column crosses the top and the bottom
    // line and nothing else.
    const QImage image = box->grab().toImage();
    const std::vector<int> rows = drawnRows(image, 250, image.pixel(250, 25));
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(std::abs(rows.front() - lineTop), 1);
    EXPECT_GE(rows.back(), 37 - 2);
    for (const int row : rows) EXPECT_TRUE(row <= lineTop + 1 || row >= 37 - 2) << row;
    // Under the caption the top line is left out.
    if (*caption) {
      EXPECT_EQ(image.pixel(label.left() + 1, lineTop), image.pixel(250, 25));
    }
    delete box;
  }
}

// Every group box of every window: the box lies whole on its page or window, its
// controls inside its frame, clear of the lines.
TEST_F(MainWindowTest, EveryGroupBoxEnclosesItsControls) {
  const TempDir music;
  writeFile(music.file("song.mp3"), std::string(1024, '\0'));
  appendEntries(state.files, {"song.mp3"}, music.path());

  std::vector<QString> checked;
  const auto checkWindow = [&](QWidget& window) {
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
      if (!box->isVisible()) continue;  // on a page not shown
      const std::string name = (window.objectName() + QStringLiteral("/") + box->objectName()).toStdString();
      SCOPED_TRACE(name);
      checked.push_back(box->objectName());
      EXPECT_TRUE(QRect(QPoint(), box->parentWidget()->size()).contains(box->geometry()));
      const QRect frame = groupBoxPart(*box, QStyle::SC_GroupBoxFrame);
      const QRect label = groupBoxPart(*box, QStyle::SC_GroupBoxLabel);
      EXPECT_EQ(frame.bottom(), box->height() - 1);
      EXPECT_EQ(frame.width(), box->width());
      if (!box->title().isEmpty()) {
        EXPECT_LE(std::abs(label.center().y() - frame.top()), 1);
      }
      for (const QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(box)) continue;
        QRect r = control->geometry();
        // A caption beside nothing but its mark draws one line of text in the middle of
        // its rectangle, which may be higher.
        if (isCaptioned(control)) {
          const int line = control->fontMetrics().height();
          r = QRect(r.left(), r.center().y() - line / 2, r.width(), line);
        }
        EXPECT_TRUE(r.top() > frame.top() && r.bottom() < frame.bottom() && r.left() > frame.left() &&
                    r.right() < frame.right())
            << control->objectName().toStdString();
      }
    }
  };
  window->show();
  auto* tabs = control<QTabWidget>(QStringLiteral("选择夹"));
  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    checkWindow(*window);
  }
  const std::function<void()> opens[] = {
      [&] { window->openSettingsWindow(); }, [&] { window->openTagWindowForRow(0); },
      [&] { window->openFilterWindow(); },   [&] { window->openAdvancedSettingsWindow(); },
      [&] { window->openAboutWindow(); },
  };
  for (const auto& open : opens) {
    dialogs.modalScripts.push_back([&](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      checkWindow(dialog);
      return int(QDialog::Rejected);
    });
    open();
  }
  EXPECT_EQ(dialogs.modalRuns, 5);
  for (const char16_t* name :
       {u"文件名分组框", u"扩展名分组框", u"删除分组框", u"分组框6", u"分组框1", u"代码页分组框"})
    EXPECT_NE(std::find(checked.begin(), checked.end(), QString::fromUtf16(name)), checked.end())
        << QString::fromUtf16(name).toStdString();
}

}  // namespace
}  // namespace lumo::test
