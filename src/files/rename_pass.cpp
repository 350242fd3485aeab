#include "files/rename_pass.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "files/rename_file.h"

namespace lumo {

namespace {

// Grows the progress as entries are worked through. The rows done since the last
// square are redrawn in one go at each new square rather than one by one: on a list of
// 100 000 rows that is 20 redraws instead of 100 000, and nobody can tell the difference.
class ProgressSteps {
 public:
  ProgressSteps(FileList& list, std::size_t total, const PassProgress& progress)
      : list_(list), total_(total), progress_(progress) {}

  void entryDone(std::size_t index, bool succeeded) {
    if (progress_.entryDone) progress_.entryDone(index, succeeded);
    ++done_;
    firstUnshownRow_ = std::min(firstUnshownRow_, index);
    lastUnshownRow_ = std::max(lastUnshownRow_, index);
    const std::size_t squares = progressSquareCount * done_ / total_;
    if (squares <= shown_) return;
    notifyChanged(list_, firstUnshownRow_, lastUnshownRow_);
    firstUnshownRow_ = std::numeric_limits<std::size_t>::max();
    lastUnshownRow_ = 0;
    shown_ = squares;
    if (progress_.squaresChanged) progress_.squaresChanged(squares);
  }

 private:
  FileList& list_;
  std::size_t total_;
  const PassProgress& progress_;
  std::size_t done_ = 0;
  std::size_t shown_ = 0;
  std::size_t firstUnshownRow_ = std::numeric_limits<std::size_t>::max();
  std::size_t lastUnshownRow_ = 0;
};

void markEntry(FileEntry& entry, bool succeeded, std::string_view success, std::string_view failure) {
  entry.statusIcon = succeeded ? StatusIcon::Success : StatusIcon::Failure;
  entry.namingStatus = succeeded ? success : failure;
}

}  // namespace

PassCounts renameAll(FileList& list, const PassProgress& progress) {
  PassCounts counts{list.count(), 0};
  ProgressSteps steps(list, counts.total, progress);
  // Counted against the length at the start; the index is read afresh each time because
  // a callback may let the window add rows behind the ones being renamed.
  for (std::size_t i = 0; i < counts.total && i < list.count(); ++i) {
    FileEntry& entry = list.entries[i];
    const bool renamed = !entry.newName.empty() && renameFile(entry.directory, entry.oldName, entry.newName);
    if (renamed) {
      entry.undoName = std::exchange(entry.oldName, entry.newName);
      ++counts.succeeded;
    } else {
      entry.undoName.clear();
      entry.newNameCell = entry.newName;
    }
    markEntry(entry, renamed, renamedStatus, renameFailedStatus);
    steps.entryDone(i, renamed);
  }
  return counts;
}

// From the last entry to the first: each file then goes back in the very state the pass
// left it in, so a chain (b -> c, then a -> b) is undone whole. In list order c -> b
// would find b still taken by the file that came from a.
PassCounts undoLastRename(FileList& list, const PassProgress& progress) {
  PassCounts counts{list.count(), 0};
  ProgressSteps steps(list, counts.total, progress);
  for (std::size_t i = counts.total; i-- > 0;) {
    if (i >= list.count()) continue;
    FileEntry& entry = list.entries[i];
    const bool restored = !entry.undoName.empty() && renameFile(entry.directory, entry.oldName, entry.undoName);
    if (restored) {
      entry.oldName = entry.undoName;
      ++counts.succeeded;
    }
    markEntry(entry, restored, restoredStatus, restoreFailedStatus);
    steps.entryDone(i, restored);
  }
  return counts;
}

}  // namespace lumo
