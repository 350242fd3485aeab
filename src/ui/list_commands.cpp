// SPDX-License-Identifier: GPL-3.0-or-later
// The list's own commands: removal, selection, its pop-up menu and its double-click.
#include <QAction>
#include <QMenu>
#include <algorithm>

#include "app/settings_options.h"
#include "rules/list_filter.h"
#include "rules/mp3_mode.h"
#include "rules/name_split.h"
#include "tags/audio_format.h"
#include "ui/file_list_model.h"
#include "ui/file_list_view.h"
#include "ui/kit/tab_control.h"
#include "ui/list_sort_run.h"
#include "ui/main_window.h"
#include "ui/rename_run.h"
#include "ui/tag_reading.h"
#include "ui/wait_cursor.h"

namespace lumo {

std::optional<int> MainWindow::currentRow() const { return listView_->currentRow(); }

void MainWindow::removeSelected() {
  if (isRepairingTags()) return;  // its rows must stay where they are until it ends
  const WaitCursor busy;
  removeRows(state_.files, listView_->selectedRowNumbers());
  updateStatusBar();
  if (state_.files.count() == 0) {
    toolbarState_.filesAdded = false;
    toolbarState_.undoable = false;
    updateToolbar();
  }
}

// Rows the MP3 mode found untagged or not MP3 at all; a row that tells how its tag was
// repaired has a tag and stays.
void MainWindow::removeUntagged() {
  if (isRepairingTags()) return;
  const std::vector<FileEntry>& entries = state_.files.entries;
  listView_->selectRowsWhere(static_cast<int>(entries.size()), [&](int row) {
    return isUntaggedStatus(entries[static_cast<std::size_t>(row)].tagStatus);
  });
  removeSelected();
}

void MainWindow::clearList() {
  if (isRepairingTags()) return;
  clearEntries(state_.files);
  // No file is left to keep the tags of.
  tagReading_->clear();
  showConflictStatus();
  updateStatusBar();
  toolbarState_.filesAdded = false;
  toolbarState_.undoable = false;
  updateToolbar();
}

void MainWindow::selectAll() {
  if (state_.files.count() > 0) listView_->selectAll();
}

void MainWindow::filterList(const ListFilter& filter) {
  if (isRepairingTags()) return;
  const WaitCursor busy;
  applyListFilter(state_.files, filter, nameCodePageOf(state_.settings.advanced));
  updateStatusBar();
  if (state_.files.count() == 0) {
    // Unlike the removal commands, the filter leaves "撤消" as it was.
    toolbarState_.filesAdded = false;
    updateToolbar();
  }
}

void MainWindow::updateListMenuStates() {
  const bool hasRows = state_.files.count() > 0;
  const bool hasCurrentRow = currentRow().has_value();
  // While a repair of tags reports on its rows, nothing removes any.
  const bool rowsStay = isRepairingTags();
  previewItem_->setEnabled(hasRows);
  filterItem_->setEnabled(hasRows && !rowsStay);
  removeSelectedItem_->setEnabled(hasCurrentRow && !rowsStay);
  clearListItem_->setEnabled(hasRows && !rowsStay);
  tagInfoItem_->setEnabled(hasCurrentRow);
  removeUntaggedItem_->setEnabled(hasRows && tabs_->currentIndex() == static_cast<int>(NamingMode::Mp3Tag) &&
                                  !rowsStay);
  toUnicodeItem_->setEnabled(!rowsStay && hasSelectedMp3Rows());
  tagsFromNameItem_->setEnabled(!rowsStay && hasAudioRows());
  selectAllItem_->setEnabled(hasRows);
}

void MainWindow::showListMenu(const QPoint& globalPosition) {
  updateListMenuStates();
  listMenu_->popup(globalPosition);
}

void MainWindow::sortBy(SortKey key) {
  // A pass or a repair reports on its rows while it runs: they stay where they are.
  if (renameRun_->isRunning() || isRepairingTags() || state_.files.count() == 0) return;
  lastSortKey_ = key;
  sortRun_->start(key, reverseSortItem_->isChecked());
  if (sortRun_->isRunning()) setProgressText(tr("正在排序…"));
}

void MainWindow::updateSortMenuStates() {
  const bool canSort = state_.files.count() > 0 && !renameRun_->isRunning() && !isRepairingTags();
  for (QAction* item : sortMenu_->actions())
    if (item != reverseSortItem_) item->setEnabled(canSort);
}

void MainWindow::listReordered() {
  listView_->clearSelection();
  runPreview(false);
}

void MainWindow::showMovedRows(const std::vector<std::size_t>& rows) {
  if (rows.empty()) return;
  listView_->selectRowsWhere(static_cast<int>(state_.files.count()),
                             [&](int row) { return std::binary_search(rows.begin(), rows.end(), std::size_t(row)); });
  listView_->scrollTo(model_->index(static_cast<int>(rows.front()), 0));
  // Numbering follows the list's order.
  runPreview(false);
}

void MainWindow::moveSelectedRows(bool up) {
  if (renameRun_->isRunning() || isRepairingTags()) return;
  showMovedRows(shiftRows(state_.files, listView_->selectedRowNumbers(), up));
}

void MainWindow::moveSelectedRowsTo(std::size_t destination) {
  if (renameRun_->isRunning() || isRepairingTags()) return;
  showMovedRows(moveRowsTo(state_.files, listView_->selectedRowNumbers(), destination));
}

void MainWindow::listDoubleClicked() {
  const std::optional<int> row = currentRow();
  if (!row) {
    addFilesByDialog();
    return;
  }
  if (isMp3File(state_.files.entries[static_cast<std::size_t>(*row)].oldName)) openTagWindowForRow(*row);
}

}  // namespace lumo
