#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "files/file_list.h"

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
  // Entry `index` was tried; `succeeded` tells whether its file moved. The rename pass
  // goes through the entries in list order, undo in the opposite order.
  std::function<void(std::size_t index, bool succeeded)> entryDone;
};

// Renames every entry from oldName to its computed newName, in list order, never
// replacing a file. A renamed entry takes the new name and keeps the old one as its
// undo record; a failed one (an empty new name included) keeps its name, shows the name
// tried in column "新文件名" and gets an empty undo record.
PassCounts renameAll(FileList& list, const PassProgress& progress = {});

// Renames every entry back to its undo record, from the last entry to the first, never
// replacing a file. An entry without a record fails. New names and records stay as
// they are.
PassCounts undoLastRename(FileList& list, const PassProgress& progress = {});

}  // namespace lumo
