// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_pass.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "files/folder_renames.h"
#include "files/rename_file.h"
#include "files/rename_record.h"
#include "files/rename_steps.h"

namespace lumo {

void ProgressSteps::entryDone(std::size_t index, std::size_t row, bool succeeded) {
  if (progress_.entryDone) progress_.entryDone(index, succeeded);
  if (list_ && row < list_->count()) {
    firstUnshownRow_ = std::min(firstUnshownRow_, row);
    lastUnshownRow_ = std::max(lastUnshownRow_, row);
  }
  grow();
}

void ProgressSteps::passOver() { grow(); }

// Needs a nonzero total_. With 50 entries, two done give 20 * 2 / 50 = 0 squares and the third
// gives 1; with 3 entries the first jumps straight to 6.
void ProgressSteps::grow() {
  ++done_;
  const std::size_t squares = progressSquareCount * done_ / total_;
  if (squares <= shown_) return;
  if (list_ && firstUnshownRow_ <= lastUnshownRow_) notifyChanged(*list_, firstUnshownRow_, lastUnshownRow_);
  // First above last marks an empty range, so a square reached without listed rows redraws
  // nothing.
  firstUnshownRow_ = static_cast<std::size_t>(-1);
  lastUnshownRow_ = 0;
  shown_ = squares;
  if (progress_.squaresChanged) progress_.squaresChanged(squares);
}

void markEntry(FileEntry& entry, const RenameFailure& failure, std::string_view success, std::string_view failed) {
  entry.failure = failure;
  entry.statusIcon = failure.failed() ? StatusIcon::Failure : StatusIcon::Success;
  entry.namingStatus = failure.failed() ? failed : success;
}

PassResult renameAll(FileList& list, RenameOrder order, const std::string& recordPath, const PassProgress& progress,
                     UnfinishedPassRule unfinished) {
  PassResult result;
  const RenameRecordLock::Attempt attempt = RenameRecordLock::take(recordPath);
  if (!attempt.lock) {
    result.status = attempt.busy ? PassResult::Status::Busy : PassResult::Status::RecordUnwritten;
    return result;
  }
  std::vector<RenameRequest> requests;
  requests.reserve(list.count());
  for (std::size_t i = 0; i < list.count(); ++i) {
    const FileEntry& entry = list.entries[i];
    requests.push_back({entry.directory, entry.oldName, entry.newName, i, entry.isFolder, newDirectoryOf(list, entry)});
  }
  RenamePlan plan = planRenames(requests, order, true);
  const std::uint64_t passId = newPassId();
  // A pass that tries no move (each new name is the old one, or one no file can have) leaves
  // every file as it is and has nothing to undo: it writes no record, so that the record of
  // the last pass that renamed files stays, and the rows keep their share in it. A move tried
  // and refused is recorded as ever: it may have left a trace for undo to find.
  result.recorded = std::any_of(plan.moves.begin(), plan.moves.end(), [](const PlannedMove& move) {
    return (move.to != move.from || move.toPlace != move.place) && isPlainFileName(move.to) &&
           isPlainFileName(move.from);
  });
  std::optional<RenameRecordWriter> record;
  if (result.recorded && unfinished == UnfinishedPassRule::Refuse) {
    if (std::optional<UnfinishedPass> last = unfinishedPassAt(recordPath)) {
      result.status = PassResult::Status::Unfinished;
      result.unfinished = std::move(*last);
      return result;
    }
  }
  if (result.recorded) {
    record = RenameRecordWriter::begin(recordPath, *attempt.lock, passId, order, list, plan);
    if (!record) {
      result.status = PassResult::Status::RecordUnwritten;
      return result;
    }
    list.recordedPassId = passId;
  }
  result.counts.total = list.count();
  ProgressSteps steps(&list, result.counts.total, progress);
  const std::string prefix = temporaryPrefix(passId);
  FolderRenames folders;
  std::vector<std::string> madeFolders;
  const auto carried = [&](std::size_t index, const RenameFailure& failure) {
    FileEntry& entry = list.entries[index];
    if (failure.leftInTransit)
      result.inTransit.push_back({entry.directory + TemporaryName{prefix, index}.text(), entry.oldName, entry.newName});
    const bool renamed = !failure.failed();
    if (renamed) ++result.counts.succeeded;
    if (!renamed) entry.newNameCell = shownNewName(list, entry);
    if (record) {
      if (renamed) {
        entry.undoName = std::exchange(entry.oldName, entry.newName);
        if (entry.isFolder && entry.oldName != entry.undoName)
          folders.emplace(entry.directory + entry.undoName + "/", entry.oldName);
      } else {
        entry.undoName.clear();
      }
      entry.recordIndex = index;
      result.recordKept = record->recordOutcome(index, renamed) && result.recordKept;
    }
    // A file moved into another folder is listed there.
    if (renamed && entry.newDirectory != 0) {
      entry.directory = newDirectoryOf(list, entry);
      entry.newDirectory = 0;
    }
    entry.conflict = plan.moves[index].conflict;
    markEntry(entry, failure, renamedStatus, renameFailedStatus);
    steps.entryDone(index, index, renamed);
  };
  carryOutPlan(plan, prefix, carried, &madeFolders);
  // A folder made for files that then could not move into it is not left behind.
  for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) ::rmdir(folder->c_str());
  if (record) result.recordKept = record->finish(result.inTransit.empty()) && result.recordKept;
  // The rows below a renamed folder are where the folder took them.
  followFolderRenames(list, folders);
  return result;
}

}  // namespace lumo
