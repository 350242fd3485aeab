/*
 * Shows message boxes through QtDialogs and answers them from a zero timer, which fires inside the
 * box's own event loop because showMessage blocks until it has an answer. The font and colour
 * dialogs are just constructed and asked for their titles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/dialogs.h"

namespace lumo::test {
namespace {

// Qt's own texts speak the interface's language, whatever the locale the program runs
// in: the buttons of the message boxes, through the program's own adapter, and the
// dialogs' captions.
TEST(ApplicationSetup, QtsOwnTextsAreChinese) {
  // The yes/no box comes twice, once for each button, so both answers are checked against the text
  // pressed.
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
  QtDialogs dialogs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressed.toStdString());
    QStringList shown;
    // Started before the call that blocks. The captured locals are still alive when it fires, as
    // showMessage has not returned by then.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* button : box->buttons()) {
        shown << button->text();
        if (button->text() == c.pressed) button->click();
      }
      // If no button had the expected text, the box is closed here, so the test fails instead of
      // hanging.
      if (box->isVisible()) box->reject();
    });
    const MessageAnswer answer = dialogs.showMessage(
        nullptr, {QStringLiteral("确定要撤消吗？"), QStringLiteral("Lumo批量更名器"), MessageIcon::None, c.buttons});
    // The order of the buttons depends on the platform's style, so both lists are sorted before
    // they are compared.
    shown.sort();
    QStringList expected = c.texts;
    expected.sort();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(answer, c.answer);
  }
  EXPECT_EQ(QFontDialog().windowTitle(), QStringLiteral("选择字体"));
  EXPECT_EQ(QColorDialog().windowTitle(), QStringLiteral("选择颜色"));
}

}  // namespace
}  // namespace lumo::test
