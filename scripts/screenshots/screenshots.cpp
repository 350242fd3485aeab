// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the windows to PNG files for the README: lumo-screenshots OUTPUT_DIRECTORY.
// With --every-window it also draws the other five option pages, the filter window, the
// window 高级设置, the About window, the window 从文件名生成标签 and the window 标签转为Unicode,
// to look the whole program over after a change of its layout. With --english the windows
// speak English, over sample files of Latin names and tags.
// It runs the real windows over a list of sample entries; nothing on disk is renamed.
// Each window that the main window runs modally is drawn instead of being waited on, so
// every window that exists gets its picture and a missing one is reported. Run on X under
// a window manager, the message box is taken with the frame and title it draws.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/tag_record.h"
#include "ui/application_setup.h"
#include "ui/dialogs.h"
#include "ui/file_list_view.h"
#include "ui/interface_language.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace {

// Answers every question without a person and saves each modal window as <shot>.png.
class GrabbingDialogs final : public lumo::Dialogs {
 public:
  explicit GrabbingDialogs(QString output) : output_(std::move(output)) {}

  // The file name the next modal window or message box is saved under; cleared once it
  // is saved.
  QString shot;

  lumo::MessageAnswer showMessage(QWidget* owner, const lumo::MessageRequest& request) override {
    if (shot.isEmpty()) {
      std::fprintf(stderr, "message: %s\n", request.text.toUtf8().constData());
    } else {
      const std::unique_ptr<QMessageBox> box = lumo::makeMessageBox(owner, request);
      saveWithFrame(*box, shot);
      shot.clear();
    }
    return request.buttons == lumo::MessageButtons::YesNo ? lumo::MessageAnswer::No : lumo::MessageAnswer::Ok;
  }
  QStringList pickFiles(QWidget*, const QString&, const QList<FileFilter>&, const QString&) override { return {}; }
  QString pickDirectory(QWidget*, const QString&, bool*) override { return {}; }
  std::optional<QColor> pickColour(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QFont> pickFont(QWidget*, const QFont&) override { return std::nullopt; }
  void openUrl(const QUrl&) override {}

  int runModal(QDialog& dialog) override {
    if (!shot.isEmpty()) {
      dialog.show();
      // A window that reads files in the background (标签转为Unicode) shows what it read.
      QElapsedTimer shown;
      shown.start();
      while (shown.elapsed() < 300) {
        QApplication::processEvents();
        QThread::msleep(10);
      }
      save(dialog, shot);
      dialog.hide();
      shot.clear();
    }
    return QDialog::Rejected;
  }

  void save(QWidget& widget, const QString& name) const { write(widget.grab(), name); }

  // Under a window manager (on X) the window is taken from the screen with the frame
  // and title the window manager draws; elsewhere there is no frame, and the window
  // alone is drawn.
  void saveWithFrame(QWidget& window, const QString& name) const {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::platformName() == QStringLiteral("xcb") && window.frameGeometry() == window.geometry() &&
           waited.elapsed() < 2000) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    for (int round = 0; round < 10; ++round) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
      const QRect frame = window.frameGeometry();
      write(window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()), name);
    } else {
      save(window, name);
    }
    window.hide();
  }

  void write(const QPixmap& picture, const QString& name) const {
    const QString path = output_ + QStringLiteral("/") + name + QStringLiteral(".png");
    if (!picture.save(path)) std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
  }

 private:
  QString output_;
};

// The sample files, in the language of the windows.
struct Samples {
  std::vector<std::string> pictures;
  std::string pictureFolder;
  std::string prefix;  // typed into 文件名前缀编辑框
  std::string musicFolder;
  std::string song;
  lumo::TagRecord tags;
};

Samples samples(bool english) {
  Samples chosen;
  chosen.tags.track = "1";
  chosen.tags.year = "2004";
  chosen.tags.genre = "Pop";
  if (english) {
    chosen.song = "Jay Chou - Common Jasmine Orange.mp3";
    chosen.pictureFolder = "/home/user/Pictures/";
    chosen.prefix = "Holiday_";
    chosen.musicFolder = "Music";
    chosen.tags.title = chosen.tags.album = "Common Jasmine Orange";
    chosen.tags.artist = chosen.tags.composer = "Jay Chou";
    chosen.tags.comment = "My Territory";
  } else {
    chosen.song = "周杰伦 - 七里香.mp3";
    chosen.pictureFolder = "/home/user/照片/";
    chosen.prefix = "旅行_";
    chosen.musicFolder = "音乐";
    chosen.tags.title = chosen.tags.album = "七里香";
    chosen.tags.artist = chosen.tags.composer = "周杰伦";
    chosen.tags.comment = "我的地盘";
  }
  chosen.pictures = {"IMG_2041.jpg", "IMG_2042.jpg", "IMG_2043.jpg", chosen.song, "notes.txt", "README"};
  return chosen;
}

