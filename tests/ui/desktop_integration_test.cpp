// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>

#include "main_window_fixture.h"
#include "ui/desktop_integration.h"

namespace lumo::test {
namespace {

// Checks that the application icon offers each listed square size, and that the main window
// carries that same icon once the desktop integration has set the desktop file name.
TEST(DesktopIntegrationTest, IconHasEveryThemeSizeCompiledIn) {
  const QList<QSize> sizes = applicationIcon().availableSizes();
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

TEST_F(MainWindowTest, WindowsWearTheApplicationIcon) {
  setUpDesktopIntegration();
  EXPECT_EQ(QApplication::desktopFileName(), QStringLiteral("org.lumo_renamer.LumoRenamer"));
  const QIcon icon = window->windowIcon();
  // Stops here on a null icon, since comparing its sizes would tell nothing more.
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), applicationIcon().availableSizes());
}

}  // namespace
}  // namespace lumo::test
