#include "rules/tags_from_name_write.h"

#include <cerrno>
#include <optional>
#include <set>

#include "tags/mp3_tags.h"
#include "tags/tag_batch.h"
#include "tags/tag_undo_record.h"

namespace lumo {

namespace {

TagUpdateOutcome failedOutcome(const NameTagOptions& options, TagFault fault) {
  TagUpdateOutcome outcome;
  if (options.target != NameTagTarget::id3v2) {
    outcome.id3v1 = StepOutcome::failed;
    outcome.id3v1Fault = fault;
  }
  if (options.target != NameTagTarget::id3v1) {
    outcome.id3v2 = StepOutcome::failed;
    outcome.id3v2Fault = fault;
  }
  return outcome;
}

TagUpdateOutcome writeOne(const NameTagFile& file, const NameTagOptions& options, const TagWriteOptions& writing,
                          TagUndoRecorder& recorder) {
  if (file.plan.status != NameTagStatus::matched) return failedOutcome(options, {});
  int error = 0;
  Mp3File mp3 = openMp3File(file.path, Mp3Access::readWrite, &error);
  if (!mp3.isOpen()) return failedOutcome(options, {TagFault::Kind::file, {FileAction::open, error}});
  // What the file holds once an edit of it cut short is settled is what the fields kept
  // are read from; the update settles first too, and finds nothing left to do.
  if (const RepairResult repair = repairMp3File(mp3, writing.savedDirectory); repair.outcome == RepairOutcome::failed)
    return failedOutcome(options, {TagFault::Kind::file, repair.fault});
  const Mp3Tags old = readMp3Tags(mp3, options.coding.legacy);
  if (old.readFault.failed()) return failedOutcome(options, {TagFault::Kind::file, old.readFault});
  const TagUpdate update = nameTagUpdate(file.plan, old, options, writing);
  bool saved = false;
  TagUpdateProgress progress;
  progress.beforeWrite = [&](const Mp3File& handle, const struct stat& status, const FileEdit& edit) {
    saved = recorder.saveBefore(file.path, handle, status, edit);
    return saved;
  };
  TagUpdateOutcome outcome = updateTags(mp3, update, progress);
  if (saved) {
    // The file's identity now, or, when the write failed and left it as it was, nothing
    // to undo. Should that not reach the record, the undo still checks the file's bytes.
    if (wroteFile(outcome))
      (void)recorder.saveAfter(mp3);
    else
      (void)recorder.saveNotWritten();
  }
  return outcome;
}

}  // namespace

NameTagWriteStart writeTagsFromNames(
    const std::vector<NameTagFile>& files, const NameTagOptions& options, const TagWriteOptions& writing,
    const std::string& recordPath,
    const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
    const std::function<bool()>& keepGoing) {
  if (recordPath.empty()) return {NameTagWriteStart::Status::noRecord, ENOENT};
  const TagUndoLock::Attempt lock = TagUndoLock::take(recordPath);
  if (!lock.lock)
    return {lock.busy ? NameTagWriteStart::Status::busy : NameTagWriteStart::Status::noRecord, lock.error};
  std::optional<TagUndoRecorder> recorder = TagUndoRecorder::begin(recordPath, *lock.lock);
  if (!recorder) return {NameTagWriteStart::Status::noRecord, errno};
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const NameTagFile& file : files) paths.push_back(file.path);
  std::set<std::string> seen;
  updateTagBatch(
      paths, writing,
      [&](std::size_t index, const TagWriteOptions& batchWriting) {
        TagUpdateOutcome outcome;
        // A second write of the same file would make the undo of the first impossible.
        if (seen.insert(paths[index]).second) outcome = writeOne(files[index], options, batchWriting, *recorder);
        if (fileDone) fileDone(index, outcome);
        return wroteFile(outcome);
      },
      keepGoing);
  return {};
}

}  // namespace lumo
