// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/journal_repair.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>

#include "system/file_io.h"
#include "system/journal_check.h"
#include "system/journal_folder.h"
#include "system/legacy_in_place.h"
#include "system/locked_file.h"
#include "system/replace_file.h"
#include "system/state_record.h"

namespace lumo {

namespace {

// A journal held for settling or undoing: its lock, and what it holds.
struct HeldJournal {
  StateRecordWriter writer;
  JournalContents contents;
  bool ended = false;
};

enum class Hold { held, busy, unreadable };

Hold holdJournal(const std::string& path, std::optional<HeldJournal>& held) {
  bool busy = false;
  std::optional<StateRecordWriter> writer = StateRecordWriter::resume(path, &busy);
  if (!writer) return busy ? Hold::busy : Hold::unreadable;
  std::string header;
  if (!readAt(writer->descriptor(), 0, editJournalHeader.size(), header)) return Hold::unreadable;
  if (header != editJournalHeader) {
    // A batch killed while it made its journal touched no file: what it left goes.
    if (std::string_view(editJournalHeader).starts_with(header)) (void)::unlink(path.c_str());
    return Hold::unreadable;
  }
  const bool ended = hasEnded(writer->descriptor(), writer->length());
  JournalContents contents = readJournal(writer->descriptor(), writer->length());
  if (contents.readError != 0) return Hold::unreadable;
  held.emplace(HeldJournal{std::move(*writer), std::move(contents), ended});
  return Hold::held;
}

// The files whose entries say a repair needs nothing more of them: not written, or settled.
std::set<std::uint64_t> numbersSettled(const JournalContents& contents) {
  std::set<std::uint64_t> numbers(contents.notWritten.begin(), contents.notWritten.end());
  for (const JournalSettled& settled : contents.settled) numbers.insert(settled.number);
  return numbers;
}

// The files an undo has nothing to do for: not written, or put back (or found changed) by an
// undo before. A file a repair settled is looked at again: it is old (and counts as put
// back), or holds the new bytes the repair kept.
std::set<std::uint64_t> numbersUndone(const JournalContents& contents) {
  std::set<std::uint64_t> numbers(contents.notWritten.begin(), contents.notWritten.end());
  for (const JournalSettled& settled : contents.settled)
    if (settled.byUndo && settled.outcome != JournalOutcome::kept) numbers.insert(settled.number);
  return numbers;
}

bool needsSettling(const JournalFile& file) { return file.route != JournalRoute::replaced; }

// Settles one file written in place, open as `descriptor` (or, when -1, opened here), of the
// journal at `journalPath`.
RepairResult settle(const JournalFile& file, int descriptor, int journal, const std::string& journalPath) {
  LockedFile opened;
  if (descriptor < 0) {
    opened = openLocked(file.path);
    if (!opened.fd.isOpen()) {
      // A file that is gone, or no longer a file, has nothing of the edit left.
      if (opened.error == ENOENT || opened.error == ENOTDIR || opened.error == 0)
        return {RepairOutcome::changedSince, {}};
      return {RepairOutcome::failed, {FileAction::open, opened.error}};
    }
    descriptor = opened.fd.get();
  }
  if (!isJournalledFile(descriptor, file.path, file)) return {RepairOutcome::changedSince, {}};
  // A move cut short is taken up first: then the file is old or new.
  if (file.route == JournalRoute::windowed) {
    const MoveResult moved = finishMove(descriptor, journal, moveScratchPath(journalPath, file.number));
    if (moved.outcome == MoveOutcome::failed) return {RepairOutcome::failed, moved.fault};
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return {RepairOutcome::failed, {FileAction::read, errno}};
  const FileCheck check = checkFile(descriptor, status, file, journal);
  if (check.fault.failed()) return {RepairOutcome::failed, check.fault};
  switch (check.state) {
    case FileState::old: return {RepairOutcome::nothingToRepair, {}};
    case FileState::edited: return {RepairOutcome::foundComplete, {}};
    case FileState::changed: return {RepairOutcome::changedSince, {}};
    case FileState::between: break;
  }
  if (const FileFault fault = restoreInPlace(descriptor, file, journal); fault.failed())
    return {RepairOutcome::failed, fault};
  return {RepairOutcome::restored, {}};
}

void noteSettled(std::string& out, std::uint64_t number, const RepairResult& result) {
  switch (result.outcome) {
    case RepairOutcome::failed: return;
    case RepairOutcome::foundComplete: appendJournalSettled(out, {number, JournalOutcome::kept}); return;
    case RepairOutcome::changedSince: appendJournalSettled(out, {number, JournalOutcome::changed}); return;
    case RepairOutcome::nothingToRepair:
    case RepairOutcome::restored: appendJournalSettled(out, {number, JournalOutcome::restored}); return;
  }
}

// Whether every file of the journal that needed settling is settled, after `more`.
bool allSettled(const JournalContents& contents, const std::set<std::uint64_t>& more) {
  const std::set<std::uint64_t> settled = numbersSettled(contents);
  for (const JournalFile& file : contents.files)
    if (needsSettling(file) && !settled.contains(file.number) && !more.contains(file.number)) return false;
  return true;
}

}  // namespace

void repairCutShortBatches(const std::string& stateDirectory, const std::function<void(const SettledFile&)>& settled) {
  // What the version before the journals left of an edit in place it had cut short.
  settleLegacyInPlaceEdits(stateDirectory, settled);
  for (const std::string& path : listJournals(stateDirectory)) {
    std::optional<HeldJournal> held;
    if (holdJournal(path, held) != Hold::held || held->ended) continue;
    const std::set<std::uint64_t> done = numbersSettled(held->contents);
    std::set<std::uint64_t> now;
    std::string entries;
    for (const JournalFile& file : held->contents.files) {
      // A file the batch replaced is old or new; a copy its kill left beside it goes.
      if (!needsSettling(file)) removeDeadCopies(file.path);
      if (!needsSettling(file) || done.contains(file.number)) continue;
      const RepairResult result = settle(file, -1, held->writer.descriptor(), path);
      noteSettled(entries, file.number, result);
      if (result.outcome != RepairOutcome::failed) now.insert(file.number);
      if (settled && result.outcome != RepairOutcome::nothingToRepair) settled({file.path, result});
    }
    // An entry that failed its checks names no file that could be settled: the journal is
    // told of, and kept for the user.
    if (held->contents.damaged > 0 && settled)
      settled({path, {RepairOutcome::failed, {FileAction::savedBytesDamaged, 0}}, true});
    if (allSettled(held->contents, now)) appendJournalEnd(entries);
    (void)held->writer.append(entries);
    (void)held->writer.close();
  }
}

RepairResult settleJournalledFile(const std::string& journalPath, std::uint64_t number, int descriptor) {
  std::optional<HeldJournal> held;
  switch (holdJournal(journalPath, held)) {
    case Hold::held: break;
    case Hold::busy: return {RepairOutcome::failed, {FileAction::open, EWOULDBLOCK}};
    case Hold::unreadable: return {RepairOutcome::failed, {FileAction::savedBytesDamaged, errno}};
  }
  if (held->ended || numbersSettled(held->contents).contains(number)) return {};
  for (const JournalFile& file : held->contents.files) {
    if (file.number != number || !needsSettling(file)) continue;
    const RepairResult result = settle(file, descriptor, held->writer.descriptor(), journalPath);
    std::string entries;
    noteSettled(entries, number, result);
    if (result.outcome != RepairOutcome::failed && allSettled(held->contents, {number})) appendJournalEnd(entries);
    (void)held->writer.append(entries);
    (void)held->writer.close();
    return result;
  }
  return {};
}

namespace {

// Puts one file back as it was before its batch, of the journal at `journalPath`.
UndoneFile undoFile(const JournalFile& file, int journal, const std::string& journalPath) {
  UndoneFile undone{file.path, UndoneOutcome::failed, {}};
  LockedFile opened = openLocked(file.path);
  if (!opened.fd.isOpen()) {
    if (opened.error == ENOENT || opened.error == ENOTDIR || opened.error == 0)
      undone.outcome = UndoneOutcome::changed;
    else
      undone.fault = {FileAction::open, opened.error};
    return undone;
  }
  const int descriptor = opened.fd.get();
  if (file.route != JournalRoute::replaced && !isJournalledFile(descriptor, file.path, file)) {
    undone.outcome = UndoneOutcome::changed;
    return undone;
  }
  const FileCheck check = checkFile(descriptor, opened.status, file, journal);
  if (check.fault.failed()) {
    undone.fault = check.fault;
    return undone;
  }
  switch (check.state) {
    case FileState::old: undone.outcome = UndoneOutcome::restored; return undone;
    case FileState::changed: undone.outcome = UndoneOutcome::changed; return undone;
    case FileState::between:
    case FileState::edited: break;
  }
  if (file.route == JournalRoute::replaced) {
    const ReplacedBack back = replaceWithOldBytes(descriptor, opened.status, file, journal);
    if (back.descriptor >= 0) {
      ::close(back.descriptor);
      (void)syncDirectoryOf(file.path);
    }
    undone.fault = back.fault;
  } else if (file.route == JournalRoute::windowed) {
    // The move back, a window at a time as the edit went; a kill leaves it to the repair.
    const MoveResult moved = moveInPlace(descriptor, file.identity, journal, moveScratchPath(journalPath, file.number),
                                         inverseMoveOf(file), forwardMoveOf(file));
    if (moved.outcome != MoveOutcome::done) undone.fault = {FileAction::restore, moved.fault.error};
  } else {
    undone.fault = restoreInPlace(descriptor, file, journal);
  }
  if (!undone.fault.failed()) undone.outcome = UndoneOutcome::restored;
  return undone;
}

}  // namespace

BatchUndo undoLastBatch(const std::string& stateDirectory, const std::function<void(std::size_t count)>& started,
                        const std::function<void(std::size_t index, const UndoneFile& file)>& fileDone,
                        const std::function<bool()>& keepGoing) {
  BatchUndo undo;
  // A batch cut short is settled first: what its files hold then is what they are.
  repairCutShortBatches(stateDirectory);
  const std::vector<std::string> journals = listJournals(stateDirectory);
  if (journals.empty()) {
    undo.start = BatchUndo::Start::noRecord;
    return undo;
  }
  undo.journal = journals.back();
  std::optional<HeldJournal> held;
  switch (holdJournal(undo.journal, held)) {
    case Hold::held: break;
    case Hold::busy: undo.start = BatchUndo::Start::busy; return undo;
    case Hold::unreadable: undo.start = BatchUndo::Start::unreadable; return undo;
  }
  const JournalContents& contents = held->contents;
  // A journal that ends inside an entry may have lost the entries of files that were
  // written: an undo that cannot see them all says so.
  undo.damaged = contents.damaged + (contents.cutShort ? 1 : 0);
  const std::set<std::uint64_t> done = numbersUndone(contents);
  std::vector<const JournalFile*> files;
  for (auto file = contents.files.rbegin(); file != contents.files.rend(); ++file)
    if (!done.contains(file->number)) files.push_back(&*file);
  if (files.empty() && undo.damaged == 0) {
    (void)::unlink(undo.journal.c_str());
    undo.start = BatchUndo::Start::noRecord;
    return undo;
  }
  std::string begun;
  appendJournalUndoBegun(begun);
  if (!held->writer.append(begun) || !held->writer.sync()) {
    undo.start = BatchUndo::Start::unreadable;
    return undo;
  }
  if (started) started(files.size());
  std::size_t left = 0;
  bool unsettled = false;
  for (std::size_t index = 0; index < files.size(); ++index) {
    if (keepGoing && !keepGoing()) {
      left += files.size() - index;
      break;
    }
    const UndoneFile undone = undoFile(*files[index], held->writer.descriptor(), undo.journal);
    // A move back that could not be finished nor undone leaves its record: the journal stays
    // open, so that the next repair takes the move up.
    const std::string scratch = moveScratchPath(undo.journal, files[index]->number);
    if (files[index]->route == JournalRoute::windowed && ::access(scratch.c_str(), F_OK) == 0) unsettled = true;
    std::string entry;
    if (undone.outcome != UndoneOutcome::failed)
      appendJournalSettled(
          entry, {files[index]->number,
                  undone.outcome == UndoneOutcome::restored ? JournalOutcome::restored : JournalOutcome::changed});
    (void)held->writer.append(entry);
    ++(undone.outcome == UndoneOutcome::restored  ? undo.restored
       : undone.outcome == UndoneOutcome::changed ? undo.changed
                                                  : undo.failed);
    if (undone.outcome == UndoneOutcome::failed) ++left;
    if (fileDone) fileDone(index, undone);
  }
  std::string end;
  appendJournalEnd(end);
  if (!unsettled) (void)held->writer.append(end);
  // A damaged journal stays as it is, for the user to see; so does one with files left.
  if (left == 0 && undo.damaged == 0 && !unsettled) (void)::unlink(undo.journal.c_str());
  (void)held->writer.close();
  return undo;
}

bool hasBatchToUndo(const std::string& stateDirectory) { return !listJournals(stateDirectory).empty(); }

bool lastBatchWasCutShort(const std::string& stateDirectory) {
  const std::vector<std::string> journals = listJournals(stateDirectory);
  if (journals.empty()) return false;
  const UniqueFd journal = openStateFile(journals.back(), O_RDONLY);
  struct stat status {};
  if (!journal.isOpen() || ::fstat(journal.get(), &status) != 0 || hasEnded(journal.get(), status.st_size) ||
      ::flock(journal.get(), LOCK_SH | LOCK_NB) != 0)
    return false;
  std::string header;
  if (!readAt(journal.get(), 0, editJournalHeader.size(), header) || header != editJournalHeader) return false;
  const JournalContents contents = readJournal(journal.get(), status.st_size);
  return contents.files.size() > contents.notWritten.size();
}

}  // namespace lumo
