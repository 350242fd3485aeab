// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-window-pass CONFIG_DIRECTORY RECORD_PATH FOLDER: the main window's rename pass,
// as "开始命名" runs it, over the files of FOLDER numbered from 1 in auto order (a chain
// as long as the folder). A test starts it and kills it part way through.
#include <QApplication>
#include <QLineEdit>
#include <cstdlib>

#include "app/shared_state.h"
#include "scripted_dialogs.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  lumo::SharedState state;
  lumo::test::ScriptedDialogs dialogs;
  lumo::MainWindow window(state, dialogs, argv[1], lumo::RecordPlace{argv[2], lumo::RecordPlace::Problem::None, {}});
  state.settings.advanced.renameOrder = lumo::RenameOrder::Auto;
  window.findChild<QLineEdit*>(QStringLiteral("起始量编辑框"))->setText(QStringLiteral("1"));
  window.addDirectory(std::string(argv[3]));
  window.runToolbarCommand(lumo::MainWindow::RenameButton);
  return 0;
}
