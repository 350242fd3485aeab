// SPDX-License-Identifier: GPL-3.0-or-later
// The rename pass and its undo from the toolbar, and the offer to undo a pass that a crash
// cut short: the window names the files and keeps the toolbar; the run (rename_run.h) moves
// them and reports.
#include "app/settings_options.h"
#include "rules/preview.h"
#include "ui/main_window.h"
#include "ui/rename_run.h"
#include "ui/tag_reading.h"
#include "ui/wait_cursor.h"

namespace lumo {

void MainWindow::renameAllAndReport() {
  if (isRepairingTags()) return;  // it is rewriting files by their names
  if (refuseWithoutConverter()) return;
  toolbarState_.renaming = true;
  updateToolbar();
  PassResult pass;
  {
    const WaitCursor busy;
    // Every entry is named now, whatever the preview settings showed, and from tags as the
    // files hold them now.
    const ModeOptions options = currentModeOptions();
    const bool fromTags = std::holds_alternative<Mp3NamingOptions>(options);
    if (fromTags) tagReading_->refreshAll();
    computeNewNames(state_.files, options, state_.files.count(), namingOptionsOf(state_.settings.advanced),
                    fromTags ? &tagReading_->cache() : nullptr);
    pass = renameRun_->renameAll(passOrder());
  }
  // The order chosen for this pass was for this pass; its marks are gone with it.
  passOrder_.reset();
  autoOrderResolves_ = 0;
  toolbarState_.renaming = false;
  if (pass.status == PassResult::Status::Done) toolbarState_.undoable = true;
  updateToolbar();
  // The progress stays in the status bar while the report is up.
  renameRun_->report(pass);
}

RenameOrder MainWindow::passOrder() const { return passOrder_.value_or(state_.settings.advanced.renameOrder); }

// The status bar's offer: the next pass goes in the automatic order, and the rows checked
// are marked as that order would take them.
void MainWindow::useAutoOrderForThisPass() {
  passOrder_ = RenameOrder::Auto;
  checkConflicts(checkedRows_);
}

void MainWindow::undoAndReport() {
  if (isRepairingTags()) return;
  if (renameRun_->confirmUndo()) undoLastPass();
}

void MainWindow::undoLastPass() {
  const UndoResult undo = renameRun_->undo();
  // A file that could not leave its temporary name keeps the record, and 撤消 stays for it.
  if (RenameRun::leftNothingToUndo(undo) && !undo.recordKept) {
    toolbarState_.undoable = false;
    updateToolbar();
  }
  renameRun_->report(undo);
}

void MainWindow::offerUnfinishedPass() {
  switch (renameRun_->offerUnfinished()) {
    case RenameRun::Unfinished::undo: undoLastPass(); break;
    case RenameRun::Unfinished::keep:
      toolbarState_.undoable = true;  // the record stays for "撤消"
      updateToolbar();
      break;
    case RenameRun::Unfinished::none: break;
  }
}

}  // namespace lumo
