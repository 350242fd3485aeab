// Renders the windows to PNG files for the README: lumo-screenshots OUTPUT_DIRECTORY.
// It runs the real windows over a list of sample entries; nothing on disk is renamed.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <string>

#include "app/shared_state.h"
#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_record.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/tag_window.h"

namespace {

// An MP3 file with both tags, for the tag window: a new ID3v2.3 tag, two silent MPEG
// frames and an ID3v1 block, built by the program's own tag writers.
void writeSampleMp3(const std::string& path) {
  lumo::TagRecord record;
  record.title = "七里香";
  record.artist = "周杰伦";
  record.album = "七里香";
  record.track = "1";
  record.year = "2004";
  record.genre = "Pop";
  record.comment = "我的地盘";
  record.composer = "周杰伦";
  std::string file = lumo::buildId3v2Tag(record).value_or(std::string());
  for (int frame = 0; frame < 2; ++frame) file += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
  constexpr std::int32_t pop = 13;
  file += lumo::buildId3v1Block(record, pop);
  std::ofstream(path, std::ios::binary) << file;
}

}  // namespace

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
                      {"IMG_2041.jpg", "IMG_2042.jpg", "IMG_2043.jpg", "周杰伦 - 七里香.mp3", "notes.txt", "README"},
                      "/home/user/照片/");
  window.runPreview(false);
  window.updateStatusBar();
  window.show();
  QApplication::processEvents();
  window.grab().save(output + QStringLiteral("/main-window.png"));

  // The tag window over the sample file, shown without waiting on it.
  QTemporaryDir scratch;
  const std::string sample = scratch.path().toStdString() + "/01.mp3";
  writeSampleMp3(sample);
  lumo::TagWindow tags(state.tagWindow, dialogs, sample, &window);
  if (tags.isLoaded()) {
    tags.show();
    QApplication::processEvents();
    tags.grab().save(output + QStringLiteral("/tag-window.png"));
  }
  return 0;
}
