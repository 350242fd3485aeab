// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"

class QWidget;

namespace lumo::test {

// A real main window over fresh shared state, with its settings directory in a
// temporary directory and its dialogs answered by the test.
class MainWindowTest : public testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  // Appends entries the way adding files does, then runs the automatic preview.
  void addEntries(const std::vector<std::string>& names, const std::string& directory = "/music/");

  // The control with this object name, which must exist.
  template <typename Widget>
  Widget* control(const QString& name) const {
    auto* widget = window->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  // The text of a cell of the list view, as the user reads it.
  QString cell(int row, Column column) const;
  QString statusPart(int part) const;

  // Where the window keeps the record of its last pass: a folder of the test's own.
  RecordPlace recordPlace() const;

  TempDir configDir;
  TempDir stateDir;
  SharedState state;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

}  // namespace lumo::test
