// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstddef>

#include "app/app_settings.h"
#include "files/file_list.h"
#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "files/rename_undo.h"

class QWidget;

namespace lumo {

class Dialogs;

// The rename pass and its undo as the window runs them: through the record of the last
// pass, which the command line shares, with their progress and their reports. A long pass
// lets the window repaint the progress; keys and clicks wait until it has ended, but a drop
// can still arrive meanwhile, and isRunning then says that the list must stay as it is.
class RenameRun final : public QObject {
  Q_OBJECT

 public:
  // `list` and `settings` are the window's and outlive the run; the reports are shown
  // over `window`. `place` is where the record of the last pass lives (renameRecordPlace()).
  RenameRun(FileList& list, const AdvancedSettings& settings, Dialogs& dialogs, RecordPlace place, QWidget* window);

  bool isRunning() const { return running_; }

  // Renames every entry of the list to its computed new name, in `order`. The preview's
  // conflict marks go: each row's status tells what happened. Nothing is renamed when
  // there is no place for the record.
  PassResult renameAll(RenameOrder order);
  // The report of a pass: done, partly done, or why nothing was renamed.
  void report(const PassResult& pass);

  // Asks whether to undo the recorded pass; true for yes.
  bool confirmUndo();
  // Puts the recorded pass back.
  UndoResult undo();
  // True when the undo used up the record (or found none), so that nothing is left to undo.
  static bool leftNothingToUndo(const UndoResult& undo);
  // The report of an undo: done, partly done, or why nothing was undone.
  void report(const UndoResult& undo);

  enum class Unfinished { none, undo, keep };
  // At start: when the record holds a pass that did not finish (the program was killed or
  // crashed), asks whether to undo it (undo) or keep it for "撤消" (keep).
  Unfinished offerUnfinished();

 signals:
  // The progress of a pass or undo, as a run of 0 to 20 squares.
  void progress(std::size_t squares);

 private:
  PassProgress passProgress();

  FileList& list_;
  const AdvancedSettings& settings_;
  Dialogs& dialogs_;
  RecordPlace place_;
  QWidget* window_;
  bool running_ = false;
};

}  // namespace lumo
