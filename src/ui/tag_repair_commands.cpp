// "标签转为Unicode(&U)": the code-page texts of the selected MP3 files' ID3v2 tags become
// UTF-16, on a thread of its own, each row telling its outcome in column "MP3标签状态".
#include "app/product.h"
#include "tags/audio_format.h"
#include "tags/tag_coding.h"
#include "tags/tag_repair.h"
#include "ui/dialogs.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/tag_job.h"

namespace lumo {

namespace {

constexpr std::string_view convertedStatus = "已转为Unicode";
constexpr std::string_view unchangedStatus = "无需转换";
constexpr std::string_view failedStatus = "转换失败";

}  // namespace

bool MainWindow::hasSelectedMp3Rows() const {
  for (const std::size_t row : listView_->selectedRowNumbers())
    if (isMp3File(state_.files.entries[row].oldName)) return true;
  return false;
}

void MainWindow::convertSelectedTagsToUnicode() {
  if (tagRepair_ || renaming_) return;
  std::vector<std::string> paths;
  repairRows_.clear();
  for (const std::size_t row : listView_->selectedRowNumbers()) {
    const FileEntry& entry = state_.files.entries[row];
    if (!isMp3File(entry.oldName)) continue;
    paths.push_back(entry.directory + entry.oldName);
    repairRows_.push_back(row);
  }
  if (paths.empty()) return;
  // Texts read in a wrong code page would be kept as the wrong characters for good: the
  // user confirms the code page first.
  const QString question =
      QStringLiteral(
          "将按代码页 %1 读取所选 %2 个MP3文件的ID3v2标签中以旧编码保存的文字，并改写为Unicode。\n\n"
          "代码页不对时，改写后的文字无法复原。是否继续？")
          .arg(toQString(state_.settings.advanced.codePage))
          .arg(paths.size());
  if (dialogs_.showMessage(this, {question, toQString(productTitle()), MessageIcon::Warning, MessageButtons::YesNo}) !=
      MessageAnswer::Yes)
    return;
  repairCounts_ = {};
  repairCount_ = paths.size();
  tagRepair_ = std::make_unique<TagJob>([this, paths = std::move(paths), coding = tagCodingOf(state_.settings.advanced),
                                         writing = tagWriteOptionsOf(state_.settings.advanced)](
                                            const TagJob::Post& post, const std::function<bool()>& keepGoing) {
    repairTagsToUnicode(
        paths, coding, writing,
        [&](std::size_t index, const TagUpdateOutcome& updated) {
          post([this, index, outcome = updated.id3v2] { tagRepaired(qsizetype(index), outcome); });
        },
        keepGoing);
  });
  connect(tagRepair_.get(), &TagJob::finished, this, &MainWindow::tagRepairFinished);
  // Rows must stay where they are while the job reports on them: the commands that remove
  // or rename rows wait for its end.
  toolbarState_.repairingTags = true;
  updateToolbar();
  setProgressText(QStringLiteral("标签转为Unicode：0/%1").arg(repairCount_));
  tagRepair_->start();
}

void MainWindow::tagRepaired(qsizetype index, StepOutcome outcome) {
  const std::size_t row = repairRows_[static_cast<std::size_t>(index)];
  std::string_view status = failedStatus;
  if (outcome == StepOutcome::done) {
    status = convertedStatus;
    ++repairCounts_.converted;
  } else if (outcome == StepOutcome::unchanged) {
    status = unchangedStatus;
    ++repairCounts_.unchanged;
  } else {
    ++repairCounts_.failed;
  }
  state_.files.entries[row].tagStatus = status;
  notifyChanged(state_.files, row, row);
  setProgressText(QStringLiteral("标签转为Unicode：%1/%2").arg(index + 1).arg(repairCount_));
}

void MainWindow::tagRepairFinished() {
  // The job is what raised this signal: it goes once the signal has returned.
  tagRepair_.release()->deleteLater();
  toolbarState_.repairingTags = false;
  updateToolbar();
  // The texts now read as they were meant, and names from them change with them.
  refreshRowTags(repairRows_);
  setProgressText(QStringLiteral("已转换 %1，无需转换 %2，失败 %3")
                      .arg(repairCounts_.converted)
                      .arg(repairCounts_.unchanged)
                      .arg(repairCounts_.failed));
}

}  // namespace lumo
