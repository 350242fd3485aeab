// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: builds the shared state and the main window, runs the event loop.
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/shared_state.h"
#include "files/rename_record.h"
#include "settings/settings_file.h"
#include "system/directories.h"
#include "ui/application_setup.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/start_repair.h"
#include "ui/startup_paths.h"

namespace {

int startApplication(int argc, char** argv) {
  // QApplication takes its own options (-platform, -style, ...) out of argc and argv.
  QApplication application(argc, argv);
  // The language of the windows is a setting, read before the first window is built; the
  // main window reads the settings for itself.
  const std::string configDirectory = lumo::configDirectory();
  lumo::AppSettings stored;
  lumo::loadSettings(stored, lumo::settingsFilePath(configDirectory));
  lumo::setUpApplication(stored.advanced.interfaceLanguage);

  // What remains are the files and folders to open, as the file system's bytes: a name
  // that is not UTF-8 must reach the list unchanged, so QApplication::arguments() (which
  // decodes them) will not do.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::error_code error;
  const std::string workingDirectory = std::filesystem::current_path(error).native();

  // Shared state lives here, for the whole run, and goes when this function returns.
  lumo::SharedState state;
  lumo::QtDialogs dialogs;
  lumo::MainWindow window(state, dialogs, configDirectory, lumo::renameRecordPlace());
  window.show();
  // Once the loop runs, so that the window is on screen while a large folder is read.
  // A pass that a crash cut short is offered for undo first, before new rows come in, and
  // so is the last tag write; what is left of tag writes cut short is settled then, before a
  // file is read.
  QTimer::singleShot(0, &window, [&] {
    (void)window.refuseWithoutConverter();
    window.offerUnfinishedPass();
    window.offerUnfinishedTagWrite();
    lumo::settleCutShortTagWrites(&window, dialogs, lumo::stateDirectory(), state.settings.advanced.codePage);
    lumo::addStartupPaths(window, arguments, workingDirectory);
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) { return startApplication(argc, argv); }
