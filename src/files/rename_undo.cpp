#include "files/rename_undo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <tuple>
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
// be such a move, and only when no file that stays held the new name as the pass began and
// the two names are two entries (link count >= 2, and the new name spelled so in the
// directory): a name the user linked to the file stays, and so does the one entry that a
// file system ignoring case finds under both spellings.
bool isCutShortLinkMove(const RecordedRename& entry, const DirectoryNames& names, const FileIdentity& identity) {
  if (entry.outcome != RecordedOutcome::Unknown || entry.newNameWasTaken || entry.newName == entry.oldName ||
      !isPlainFileName(entry.newName) || names.find(entry.newName) != identity)
    return false;
  struct stat info {};
  return fstatat(names.fd(), entry.newName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_nlink >= 2 &&
         listsEntry(names.fd(), entry.newName);
}

// The files of the record, by device and inode: none of them is ever taken away.
using RecordedFiles = std::set<std::pair<std::uint64_t, std::uint64_t>>;

// Whether what stands under `name` is a file the pass made and a kill left behind: its
// placeholder (see moveWithoutReplacing), under a name it was claiming. A kill before the
// placeholder had its text leaves an empty file, taken for one where nobody else's can be
// (`emptyIsPlaceholder`). Never a file of the record.
bool isLeftBehind(const DirectoryNames& names, const std::string& name, bool emptyIsPlaceholder,
                  const RecordedFiles& recorded) {
  struct stat info {};
  if (!isPlainFileName(name) || fstatat(names.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode) || recorded.contains({info.st_dev, info.st_ino}))
    return false;
  return (emptyIsPlaceholder && info.st_size == 0) || isPlaceholder(names.fd(), name);
}

// Where the file of a recorded entry stands now: under its old name, its temporary name or
// its new name, recognised by its device and inode, looked for in that order (a file under
// the temporary name is one the pass had in hand, whatever else leads to it). What the pass
// left behind under these names — a placeholder, a link that a move did not finish — is
// taken away. An empty file is a placeholder cut short under the temporary name, which is
// the pass's alone, and, when the pass or an undo of it was cut short, under the old name
// (which this file held as the pass began) and under a new name no file that stays held.
// Nothing when none of the names holds the file, and then nothing is taken away.
std::optional<std::string> locate(const RecordedRename& entry, const DirectoryNames& names,
                                  const std::string& temporary, bool undoBegun, const RecordedFiles& recorded) {
  const FileIdentity identity{entry.device, entry.inode};
  const auto holds = [&](const std::string& name) { return isPlainFileName(name) && names.find(name) == identity; };
  const bool atOld = holds(entry.oldName);
  const bool atTemporary = holds(temporary);
  const bool atNew = entry.newName != entry.oldName && holds(entry.newName);
  const std::string* at = atOld ? &entry.oldName : atTemporary ? &temporary : atNew ? &entry.newName : nullptr;
  // Where the file is nowhere, neither is there a sign that the identities still hold (a
  // FUSE file system remounted numbers its files anew): nothing is taken for left behind.
  if (!at) return std::nullopt;
  const bool cutShort = entry.outcome == RecordedOutcome::Unknown || undoBegun;
  for (const auto& [name, held, emptyIsPlaceholder] :
       {std::tuple{&entry.oldName, atOld, cutShort}, std::tuple{&temporary, atTemporary, true},
        std::tuple{&entry.newName, atNew, cutShort && !entry.newNameWasTaken}})
    if (!held && isLeftBehind(names, *name, emptyIsPlaceholder, recorded)) unlinkat(names.fd(), name->c_str(), 0);
  if (atTemporary && at != &temporary) {
    struct stat info {};
    if (fstatat(names.fd(), temporary.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_nlink >= 2)
      unlinkat(names.fd(), temporary.c_str(), 0);
  }
  if (at != &entry.newName && isCutShortLinkMove(entry, names, identity))
    unlinkat(names.fd(), entry.newName.c_str(), 0);
  return *at;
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
  RecordedFiles recordedFiles;
  for (const RecordedRename& entry : contents.entries)
    if (entry.planned && entry.inode != 0) recordedFiles.emplace(entry.device, entry.inode);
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
    if (recorded.inode != 0 && !listedTwice)
      at = locate(recorded, names, TemporaryName{prefix, e}.text(), contents.undoBegun, recordedFiles);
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
    UndoneEntry& entry = moving[move];
    entry.failure = failure;
    entry.inTransit = failure.failed() && entry.before == TemporaryName{prefix, entry.entry}.text();
    done(std::move(entry));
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
  // The record is spent once no file of it is under a temporary name: a second undo would
  // find every name already back. A file that could not leave its temporary name (another
  // file took its old name meanwhile) keeps the record, for an undo once the way is clear.
  // One with damaged lines stays for the user to see what they held, its undo marked as
  // ended, so that it is not taken for a pass or an undo cut short.
  const bool inTransit = std::any_of(result.entries.begin(), result.entries.end(),
                                     [](const UndoneEntry& entry) { return entry.inTransit; });
  if (result.status == UndoResult::Status::Done && !inTransit) {
    if (result.damagedLines.empty())
      removeRenameRecord(recordPath);
    else
      markUndoEnded(recordPath);
  }
  result.recordKept = inTransit;
  return result;
}

UndoResult undoRecordedPass(const std::string& recordPath, const PassProgress& progress) {
  FileList noRows;
  return undoLastRename(noRows, recordPath, progress);
}

}  // namespace lumo