// An MP3 file with both tags, for the tag window: a new ID3v2.3 tag, two silent MPEG
// frames and an ID3v1 block, built by the program's own tag writers.
void writeSampleMp3(const std::string& path, const lumo::TagRecord& record) {
  std::string file = lumo::buildId3v2Tag(record).value_or(lumo::NewId3v2Tag{}).bytes;
  for (int frame = 0; frame < 2; ++frame) file += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
  constexpr std::int32_t pop = 13;
  file += lumo::buildId3v1Block(record, pop).bytes;
  std::ofstream(path, std::ios::binary) << file;
}

// Types into an option box, which previews at once as typing does.
void typeInto(QWidget& window, const QString& box, const QString& text) {
  if (auto* edit = window.findChild<QLineEdit*>(box)) edit->setText(text);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  lumo::setUpApplication();
  const QStringList arguments = QApplication::arguments();
  const bool everyWindow = arguments.contains(QStringLiteral("--every-window"));
  const bool english = arguments.contains(QStringLiteral("--english"));
  if (english) lumo::useShownLanguage(lumo::ShownLanguage::English);
  const Samples sample = samples(english);
  QString output = QStringLiteral(".");
  for (const QString& argument : arguments.mid(1))
    if (!argument.startsWith(QStringLiteral("--"))) output = argument;
  QDir().mkpath(output);
  QTemporaryDir scratch;

  lumo::SharedState state;
  GrabbingDialogs dialogs(output);
  lumo::MainWindow window(
      state, dialogs, scratch.path().toStdString() + "/",
      lumo::RecordPlace{scratch.path().toStdString() + "/last-rename.record", lumo::RecordPlace::Problem::None, {}});
  state.settings.autoPreview = 1;
  lumo::appendEntries(state.files, sample.pictures, sample.pictureFolder);
  window.runPreview(false);
  window.updateStatusBar();
  window.show();
  // Numbered holiday pictures: "旅行_01.jpg", "旅行_02.jpg", ...
  typeInto(window, QStringLiteral("文件名前缀编辑框"), lumo::toQString(sample.prefix));
  typeInto(window, QStringLiteral("文件名位数调节编辑框"), QStringLiteral("2"));
  typeInto(window, QStringLiteral("起始量编辑框"), QStringLiteral("1"));
  QApplication::processEvents();
  dialogs.save(window, QStringLiteral("main-window"));

  dialogs.shot = QStringLiteral("settings-window");
  window.openSettingsWindow();
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "the settings window did not open; no picture of it\n");

  const std::string musicDirectory = scratch.path().toStdString() + "/" + sample.musicFolder + "/";
  QDir().mkpath(lumo::toQString(musicDirectory));
  writeSampleMp3(musicDirectory + sample.song, sample.tags);
  lumo::appendEntries(state.files, {sample.song}, musicDirectory);
  // A message box, with its title: the tag window asked for a file that is no MP3 file.
  window.listView()->selectRowsWhere(int(state.files.count()), [](int row) { return row == 0; });
  dialogs.shot = QStringLiteral("message-box");
  window.openTagWindow();
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "no message box was shown; no picture of it\n");
  window.listView()->clearSelection();

  dialogs.shot = QStringLiteral("tag-window");
  window.openTagWindowForRow(static_cast<int>(state.files.count()) - 1);
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "the tag window did not open; no picture of it\n");
  if (!everyWindow) return 0;

  if (auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("选择夹"))) {
    // Page 0 is main-window.png.
    const char* const pages[] = {"replace", "insert", "case", "mp3", "encoding"};
    for (int page = 1; page <= 5; ++page) {
      tabs->setCurrentIndex(page);
      QApplication::processEvents();
      dialogs.save(window, QStringLiteral("main-window-") + QString::fromLatin1(pages[page - 1]));
    }
    tabs->setCurrentIndex(0);
  }
  dialogs.shot = QStringLiteral("filter-window");
  window.openFilterWindow();
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "the filter window did not open; no picture of it\n");
  dialogs.shot = QStringLiteral("advanced-settings-window");
  window.openAdvancedSettingsWindow();
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "the window 高级设置 did not open; no picture of it\n");
  dialogs.shot = QStringLiteral("about-window");
  window.openAboutWindow();
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "the About window did not open; no picture of it\n");
  // The two windows over the MP3 row: it alone is selected.
  const int songRow = static_cast<int>(state.files.count()) - 1;
  window.listView()->selectRowsWhere(songRow + 1, [songRow](int row) { return row == songRow; });
  dialogs.shot = QStringLiteral("tags-from-name-window");
  window.openTagsFromNameWindow();
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "the window 从文件名生成标签 did not open; no picture of it\n");
  dialogs.shot = QStringLiteral("tag-repair-window");
  window.convertSelectedTagsToUnicode();
  if (!dialogs.shot.isEmpty()) std::fprintf(stderr, "the window 标签转为Unicode did not open; no picture of it\n");
  return 0;
}
