// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/tag_batch.h"

#include <sys/stat.h>

#include <cerrno>

namespace lumo {

bool wroteFile(const TagUpdateOutcome& outcome) {
  return outcome.id3v1 == StepOutcome::done || outcome.id3v2 == StepOutcome::done;
}

// The callback keeps `this`, so the object must stay at its address while batch_ can still report.
TagBatch::TagBatch(const TagWriteOptions& writing, Done done)
    : writing_(writing),
      done_(std::move(done)),
      edits_(CutShortEdits::find(writing.savedDirectory)),
      batch_(writing.savedDirectory,
             [this](std::size_t ticket, EditOutcome outcome) { written(ticket, std::move(outcome)); }) {}

// Outcomes may still be told from here, so whatever the callbacks refer to must outlive the batch.
TagBatch::~TagBatch() { finish(); }

Mp3File TagBatch::open(const std::string& path, RepairResult* repaired, int* error) {
  int cause = 0;
  Mp3File file = openSettledMp3File(path, Mp3Access::readWrite, edits_, repaired, &cause);
  // Our own group may hold the file: it is written first, and the file opened again.
  if (!file.isOpen() && cause == EWOULDBLOCK && !waiting_.empty()) {
    writeGroup([&] { batch_.flush(); });
    file = openSettledMp3File(path, Mp3Access::readWrite, edits_, repaired, &cause);
  }
  if (error) *error = cause;
  return file;
}

void TagBatch::update(std::size_t index, const std::string& path, const TagUpdate& update,
                      const TagUpdateProgress& progress) {
  RepairResult repaired;
  int error = 0;
  Mp3File file = open(path, &repaired, &error);
  // Nothing is read or written: every step asked for fails with the open's cause. Nor is
  // anything written from tags read off a file that may be mixed.
  if (!file.isOpen() || repaired.outcome == RepairOutcome::failed) {
    const FileFault fault = file.isOpen() ? repaired.fault : FileFault{FileAction::open, error};
    // Even a failure takes an order number, so that it is told after the files handed in before
    // it.
    tell(nextOrder_++, index, update, tagUpdateOutcome(update, failedTagUpdate(update, fault, progress), {}), progress);
    return;
  }
  add(index, std::move(file), update, progress, {}, repaired.outcome);
}

// For a file the caller has opened, and settled where needed; it is planned as having had nothing
// to repair. `handBack` gets the handle back once the file is dealt with, written or not.
void TagBatch::update(std::size_t index, Mp3File file, const TagUpdate& update, const TagUpdateProgress& progress,
                      std::function<void(Mp3File)> handBack) {
  add(index, std::move(file), update, progress, std::move(handBack), RepairOutcome::nothingToRepair);
}

void TagBatch::add(std::size_t index, Mp3File file, const TagUpdate& update, const TagUpdateProgress& progress,
                   std::function<void(Mp3File)> handBack, RepairOutcome repaired) {
  TagUpdatePlan plan = planTagUpdate(file, update, progress);
  plan.repaired = repaired;
  handOver(index, std::move(file), update, std::move(plan), progress, std::move(handBack));
}

// Carries a ready-made change through the same queue as the ID3 updates. It poses as a write of
// the ID3v2 step, so its outcome is reported in that step and wroteFile can recognise it.
void TagBatch::edit(std::size_t index, Mp3File file, RegionEdit edit) {
  TagUpdate update;
  update.id3v2 = TagChange::write;
  update.writing = writing_;
  TagUpdatePlan plan;
  if (!file.isWritable() || ::fstat(file.descriptor(), &plan.status) != 0) {
    tell(nextOrder_++, index, update,
         tagUpdateOutcome(update, failedTagUpdate(update, {FileAction::read, errno}, {}), {}), {});
    return;
  }
  plan.edit = std::move(edit);
  handOver(index, std::move(file), update, std::move(plan), {}, {});
}

void TagBatch::handOver(std::size_t index, Mp3File file, const TagUpdate& update, TagUpdatePlan plan,
                        const TagUpdateProgress& progress, std::function<void(Mp3File)> handBack) {
  // Taken before the outcome is known: the ticket fixes the file's place in the telling, whichever
  // way it goes below.
  const std::size_t ticket = nextOrder_++;
  if (plan.edit.empty() || plan.failure.kind != TagFault::Kind::none) {
    if (file.isWritable()) batch_.touch(file.path());
    if (handBack) handBack(std::move(file));
    tell(ticket, index, update, tagUpdateOutcome(update, plan, {}), progress);
    return;
  }
  // The request copies the status and edit out of `plan` and must be built before `plan` is moved
  // into waiting_ on the next line.
  EditRequest request{file.path(), file.release(), plan.status, plan.edit, mustStayInPlace(plan.status, writing_)};
  // Entered before the batch gets the request, because written() ignores a ticket it does not find
  // here and the outcome would never be told.
  waiting_.emplace(ticket, Waiting{update, std::move(plan), progress, std::move(handBack), request.path});
  indexOf_.emplace(ticket, index);
  writeGroup([&] {
    if (!batch_.add(request, ticket)) {
      // A refused request is offered again after the group before it is written, so `request` must
      // still be whole after the first try.
      batch_.flush();
      batch_.add(request, ticket);
    }
  });
}

void TagBatch::written(std::size_t ticket, EditOutcome outcome) {
  auto waiting = waiting_.find(ticket);
  if (waiting == waiting_.end()) return;
  // The entry is taken out before any callback runs, so waiting_ lists only files still to be
  // written.
  Waiting done = std::move(waiting->second);
  waiting_.erase(waiting);
  const std::size_t index = indexOf_[ticket];
  indexOf_.erase(ticket);
  const TagUpdateOutcome result = tagUpdateOutcome(done.update, done.plan, outcome.fault);
  // The file goes back before the outcome is told, so a caller that hears of it already has its
  // handle again.
  if (done.handBack) done.handBack(Mp3File::adopt(done.path, std::move(outcome.file)));
  tell(ticket, index, done.update, result, done.progress);
}

// Stores the outcome under its order number until its turn. If file 0 waits in a group and file 1
// needs no write, 1 is known first but told only after 0. The lambda holds copies, since the
// caller's update may be gone by then.
void TagBatch::tell(std::size_t order, std::size_t index, const TagUpdate& update, const TagUpdateOutcome& outcome,
                    const TagUpdateProgress& progress) {
  known_.emplace(order, Known{index, outcome, [update, outcome, finished = progress.finished] {
                                tellFinished(update, outcome, {{}, finished, {}});
                              }});
  // While a group is written its files are open and its journal unfinished: a caller that
  // asks the user about an outcome must not keep them so.
  if (!writingGroup_) tell();
}

// For a file that never became an update: it takes the next place in the order and has no progress
// to finish.
void TagBatch::tell(std::size_t index, const TagUpdateOutcome& outcome) { tell(nextOrder_++, index, {}, outcome, {}); }

void TagBatch::writeGroup(const std::function<void()>& write) {
  writingGroup_ = true;
  write();
  // Cleared before tell(), so that callbacks run with the group written and may themselves hand in
  // more files.
  writingGroup_ = false;
  tell();
}

// Stops at the first number not yet known. Every number taken from nextOrder_ must therefore reach
// known_ in the end, or all outcomes after it stay untold.
void TagBatch::tell() {
  for (auto next = known_.find(toldUpTo_); next != known_.end(); next = known_.find(toldUpTo_)) {
    // Moved out, erased and counted before the callbacks run: one that calls back into the batch
    // cannot have the same outcome told twice, and the loop looks up the next number afresh
    // instead of keeping an iterator.
    const Known known = std::move(next->second);
    known_.erase(next);
    ++toldUpTo_;
    known.finished();
    if (done_) done_(known.index, known.outcome);
  }
}

void TagBatch::finish() {
  writeGroup([&] { batch_.finish(); });
}

}  // namespace lumo
