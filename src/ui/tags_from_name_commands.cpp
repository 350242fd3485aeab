// "从文件名生成标签": the window over the selected MP3 rows, or all MP3 rows when none is
// selected, each file's outcome shown in its row's column "MP3标签状态".
#include "app/product.h"
#include "tags/audio_format.h"
#include "ui/dialogs.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/rename_run.h"
#include "ui/tag_reading.h"
#include "ui/tags_from_name_window.h"

namespace lumo {

bool MainWindow::hasMp3Rows() const {
  for (const FileEntry& entry : state_.files.entries)
    if (isMp3File(entry.oldName)) return true;
  return false;
}

void MainWindow::openTagsFromNameWindow() {
  if (isRepairingTags() || renameRun_->isRunning()) return;
  std::vector<std::size_t> rows = listView_->selectedRowNumbers();
  if (rows.empty())
    for (std::size_t row = 0; row < state_.files.count(); ++row) rows.push_back(row);
  std::vector<TagsFromNameWindow::File> files;
  for (const std::size_t row : rows) {
    const FileEntry& entry = state_.files.entries[row];
    if (isMp3File(entry.oldName)) files.push_back({row, entry.directory + entry.oldName, entry.oldName});
  }
  if (files.empty()) {
    dialogs_.showMessage(this, {QStringLiteral("列表中没有MP3文件！"), toQString(productTitle()), MessageIcon::Warning,
                                MessageButtons::Ok});
    return;
  }
  std::vector<std::size_t> written;
  TagsFromNameWindow window(
      std::move(files), state_.settings.advanced, dialogs_,
      [this, &written](std::size_t row, const QString& status) {
        state_.files.entries[row].tagStatus = toUtf8(status);
        notifyChanged(state_.files, row, row);
        written.push_back(row);
      },
      this);
  dialogs_.runModal(window);
  // The kept tags of the rows written (or put back) are read again, and page MP3标签
  // names them from their new tags.
  tagReading_->refreshRows(written);
}

}  // namespace lumo
