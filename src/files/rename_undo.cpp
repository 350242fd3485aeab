#include "files/rename_undo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "files/directory_names.h"
#include "files/rename_file.h"
#include "files/rename_record.h"
#include "files/rename_steps.h"

namespace lumo {

namespace {

using EntryDone = std::function<void(UndoneEntry&&)>;

// A move by hard link that was cut short leaves the file under both names, and the new
// one, which the pass made, is to go. Only an entry whose outcome the pass never wrote can
// be such a move, and only when the two names are two entries: a name the user linked to
// the file, before or after the pass, stays, and so does the one entry that a file system
// ignoring case finds under both spellings.
bool isCutShortLinkMove(const RecordedRename& entry, const DirectoryNames& names, const FileIdentity& identity) {
  if (entry.outcome != RecordedOutcome::Unknown || entry.newName == entry.oldName || !isPlainFileName(entry.newName) ||
      names.find(entry.newName) != identity)
    return false;
  struct stat info {};
  return fstatat(names.fd(), entry.newName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_nlink >= 2;
}

// Where the file of a recorded entry stands now: under its old name, its new name or its
// temporary name, recognised by its device and inode. Nothing when none of them holds it.
std::optional<std::string> locate(const RecordedRename& entry, const DirectoryNames& names,
                                  const std::string& temporary) {
  const FileIdentity identity{entry.device, entry.inode};
  for (const std::string* name : {&entry.oldName, &entry.newName, &temporary}) {
    if (!isPlainFileName(*name) || names.find(*name) != identity) continue;
    if (name == &entry.oldName && isCutShortLinkMove(entry, names, identity))
      unlinkat(names.fd(), entry.newName.c_str(), 0);
    return *name;
  }
  return std::nullopt;
}

// Why an entry whose file is not under a name the pass gave it is not put back.
RenameFailure notFound(const RecordedRename& entry, const DirectoryNames& names) {
  if (entry.outcome == RecordedOutcome::Failed) return {FailureCause::NotRenamed};
  if (isPlainFileName(entry.newName) && names.contains(entry.newName)) return {FailureCause::FileReplaced};
  return {FailureCause::FileMissing};
}

// Puts back the selected entries of the record, telling `done` of each.
void undoEntries(const RenameRecordContents& contents, const std::vector<std::size_t>& selection,
                 const EntryDone& done) {
  std::unordered_map<std::string_view, DirectoryNames> directories;
  for (const std::size_t e : selection) {
    const std::string& path = contents.entries[e].directory;
    if (contents.entries[e].planned && !directories.contains(path))
      directories.emplace(path, DirectoryNames::open(path));
  }

  const std::string prefix = temporaryPrefix(contents.passId);
  std::set<std::pair<std::uint64_t, std::uint64_t>> claimed;  // a file listed twice goes back once
  std::vector<UndoneEntry> moving;
  moving.reserve(selection.size());
  for (const std::size_t e : selection) {
    const RecordedRename& recorded = contents.entries[e];
    UndoneEntry entry{e, recorded.directory, recorded.newName, recorded.oldName, {}, true};
    if (!recorded.planned) {
      entry.failure = {FailureCause::DamagedRecord};
      done(std::move(entry));
      continue;
    }
    const DirectoryNames& names = directories.at(recorded.directory);
    if (!names.isOpen()) {
      entry.failure = RenameFailure::system(names.openError());
      done(std::move(entry));
      continue;
    }
    // The same file listed twice moved with its first entry only.
    const bool listedTwice = recorded.inode != 0 && !claimed.emplace(recorded.device, recorded.inode).second;
    std::optional<std::string> at;
    if (recorded.inode != 0 && !listedTwice) at = locate(recorded, names, TemporaryName{prefix, e}.text());
    if (at && *at != recorded.oldName) {
      entry.before = std::move(*at);
      moving.push_back(std::move(entry));
      continue;
    }
    if (at || listedTwice || (recorded.inode == 0 && recorded.outcome != RecordedOutcome::Renamed)) {
      // Already under its old name, or never moved by the pass at all.
      entry.before = recorded.oldName;
      if (recorded.outcome == RecordedOutcome::Failed) entry.failure = {FailureCause::NotRenamed};
      entry.reached = recorded.outcome != RecordedOutcome::Unknown;
    } else {
      entry.failure = notFound(recorded, names);
    }
    done(std::move(entry));
  }

  std::vector<RenameRequest> requests;
  requests.reserve(moving.size());
  for (const UndoneEntry& entry : moving) requests.push_back({entry.directory, entry.before, entry.after, entry.entry});
  const RenamePlan plan = planRenames(requests, RenameOrder::Auto, false);
  carryOutPlan(plan, prefix, [&](std::size_t move, const RenameFailure& failure) {
    moving[move].failure = failure;
    done(std::move(moving[move]));
  });
}

UndoResult::Status statusOf(const RenameRecordContents& contents) {
  switch (contents.status) {
    case RenameRecordContents::Status::Missing: return UndoResult::Status::Missing;
    case RenameRecordContents::Status::Unreadable: return UndoResult::Status::Unreadable;
    case RenameRecordContents::Status::Damaged: return UndoResult::Status::Damaged;
    case RenameRecordContents::Status::Read: break;
  }
  return UndoResult::Status::Done;
}

void count(UndoResult& result, const RenameFailure& failure) {
  ++result.counts.total;
  if (!failure.failed()) ++result.counts.succeeded;
}

}  // namespace

UndoResult undoLastRename(FileList& list, const std::string& recordPath, const PassProgress& progress) {
  UndoResult result;
  const RenameRecordLock::Attempt attempt = RenameRecordLock::take(recordPath);
  if (!attempt.lock) {
    result.status = attempt.busy ? UndoResult::Status::Busy : UndoResult::Status::Unreadable;
    return result;
  }
  const RenameRecordContents contents = readRenameRecord(recordPath);
  result.status = statusOf(contents);
  if (result.status != UndoResult::Status::Done && result.status != UndoResult::Status::Missing) return result;
  result.damagedLines = contents.damagedLines;
  const bool ownPass =
      result.status == UndoResult::Status::Done && list.recordedPassId != 0 && contents.passId == list.recordedPassId;

  // The rows each entry of the record is shown in, for the record of the list's pass.
  std::unordered_map<std::size_t, std::size_t> rowOfEntry;
  std::vector<std::size_t> selection;
  if (ownPass) {
    for (std::size_t row = 0; row < list.count(); ++row) {
      const FileEntry& entry = list.entries[row];
      if (!entry.undoName.empty() && entry.recordIndex < contents.entries.size() &&
          rowOfEntry.emplace(entry.recordIndex, row).second)
        selection.push_back(entry.recordIndex);
    }
    std::sort(selection.begin(), selection.end());
  } else {
    for (std::size_t e = 0; e < contents.entries.size(); ++e) selection.push_back(e);
  }
  if (result.status == UndoResult::Status::Done) markUndoBegun(recordPath);

  const std::size_t rowCount = list.count();
  ProgressSteps steps(&list, rowCount + (ownPass ? 0 : selection.size()), progress);
  std::vector<bool> rowDone(rowCount, false);
  undoEntries(contents, selection, [&](UndoneEntry&& entry) {
    const auto row = rowOfEntry.find(entry.entry);
    if (row == rowOfEntry.end()) {
      // An entry of another pass: counted, not shown.
      if (!entry.reached) return steps.passOver();
      count(result, entry.failure);
      steps.entryDone(entry.entry, FileEntry::noRecordIndex, !entry.failure.failed());
      result.entries.push_back(std::move(entry));
      return;
    }
    FileEntry& shown = list.entries[row->second];
    // A file the pass never got to is under its old name: as good as put back.
    if (!entry.failure.failed()) shown.oldName = shown.undoName;
    markEntry(shown, entry.failure, restoredStatus, restoreFailedStatus);
    count(result, entry.failure);
    rowDone[row->second] = true;
    steps.entryDone(row->second, row->second, !entry.failure.failed());
    result.entries.push_back(std::move(entry));
  });
  for (std::size_t row = 0; row < rowCount; ++row) {
    if (rowDone[row]) continue;
    FileEntry& shown = list.entries[row];
    const bool lostRecord = !ownPass && !shown.undoName.empty();
    markEntry(shown, {lostRecord ? FailureCause::NoRecord : FailureCause::NotRenamed}, restoredStatus,
              restoreFailedStatus);
    count(result, shown.failure);
    steps.entryDone(row, row, false);
  }
  std::sort(result.entries.begin(), result.entries.end(),
            [](const UndoneEntry& a, const UndoneEntry& b) { return a.entry < b.entry; });
  // The record is spent: a second undo would find every name already back. One with damaged
  // lines stays for the user to see what they held.
  if (result.status == UndoResult::Status::Done && result.damagedLines.empty()) removeRenameRecord(recordPath);
  return result;
}

UndoResult undoRecordedPass(const std::string& recordPath, const PassProgress& progress) {
  FileList noRows;
  return undoLastRename(noRows, recordPath, progress);
}

}  // namespace lumo
