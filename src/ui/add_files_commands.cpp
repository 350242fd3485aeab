// SPDX-License-Identifier: GPL-3.0-or-later
// Adding files to the list: the open dialog, a whole directory, and drops.
#include <QFile>

#include "files/added_paths.h"
#include "files/last_directory.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/rename_run.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

// "*.mp3" as "*.[mM][pP]3": the Windows dialog matched its patterns without regard to
// case, while Linux dialogs match them exactly, which would hide SONG.MP3 under the
// music filter.
QString anyCase(const QString& pattern) {
  QString result;
  for (const QChar c : pattern) {
    if (c.toLower() != c.toUpper() && c.unicode() < 0x80)
      result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      result += c;
  }
  return result;
}

Dialogs::FileFilter fileFilter(const QString& description, std::initializer_list<const char*> patterns) {
  Dialogs::FileFilter filter{description, {}};
  for (const char* pattern : patterns) filter.patterns << anyCase(QString::fromLatin1(pattern));
  return filter;
}

// The filters of the open dialog, the first selected. "*.*" means every file, also one
// without a dot. The music filter's description names "wav" and "wma" without "*.",
// a slip in the text that is kept, while its patterns find the .wav and .wma files it
// means.
QList<Dialogs::FileFilter> openDialogFilters() {
  return {
      fileFilter(MainWindow::tr("所有文件(*.*)"), {"*"}),
      fileFilter(MainWindow::tr("音乐文件(*.mp3;wav;wma)"), {"*.mp3", "*.wav", "*.wma"}),
      fileFilter(MainWindow::tr("图片文件(*.gif;*.jpg;*.jpeg;*.bmp;*.png)"),
                 {"*.gif", "*.jpg", "*.jpeg", "*.bmp", "*.png"}),
      fileFilter(MainWindow::tr("文本文件(*.txt)"), {"*.txt"}),
  };
}

}  // namespace

void MainWindow::addFilesByDialog() {
  const std::string dirFile = configDirectory_ + "dir.txt";
  const std::optional<std::string> lastDirectory = openLastDirectory(dirFile);
  const QString initialDirectory =
      lastDirectory ? QFile::decodeName(QByteArray::fromStdString(*lastDirectory)) : QString();
  const QStringList chosen =
      dialogs_.pickFiles(this, tr("请选择文件(可多选)："), openDialogFilters(), initialDirectory);
  if (chosen.isEmpty()) return;

  const WaitCursor busy;
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(chosen.size()));
  for (const QString& path : chosen) paths.push_back(encodeFileName(path));
  // A dialog gives files of one directory; should one ever give more, each name still
  // goes with its own directory, so that no rename reaches a namesake in another folder.
  const std::vector<FileRun> runs = groupByDirectory(paths);
  if (lastDirectory) saveLastDirectory(dirFile, runs.front().directory);
  for (const FileRun& run : runs) appendEntries(state_.files, run.names, run.directory);
  runPreview(false);
  toolbarState_.filesAdded = true;
  updateToolbar();
  updateStatusBar();
}

void MainWindow::addDirectory(std::optional<std::string> path) { addFolder(std::move(path), false); }

void MainWindow::addFolderItself(std::optional<std::string> path) { addFolder(std::move(path), true); }

void MainWindow::addFolder(std::optional<std::string> path, bool itself) {
  // The dialog's check box "包括子文件夹" is the setting that dropped folders follow too.
  std::int32_t& subfolders = state_.settings.advanced.includeSubfolders;
  if (!path) {
    bool checked = isOn(subfolders);
    path = encodeFileName(
        dialogs_.pickDirectory(this, itself ? tr("请选择要添加的文件夹") : tr("请选择一个目录"), &checked));
    if (!path->empty()) subfolders = checked ? 1 : 0;
  }
  if (path->empty()) return;

  const WaitCursor busy;
  std::string directory = std::move(*path);
  if (directory.back() != '/') directory += '/';
  // Even a directory that turns out to hold no file counts.
  toolbarState_.filesAdded = true;
  updateToolbar();
  lumo::addFolder(state_.files, directory, {.subfolders = isOn(subfolders), .itself = itself});
  runPreview(false);
  updateStatusBar();
}

void MainWindow::addDroppedPaths(const std::vector<std::string>& paths, bool foldersThemselves) {
  // A long pass lets the window repaint its progress; keys and clicks wait, but a drop
  // can still arrive then, and must not add rows to the list being renamed.
  if (renameRun_->isRunning()) return;
  const WaitCursor busy;
  const DroppedPaths dropped = sortDroppedPaths(paths);
  for (const FileRun& run : dropped.files) appendEntries(state_.files, run.names, run.directory);
  runPreview(false);
  toolbarState_.filesAdded = true;
  updateToolbar();
  updateStatusBar();
  for (const std::string& directory : dropped.directories) addFolder(directory, foldersThemselves);
}

}  // namespace lumo
