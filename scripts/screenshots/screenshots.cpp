// Renders the windows to PNG files for the README: lumo-screenshots OUTPUT_DIRECTORY.
// It runs the real windows over a list of sample entries; nothing on disk is renamed.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QTimer>

#include "app/shared_state.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QFont font = QApplication::font();
  font.setPixelSize(12);
  QApplication::setFont(font);
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(output);

  lumo::SharedState state;
  lumo::QtDialogs dialogs;
  lumo::MainWindow window(state, dialogs, QDir::tempPath().toStdString() + "/");
  state.settings.autoPreview = 1;
  lumo::appendEntries(state.files,
                      {"IMG_2041.jpg", "IMG_2042.jpg", "IMG_2043.jpg", "周杰伦 - 七里香.mp3", "notes.txt",
                       "README"},
                      "/home/user/照片/");
  window.runPreview(false);
  window.updateStatusBar();
  window.show();
  QApplication::processEvents();
  window.grab().save(output + QStringLiteral("/main-window.png"));
  return 0;
}
