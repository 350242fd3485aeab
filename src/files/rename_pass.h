// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "files/rename_plan.h"
#include "files/unfinished_pass.h"

namespace lumo {

// The row statuses the passes write.
inline constexpr std::string_view renamedStatus = "更名成功";
inline constexpr std::string_view renameFailedStatus = "更名失败";
inline constexpr std::string_view restoredStatus = "撤消成功";
inline constexpr std::string_view restoreFailedStatus = "撤消失败";

// The progress of a pass is a run of up to this many squares.
inline constexpr std::size_t progressSquareCount = 20;

// The totals of a pass: every entry is tried once, so failed = total - succeeded.
struct PassCounts {
  std::size_t total = 0;
  std::size_t succeeded = 0;
  std::size_t failed() const { return total - succeeded; }
};

// How a pass reports while it runs. Either callback may be empty.
struct PassProgress {
  // The progress grew to `squares` (1..20); the rows worked through so far have been
  // redrawn. Called at most 20 times, whatever the number of entries.
  std::function<void(std::size_t squares)> squaresChanged;
  // Entry `index` was tried; `succeeded` tells whether its file moved. The entries come
  // in the order the pass takes them: list order, or with RenameOrder::Auto the order
  // that frees each target before its turn.
  std::function<void(std::size_t index, bool succeeded)> entryDone;
};

struct PassResult {
  enum class Status {
    Done,
    Busy,             // another pass or undo holds the record; nothing renamed
    RecordUnwritten,  // the record could not be written; nothing renamed
    Unfinished,       // the last pass did not finish (`unfinished`); nothing renamed
  } status = Status::Done;
  PassCounts counts;
  bool recordKept = true;  // every outcome reached the record
  // False for a pass that tried no move: the record of the pass before stays.
  bool recorded = true;
  UnfinishedPass unfinished;
  // Files this pass could not bring back from their temporary names (see carryOutPlan); its
  // record is then left unfinished, so that it is offered for undo.
  std::vector<FileInTransit> inTransit;
};

// What a new pass does when the record holds a pass that did not finish (unfinished_pass.h):
// the window asks about it at its start and then lets a pass replace it; the command line,
// which asks nothing, refuses a pass that would write a record, so that no file of that
// pass is ever left where no undo finds it.
enum class UnfinishedPassRule { Replace, Refuse };

// Renames every entry from oldName to its computed newName, never replacing a file, and
// keeps the record at `recordPath` (see rename_record.h) so that the pass can be put
// back, also after a crash. A renamed entry takes the new name and keeps the old one as
// its undo record; a failed one (an empty new name included) keeps its name, shows the
// name tried in column "新文件名", gets an empty undo record and the reason. Each entry
// is marked with the conflict the pass's own check found, as the preview would show it.
// A pass that tries no move (each new name is the old one, empty, or no file name) marks
// its entries so too, but keeps the record as it is, and the entries their undo records:
// the undo of the last pass that renamed files is not lost to it.
PassResult renameAll(FileList& list, RenameOrder order, const std::string& recordPath,
                     const PassProgress& progress = {}, UnfinishedPassRule unfinished = UnfinishedPassRule::Replace);

// Grows the progress as entries are worked through, and redraws the rows done since
// the last square at each new one rather than one by one: on a list of 100 000 rows
// that is 20 redraws instead of 100 000, and nobody can tell the difference.
class ProgressSteps {
 public:
  ProgressSteps(FileList* list, std::size_t total, const PassProgress& progress)
      : list_(list), total_(total), progress_(progress) {}

  // `row`: the list row that shows the entry, if one does.
  void entryDone(std::size_t index, std::size_t row, bool succeeded);
  // An entry that needed nothing done: only the progress grows.
  void passOver();

 private:
  FileList* list_;
  std::size_t total_;
  void grow();

  const PassProgress& progress_;
  std::size_t done_ = 0;
  std::size_t shown_ = 0;
  std::size_t firstUnshownRow_ = static_cast<std::size_t>(-1);
  std::size_t lastUnshownRow_ = 0;
};

// The status and image of a row after a pass or undo.
void markEntry(FileEntry& entry, const RenameFailure& failure, std::string_view success, std::string_view failed);

}  // namespace lumo
