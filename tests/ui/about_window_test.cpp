// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QUrl>

#include "app/product.h"
#include "main_window_fixture.h"
#include "ui/about_window.h"
#include "ui/colours.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

// Checks what the about window shows, which mouse clicks close it, and how the main window opens
// it and hands on the product's web address. Labels are found by object name through labelText,
// both in windows built directly and inside the modal scripts that run in place of a dialog's own
// loop. Tests through the main window queue their scripts before calling it, then read what the
// fixture's dialogs recorded.
QString labelText(const QDialog& dialog, const char16_t* name) {
  const auto* label = dialog.findChild<QLabel*>(QString::fromUtf16(name));
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; a
  // missing label marks the test failed and yields an empty string, so the caller runs on.
  EXPECT_NE(label, nullptr) << QString::fromUtf16(name).toStdString();
  return label ? label->text() : QString();
}

TEST(AboutWindow, ShowsTheNameTheVersionAndTheCredit) {
  const AboutWindow about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("关于默川更名器"));
  // Equal minimum and maximum sizes leave the user nothing to resize.
  EXPECT_EQ(about.minimumSize(), QSize(335, 222));
  EXPECT_EQ(about.maximumSize(), QSize(335, 222));
  EXPECT_EQ(about.parent(), nullptr);
  EXPECT_EQ(labelText(about, u"标签1"), QStringLiteral("软件名称："));
  EXPECT_EQ(labelText(about, u"软件名标签"), QStringLiteral("Lumo批量更名器"));
  EXPECT_EQ(labelText(about, u"标签2"), QStringLiteral("版本："));
  EXPECT_EQ(labelText(about, u"版本标签"), QStringLiteral("1.0.0测试版"));
  const QString credit = labelText(about, u"标签7");
  EXPECT_TRUE(credit.endsWith(toQString(productWebAddress()))) << credit.toStdString();
  // endsWith alone would pass for a label holding just the address; this asks for more than four
  // further characters in front of it.
  EXPECT_GT(credit.size(), toQString(productWebAddress()).size() + 4);
  EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("标签7"))->wordWrap());
  const QColor navy = toQColor(0x800000);
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("软件名标签"))->palette().color(QPalette::WindowText), navy);
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("版本标签"))->palette().color(QPalette::WindowText), navy);
}

TEST(AboutWindow, ALeftClickAnywhereClosesIt) {
  const struct {
    const char* where;
    const char16_t* label;  // nullptr: the window itself
  } cases[] = {{"window", nullptr}, {"value label", u"软件名标签"}, {"credit", u"标签7"}};
  for (const auto& c : cases) {
    // Each case needs its own window, because the left click at the end of the case closes it.
    AboutWindow about;
    about.show();
    QWidget* target = &about;
    if (c.label) target = about.findChild<QLabel*>(QString::fromUtf16(c.label));
    // The right click has to come first, while the window is still open, or its visibility would
    // prove nothing.
    QTest::mouseClick(target, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(about.isVisible()) << c.where << ": only the left button closes it";
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(about.isVisible()) << c.where;
  }
}

TEST_F(MainWindowTest, AboutWindowIsBuiltAnewAtEachOpening) {
  std::vector<QString> names;
  std::vector<QDialog*> windows;
  // One script per opening. They capture names by reference, so both openings must happen inside
  // this test.
  for (int opening = 0; opening < 2; ++opening)
    dialogs.modalScripts.push_back([&](QDialog& dialog) {
      EXPECT_EQ(dialog.parent(), nullptr);
      names.push_back(labelText(dialog, u"软件名标签") + labelText(dialog, u"版本标签") + labelText(dialog, u"标签7"));
      // Changed here, so a window kept for the next opening would show it.
      dialog.findChild<QLabel*>(QStringLiteral("软件名标签"))->setText(QStringLiteral("changed"));
      return int(QDialog::Rejected);
    });
  window->openAboutWindow();
  window->openAboutWindow();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], names[1]);
  EXPECT_TRUE(names[0].startsWith(QStringLiteral("Lumo批量更名器1.0.0测试版")));
}

TEST_F(MainWindowTest, TheWebSiteCommandsHandTheAddressToTheDesktop) {
  window->openProductWebSite();
  window->runToolbarCommand(MainWindow::WebSiteButton);
  ASSERT_EQ(dialogs.openedUrls.size(), 2u);
  for (const QUrl& url : dialogs.openedUrls) EXPECT_EQ(url.toString(), toQString(productWebAddress()));
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace lumo::test
