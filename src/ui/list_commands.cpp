// The list's own commands: removal, selection, its pop-up menu and its double-click.
#include <QAction>
#include <QMenu>

#include "app/settings_options.h"
#include "rules/list_filter.h"
#include "rules/mp3_mode.h"
#include "rules/name_split.h"
#include "tags/audio_format.h"
#include "ui/file_list_view.h"
#include "ui/kit/tab_control.h"
#include "ui/main_window.h"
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

void MainWindow::listDoubleClicked() {
  const std::optional<int> row = currentRow();
  if (!row) {
    addFilesByDialog();
    return;
  }
  if (isMp3File(state_.files.entries[static_cast<std::size_t>(*row)].oldName)) openTagWindowForRow(*row);
}

}  // namespace lumo
