// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_undo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "files/directory_names.h"
#include "files/folder_renames.h"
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
// `target` is the directory the new name went into.
bool isCutShortLinkMove(const RecordedRename& entry, const DirectoryNames& target, const FileIdentity& identity) {
  if (entry.outcome != RecordedOutcome::Unknown || entry.newNameWasTaken ||
      (entry.newName == entry.oldName && entry.newDirectory.empty()) || !isPlainFileName(entry.newName) ||
      !target.isOpen() || target.find(entry.newName) != identity)
    return false;
  struct stat info {};
  return fstatat(target.fd(), entry.newName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_nlink >= 2 &&
         listsEntry(target.fd(), entry.newName);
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

// Where the file of a recorded entry stands now: under its old name or its temporary name in
// its directory (`names`), or its new name in the directory that name went into (`target`,
// the same one for a rename within a directory), recognised by its device and inode and,
// where the record has it, its origin,
// looked for in that order (a file under
// the temporary name is one the pass had in hand, whatever else leads to it). What the pass
// left behind under these names — a placeholder, a link that a move did not finish — is
// taken away. An empty file is a placeholder cut short under the temporary name, which is
// the pass's alone, and, when the pass or an undo of it was cut short, under the old name
// (which this file held as the pass began) and under a new name no file that stays held.
// Nothing when none of the names holds the file, and then nothing is taken away.
struct Location {
  std::string name;
  bool inTarget = false;  // the new name, in another directory than the entry's own
};
std::optional<Location> locate(const RecordedRename& entry, const DirectoryNames& names, const DirectoryNames& target,
                               const std::string& temporary, bool undoBegun, const RecordedFiles& recorded) {
  const FileIdentity identity{entry.device, entry.inode};
  // A file with the recorded number whose origin is another's came after the pass's was gone.
  const auto holds = [&](const DirectoryNames& folder, const std::string& name) {
    if (!isPlainFileName(name) || !folder.isOpen() || folder.find(name) != identity) return false;
    if (!entry.origin.known()) return true;
    const std::optional<FileAt> file = fileAt(folder.fd(), name);
    return file && file->identity == identity && mayBeSameFile(entry.origin, file->origin);
  };
  const bool elsewhere = &target != &names;
  const bool atOld = holds(names, entry.oldName);
  const bool atTemporary = holds(names, temporary);
  const bool atNew = (entry.newName != entry.oldName || elsewhere) && holds(target, entry.newName);
  const std::string* at = atOld ? &entry.oldName : atTemporary ? &temporary : atNew ? &entry.newName : nullptr;
  // Where the file is nowhere, neither is there a sign that the identities still hold (a
  // FUSE file system remounted numbers its files anew): nothing is taken for left behind.
  if (!at) return std::nullopt;
  const bool cutShort = entry.outcome == RecordedOutcome::Unknown || undoBegun;
  for (const auto& [folder, name, held, emptyIsPlaceholder] :
       {std::tuple{&names, &entry.oldName, atOld, cutShort}, std::tuple{&names, &temporary, atTemporary, true},
        std::tuple{&target, &entry.newName, atNew, cutShort && !entry.newNameWasTaken}})
    if (!held && folder->isOpen() && isLeftBehind(*folder, *name, emptyIsPlaceholder, recorded))
      unlinkat(folder->fd(), name->c_str(), 0);
  if (atTemporary && at != &temporary) {
    struct stat info {};
    if (fstatat(names.fd(), temporary.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_nlink >= 2)
      unlinkat(names.fd(), temporary.c_str(), 0);
  }
  if (at != &entry.newName && isCutShortLinkMove(entry, target, identity))
    unlinkat(target.fd(), entry.newName.c_str(), 0);
  return Location{*at, at == &entry.newName && elsewhere};
}

// Why an entry whose file is not under a name the pass gave it is not put back.
RenameFailure notFound(const RecordedRename& entry, const DirectoryNames& target) {
  if (entry.outcome == RecordedOutcome::Failed) return {FailureCause::NotRenamed};
  if (isPlainFileName(entry.newName) && target.isOpen() && target.contains(entry.newName))
    return {FailureCause::FileReplaced};
  return {FailureCause::FileMissing};
}

// Puts back the selected entries of one depth of folders, telling `done` of each.
void undoStage(const RenameRecordContents& contents, const std::vector<std::size_t>& selection,
               const RecordedFiles& recordedFiles, std::set<std::pair<std::uint64_t, std::uint64_t>>& claimed,
               const EntryDone& done) {
  std::unordered_map<std::string_view, DirectoryNames> directories;
  for (const std::size_t e : selection) {
    if (!contents.entries[e].planned) continue;
    for (const std::string* path : {&contents.entries[e].directory, &contents.entries[e].newDirectory})
      if (!path->empty() && !directories.contains(*path)) directories.emplace(*path, DirectoryNames::open(*path));
  }

  const std::string prefix = temporaryPrefix(contents.passId);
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
    const DirectoryNames& target = recorded.newDirectory.empty() ? names : directories.at(recorded.newDirectory);
    // The same file listed twice moved with its first entry only.
    const bool listedTwice = recorded.inode != 0 && !claimed.emplace(recorded.device, recorded.inode).second;
    std::optional<Location> at;
    if (recorded.inode != 0 && !listedTwice)
      at = locate(recorded, names, target, TemporaryName{prefix, e}.text(), contents.undoBegun, recordedFiles);
    if (at && (at->name != recorded.oldName || at->inTarget)) {
      entry.before = std::move(at->name);
      if (at->inTarget) entry.newDirectory = recorded.newDirectory;
      moving.push_back(std::move(entry));
      continue;
    }
    if (at || listedTwice || (recorded.inode == 0 && recorded.outcome != RecordedOutcome::Renamed)) {
      // Already under its old name, or never moved by the pass at all.
      entry.before = recorded.oldName;
      if (recorded.outcome == RecordedOutcome::Failed) entry.failure = {FailureCause::NotRenamed};
      entry.reached = recorded.outcome != RecordedOutcome::Unknown;
    } else {
      entry.failure = notFound(recorded, target);
    }
    done(std::move(entry));
  }

  // A file in another folder goes back from there into its own.
  std::vector<RenameRequest> requests;
  requests.reserve(moving.size());
  for (const UndoneEntry& entry : moving) {
    if (entry.newDirectory.empty())
      requests.push_back({entry.directory, entry.before, entry.after, entry.entry});
    else
      requests.push_back({entry.newDirectory, entry.before, entry.after, entry.entry, false, entry.directory});
  }
  RenamePlan plan = planRenames(requests, RenameOrder::Auto, false);
  carryOutPlan(plan, prefix, [&](std::size_t move, const RenameFailure& failure) {
    UndoneEntry& entry = moving[move];
    entry.failure = failure;
    entry.inTransit =
        failure.failed() && entry.newDirectory.empty() && entry.before == TemporaryName{prefix, entry.entry}.text();
    done(std::move(entry));
  });
}

// Puts back the selected entries of the record, telling `done` of each. The entries go
// back a depth at a time, the shallowest first: a folder the pass renamed takes its old
// name before the files below it are looked for in the directories the record names.
void undoEntries(const RenameRecordContents& contents, const std::vector<std::size_t>& selection,
                 const EntryDone& done) {
  RecordedFiles recordedFiles;
  for (const RecordedRename& entry : contents.entries)
    if (entry.planned && entry.inode != 0) recordedFiles.emplace(entry.device, entry.inode);
  std::map<std::size_t, std::vector<std::size_t>> byDepth;
  for (const std::size_t e : selection) byDepth[pathDepth(contents.entries[e].directory)].push_back(e);
  std::set<std::pair<std::uint64_t, std::uint64_t>> claimed;  // a file listed twice goes back once
  for (const auto& [depth, entries] : byDepth) undoStage(contents, entries, recordedFiles, claimed, done);
  // The folders the pass made go, those inside others first, when the files have left
  // them empty; a folder that holds anything stays, and so does one on the way to no
  // entry's folder, which the record cannot have made for it.
  for (auto folder = contents.newFolders.rbegin(); folder != contents.newFolders.rend(); ++folder) {
    const bool onTheWay = std::any_of(contents.entries.begin(), contents.entries.end(), [&](const RecordedRename& e) {
      return e.planned && e.newDirectory.starts_with(*folder);
    });
    if (onTheWay) ::rmdir(folder->c_str());
  }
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
  FolderRenames folders;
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
    if (!entry.failure.failed()) {
      if (shown.isFolder && shown.oldName != shown.undoName)
        folders.emplace(shown.directory + shown.oldName + "/", shown.undoName);
      shown.oldName = shown.undoName;
      // A file the pass moved into another folder is back in its own.
      if (!entry.newDirectory.empty()) shown.directory = entry.directory;
    }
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
  followFolderRenames(list, folders);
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
