// "标签转为Unicode(&U)": the code-page texts of the selected MP3 files' ID3v2 tags become
// UTF-16, on a thread of its own, each row telling its outcome in column "MP3标签状态".
#include "app/product.h"
#include "app/settings_options.h"
#include "tags/audio_format.h"
#include "ui/dialogs.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/rename_run.h"
#include "ui/tag_reading.h"
#include "ui/tag_repair_run.h"

namespace lumo {

bool MainWindow::hasSelectedMp3Rows() const {
  for (const std::size_t row : listView_->selectedRowNumbers())
    if (isMp3File(state_.files.entries[row].oldName)) return true;
  return false;
}

void MainWindow::convertSelectedTagsToUnicode() {
  if (isRepairingTags() || renameRun_->isRunning()) return;
  std::vector<TagRepairRun::File> files;
  for (const std::size_t row : listView_->selectedRowNumbers()) {
    const FileEntry& entry = state_.files.entries[row];
    if (isMp3File(entry.oldName)) files.push_back({row, entry.directory + entry.oldName});
  }
  if (files.empty()) return;
  // Texts read in a wrong code page would be kept as the wrong characters for good: the
  // user confirms the code page first.
  const QString question =
      QStringLiteral(
          "将按代码页 %1 读取所选 %2 个MP3文件的ID3v2标签中以旧编码保存的文字，并改写为Unicode。\n\n"
          "代码页不对时，改写后的文字无法复原。是否继续？")
          .arg(toQString(state_.settings.advanced.codePage))
          .arg(files.size());
  if (dialogs_.showMessage(this, {question, toQString(productTitle()), MessageIcon::Warning, MessageButtons::YesNo}) !=
      MessageAnswer::Yes)
    return;
  tagRepair_ = std::make_unique<TagRepairRun>(std::move(files), tagCodingOf(state_.settings.advanced),
                                              tagWriteOptionsOf(state_.settings.advanced));
  connect(tagRepair_.get(), &TagRepairRun::fileRepaired, this, &MainWindow::tagRepaired);
  connect(tagRepair_.get(), &TagRepairRun::finished, this, &MainWindow::tagRepairFinished);
  // Rows must stay where they are while the run reports on them: the commands that remove
  // or rename rows wait for its end.
  toolbarState_.repairingTags = true;
  updateToolbar();
  setProgressText(QStringLiteral("标签转为Unicode：0/%1").arg(tagRepair_->files().size()));
  tagRepair_->start();
}

void MainWindow::tagRepaired(std::size_t index, StepOutcome outcome) {
  const std::size_t row = tagRepair_->files()[index].row;
  state_.files.entries[row].tagStatus = repairStatusText(outcome);
  notifyChanged(state_.files, row, row);
  setProgressText(QStringLiteral("标签转为Unicode：%1/%2").arg(index + 1).arg(tagRepair_->files().size()));
}

void MainWindow::tagRepairFinished() {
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
  setProgressText(
      QStringLiteral("已转换 %1，无需转换 %2，失败 %3").arg(counts.converted).arg(counts.unchanged).arg(counts.failed));
}

}  // namespace lumo
