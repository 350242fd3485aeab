// SPDX-License-Identifier: GPL-3.0-or-later
// "标签转为Unicode(&U)": the code-page texts of the selected MP3 files' ID3v2 tags, seen in
// the window TagRepairWindow, become UTF-16 on a thread of their own, each row telling its
// outcome in column "MP3标签状态"; the window's 撤消标签写入 puts them back.
#include "app/settings_options.h"
#include "tags/audio_format.h"
#include "ui/code_page_list.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/rename_run.h"
#include "ui/tag_reading.h"
#include "ui/tag_repair_run.h"
#include "ui/tag_repair_window.h"

namespace lumo {

bool MainWindow::hasSelectedMp3Rows() const {
  for (const std::size_t row : listView_->selectedRowNumbers())
    if (isMp3File(state_.files.entries[row].oldName)) return true;
  return false;
}

void MainWindow::convertSelectedTagsToUnicode() {
  if (isRepairingTags() || renameRun_->isRunning() || refuseWithoutConverter()) return;
  std::vector<TagRepairWindow::File> selected;
  for (const std::size_t row : listView_->selectedRowNumbers()) {
    const FileEntry& entry = state_.files.entries[row];
    if (isMp3File(entry.oldName))
      selected.push_back({row, entry.directory + entry.oldName,
                          toUtf8(displayFileName(entry.oldName, state_.settings.advanced.codePage))});
  }
  if (selected.empty()) return;
  // Texts read in a wrong code page would be kept as the wrong characters: the user sees
  // what each file would get, and chooses, before anything is written.
  TagRepairWindow window(std::move(selected), state_.settings.advanced, this);
  if (dialogs_.runModal(window) != QDialog::Accepted) return;
  std::vector<TagRepairRun::File> files = window.chosen();
  if (files.empty()) return;
  tagRepair_ = std::make_unique<TagRepairRun>(std::move(files), tagCodingOf(state_.settings.advanced),
                                              tagWriteOptionsOf(state_.settings.advanced));
  connect(tagRepair_.get(), &TagRepairRun::fileRepaired, this, &MainWindow::tagRepaired);
  connect(tagRepair_.get(), &TagRepairRun::finished, this, &MainWindow::tagRepairFinished);
  // Rows must stay where they are while the run reports on them: the commands that remove
  // or rename rows wait for its end.
  toolbarState_.repairingTags = true;
  updateToolbar();
  setProgressText(tr("标签转为Unicode：0/%1").arg(tagRepair_->files().size()));
  tagRepair_->start();
}

void MainWindow::tagRepaired(std::size_t index, StepOutcome outcome) {
  const std::size_t row = tagRepair_->files()[index].row;
  state_.files.entries[row].tagStatus = repairStatusText(outcome);
  notifyChanged(state_.files, row, row);
  setProgressText(tr("标签转为Unicode：%1/%2").arg(index + 1).arg(tagRepair_->files().size()));
}

void MainWindow::tagRepairFinished(RecordedBatchStart start) {
  // The run is what raised this signal: it goes once the signal has returned.
  TagRepairRun* run = tagRepair_.release();
  run->deleteLater();
  toolbarState_.repairingTags = false;
  updateToolbar();
  // The texts now read as they were meant, and names from them change with them.
  std::vector<std::size_t> rows;
  for (const TagRepairRun::File& file : run->files()) rows.push_back(file.row);
  tagReading_->refreshRows(rows);
  const TagRepairRun::Counts& counts = run->counts();
  if (start.status != RecordedBatchStart::Status::started) {
    setProgressText(tr("无法保存原标签以备撤消，未写入任何文件。"));
    return;
  }
  setProgressText(tr("已转换 %1，无需转换 %2，失败 %3").arg(counts.converted).arg(counts.unchanged).arg(counts.failed));
}

}  // namespace lumo
