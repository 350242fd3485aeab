// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI tests run the real widgets, on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/temp_dir.h"
#include "ui/application_setup.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // What the windows keep in the state folder (the old bytes of a tag write in place) stays
  // in the tests' own.
  const lumo::test::TempDir stateHome;
  setenv("XDG_STATE_HOME", stateHome.path().c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  lumo::setUpApplication();
  return RUN_ALL_TESTS();
}
