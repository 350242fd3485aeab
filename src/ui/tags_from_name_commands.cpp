// SPDX-License-Identifier: GPL-3.0-or-later
// "从文件名生成标签": the window over the selected rows of audio files, or all of them when
// none is selected, each file's outcome shown in its row's column "MP3标签状态".
#include <memory>

#include "app/settings_options.h"
#include "system/directories.h"
#include "system/journal_repair.h"
#include "tags/audio_format.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/rename_run.h"
#include "ui/tag_job.h"
#include "ui/tag_reading.h"
#include "ui/tags_from_name_window.h"

namespace lumo {

bool MainWindow::hasAudioRows() const {
  for (const FileEntry& entry : state_.files.entries)
    if (isAudioFile(entry.oldName)) return true;
  return false;
}

void MainWindow::openTagsFromNameWindow() {
  if (isRepairingTags() || renameRun_->isRunning() || refuseWithoutConverter()) return;
  std::vector<std::size_t> rows = listView_->selectedRowNumbers();
  if (rows.empty())
    for (std::size_t row = 0; row < state_.files.count(); ++row) rows.push_back(row);
  std::vector<TagsFromNameWindow::File> files;
  for (const std::size_t row : rows) {
    const FileEntry& entry = state_.files.entries[row];
    if (isAudioFile(entry.oldName)) files.push_back({row, entry.directory + entry.oldName, entry.oldName});
  }
  if (files.empty()) {
    dialogs_.showMessage(this,
                         {tr("列表中没有音频文件！"), productTitleText(), MessageIcon::Warning, MessageButtons::Ok});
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

void MainWindow::offerUnfinishedTagWrite() {
  const std::string state = stateDirectory();
  if (isRepairingTags() || !lastBatchWasCutShort(state)) return;
  if (dialogs_.showMessage(this, {tr("上一次写入标签没有正常结束（程序可能被意外关闭），部分文件的标签已经改写。\n\n"
                                     "是否撤消这次写入，恢复原来的标签？"),
                                  tr("询问："), MessageIcon::Information, MessageButtons::YesNo}) != MessageAnswer::Yes)
    return;
  // The write is settled first; then only files still as it left them get their old bytes
  // back (journal_repair.h).
  auto summary = std::make_shared<BatchUndo>();
  TagJob::Work work = [this, state, summary](const TagJob::Post& post, const std::function<bool()>& keepGoing) {
    std::size_t total = 0;
    const BatchUndo done = undoLastBatch(
        state, [&](std::size_t count) { total = count; },
        [&](std::size_t index, const UndoneFile&) {
          post([this, index, total] { setProgressText(tr("撤消标签写入：%1/%2").arg(index + 1).arg(total)); });
        },
        keepGoing);
    post([summary, done] { *summary = done; });
  };
  tagUndo_ = std::make_unique<TagJob>(std::move(work));
  // Rows may come meanwhile, but none is renamed or removed until the undo has ended.
  toolbarState_.repairingTags = true;
  updateToolbar();
  connect(tagUndo_.get(), &TagJob::finished, this, [this, summary] {
    // The job is what raised the signal: it goes once the signal has returned.
    tagUndo_.release()->deleteLater();
    toolbarState_.repairingTags = false;
    updateToolbar();
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < state_.files.count(); ++row) rows.push_back(row);
    tagReading_->refreshRows(rows);
    showConflictStatus();
    const bool undone = summary->start == BatchUndo::Start::done;
    const QString text = undone ? tr("已撤消 %1 个文件，%2 个文件写入后已改动而未撤消，失败 %3 个。")
                                      .arg(summary->restored)
                                      .arg(summary->changed)
                                      .arg(summary->failed)
                                : tr("上次标签写入的记录无法读取，无法撤消。");
    dialogs_.showMessage(
        this, {text, productTitleText(),
               undone && summary->failed == 0 ? MessageIcon::Information : MessageIcon::Warning, MessageButtons::Ok});
  });
  setProgressText(tr("撤消标签写入……"));
  tagUndo_->start();
}

}  // namespace lumo
