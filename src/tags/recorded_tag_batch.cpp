#include "tags/recorded_tag_batch.h"

#include <cerrno>
#include <optional>
#include <set>

#include "tags/tag_batch.h"

namespace lumo {

namespace {

TagUpdateOutcome updateOne(std::size_t index, const std::string& path, const TagWriteOptions& writing,
                           const RecordedStep& step, TagUndoRecorder& recorder) {
  if (step.skipped && step.skipped(index)) return step.failed(index, {});
  int error = 0;
  Mp3File file = openMp3File(path, Mp3Access::readWrite, &error);
  if (!file.isOpen()) return step.failed(index, {TagFault::Kind::file, {FileAction::open, error}});
  // What the file holds once an edit of it cut short is settled is what the update is
  // planned from; the update settles first too, and finds nothing left to do.
  if (const RepairResult repair = repairMp3File(file, writing.savedDirectory); repair.outcome == RepairOutcome::failed)
    return step.failed(index, {TagFault::Kind::file, repair.fault});
  const RecordedPlan plan = step.plan(index, file, writing);
  if (const TagFault* fault = std::get_if<TagFault>(&plan)) return step.failed(index, *fault);
  bool saved = false;
  TagUpdateProgress progress;
  progress.beforeWrite = [&](const Mp3File& handle, const struct stat& status, const FileEdit& edit) {
    saved = recorder.saveBefore(path, handle, status, edit);
    return saved;
  };
  TagUpdateOutcome outcome = updateTags(file, std::get<TagUpdate>(plan), progress);
  if (saved) {
    // The file's identity now, or, when the write failed and left it as it was, nothing
    // to undo. Should that not reach the record, the undo still checks the file's bytes.
    if (wroteFile(outcome))
      (void)recorder.saveAfter(file);
    else
      (void)recorder.saveNotWritten();
  }
  return outcome;
}

}  // namespace

RecordedBatchStart updateRecordedBatch(const std::vector<std::string>& paths, const TagWriteOptions& writing,
                                       const std::string& recordPath, const RecordedStep& step,
                                       const std::function<void(std::size_t index, const TagUpdateOutcome&)>& fileDone,
                                       const std::function<bool()>& keepGoing) {
  if (recordPath.empty()) return {RecordedBatchStart::Status::noRecord, ENOENT};
  const TagUndoLock::Attempt lock = TagUndoLock::take(recordPath);
  if (!lock.lock)
    return {lock.busy ? RecordedBatchStart::Status::busy : RecordedBatchStart::Status::noRecord, lock.error};
  std::optional<TagUndoRecorder> recorder = TagUndoRecorder::begin(recordPath, *lock.lock);
  if (!recorder) return {RecordedBatchStart::Status::noRecord, errno};
  std::set<std::string> seen;
  updateTagBatch(
      paths, writing,
      [&](std::size_t index, const TagWriteOptions& batchWriting) {
        TagUpdateOutcome outcome;
        if (seen.insert(paths[index]).second) outcome = updateOne(index, paths[index], batchWriting, step, *recorder);
        if (fileDone) fileDone(index, outcome);
        return wroteFile(outcome);
      },
      keepGoing);
  // A record without its end is of a write cut short, which the window offers to undo at
  // its next start.
  (void)recorder->finish();
  return {};
}

}  // namespace lumo
