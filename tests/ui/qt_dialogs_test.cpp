// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/product.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

// Shows a message box through the program's adapter; `look` sees it on screen, and may
// press one of its buttons; otherwise the box is closed.
MessageAnswer showMessage(const MessageRequest& request, const std::function<void(QMessageBox&)>& look) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    look(*box);
    if (box->isVisible()) box->reject();
  });
  QtDialogs dialogs;
  return dialogs.showMessage(nullptr, request);
}

// Qt's own texts speak the interface's language, whatever the locale the program runs
// in: the buttons of the message boxes, through the program's own adapter, and the
// dialogs' captions.
TEST(QtDialogs, QtsOwnTextsAreChinese) {
  const struct {
    MessageButtons buttons;
    QStringList texts;
    QString pressed;
    MessageAnswer answer;
  } cases[] = {
      {MessageButtons::Ok, {QStringLiteral("确定")}, QStringLiteral("确定"), MessageAnswer::Ok},
      {MessageButtons::YesNo,
       {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")},
       QStringLiteral("否(&N)"),
       MessageAnswer::No},
      {MessageButtons::YesNo,
       {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")},
       QStringLiteral("是(&Y)"),
       MessageAnswer::Yes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressed.toStdString());
    QStringList shown;
    const MessageAnswer answer =
        showMessage({QStringLiteral("确定要撤消吗？"), QStringLiteral("Lumo批量更名器"), MessageIcon::None, c.buttons},
                    [&](QMessageBox& box) {
                      for (QAbstractButton* button : box.buttons()) {
                        shown << button->text();
                        if (button->text() == c.pressed) button->click();
                      }
                    });
    shown.sort();
    QStringList expected = c.texts;
    expected.sort();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(answer, c.answer);
  }
  EXPECT_EQ(QFontDialog().windowTitle(), QStringLiteral("选择字体"));
  EXPECT_EQ(QColorDialog().windowTitle(), QStringLiteral("选择颜色"));
}

// A short text under a long title: the box is as wide as the title with the frame's
// icon and buttons beside it, so the title is not cut.
TEST(QtDialogs, AMessageBoxIsAsWideAsItsTitle) {
  for (const QString& title : {toQString(productTitle()), toQString(softwareName()), QStringLiteral("错误")}) {
    SCOPED_TRACE(title.toStdString());
    showMessage({QStringLiteral("更名完成！"), title, MessageIcon::Information, MessageButtons::Ok},
                [&](QMessageBox& box) {
                  QFont bold = box.font();
                  bold.setBold(true);
                  EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
                  EXPECT_EQ(box.windowTitle(), title);
                });
  }
}

}  // namespace
}  // namespace lumo::test
