// The window program: builds the shared state and the main window, runs the event loop.
#include <QApplication>
#include <QFont>

#include "app/shared_state.h"
#include "files/platform.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace {

int startApplication(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumo-renamer"));
  // The design is laid out for 12-pixel text; fontconfig supplies a CJK face for the
  // Chinese captions.
  QFont font = QApplication::font();
  font.setPixelSize(12);
  QApplication::setFont(font);

  // Shared state lives here, for the whole run, and goes when this function returns.
  lumo::SharedState state;
  lumo::QtDialogs dialogs;
  lumo::MainWindow window(state, dialogs, lumo::configDirectory());
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) { return startApplication(argc, argv); }
