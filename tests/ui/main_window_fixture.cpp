// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window_fixture.h"

#include <QLabel>

#include "ui/file_list_view.h"

namespace lumo::test {

// Builds the window under test and reads back what it displays. The window is the last member of
// the fixture, so the state, dialogs and directories it uses exist before it and outlive it, which
// its writing of settings on destruction depends on.
MainWindowTest::MainWindowTest()
    : window(std::make_unique<MainWindow>(state, dialogs, configDir.path(), recordPlace())) {}

RecordPlace MainWindowTest::recordPlace() const {
  return {stateDir.file("last-rename.record"), RecordPlace::Problem::None, {}};
}

MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::addEntries(const std::vector<std::string>& names, const std::string& directory) {
  appendEntries(state.files, names, directory);
  // The entries went straight into the shared state, so the window is told to catch up.
  window->runPreview(false);
  window->updateStatusBar();
}

QString MainWindowTest::cell(int row, Column column) const {
  const QAbstractItemModel* model = window->listView()->model();
  return model->data(model->index(row, static_cast<int>(column)), Qt::DisplayRole).toString();
}

QString MainWindowTest::statusPart(int part) const {
  // The labels are found by object name; part must be 0, 1 or 2.
  static const QString names[] = {QStringLiteral("文件个数"), QStringLiteral("进度"), QStringLiteral("自动预览")};
  return control<QLabel>(names[part])->text();
}

}  // namespace lumo::test
