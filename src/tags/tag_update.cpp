#include "tags/tag_update.h"

#include <sys/stat.h>
#include <cerrno>
#include <optional>
#include <vector>

#include "tags/id3v2_frames.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"

namespace lumo {

namespace {

bool asked(TagChange change) { return change != TagChange::keep; }

TagFault fileFault(const FileFault& fault) { return {TagFault::Kind::file, fault}; }

// The new ID3v2 tag for the update, built over the old tag's bytes (empty when the file
// has none): the record's fields, and the old tag's other frames carried along.
std::optional<std::string> newId3v2Tag(const std::string& oldTag, const TagUpdate& update) {
  std::vector<Id3v2Frame> carried;
  if (!oldTag.empty())
    if (const std::optional<Id3v2Tag> old = parseId3v2Frames(oldTag)) carried = framesToCarry(*old);
  return buildId3v2Tag(update.id3v2Record, carried);
}

// What the update does to the file, worked out from its bytes before any is written.
struct TagPlan {
  std::int64_t length = 0;  // the file's, before the edit
  FileEdit edit;
  bool inPlace = false;
  bool mustStayInPlace = false;  // several names, or the user's choice: never replaced
  TagFault id3v2Refusal;  // why the ID3v2 step cannot go ahead; the ID3v1 step still may

  bool changesFile() const {
    return edit.startLength != 0 || !edit.newStart.empty() || edit.endOffset != length || !edit.newEnd.empty();
  }
};

// Reads what the new file depends on; a failed read is the update's failure.
std::optional<TagPlan> planUpdate(const Mp3File& file, const TagUpdate& update, FileFault& fault) {
  struct stat status {};
  if (!fileStatus(file, status)) {
    fault = {FileAction::read, errno};
    return std::nullopt;
  }
  const std::int64_t length = status.st_size;
  TagPlan plan;
  plan.length = length;
  plan.edit.endOffset = length;

  std::int64_t oldExtent = 0;
  if (asked(update.id3v2)) {
    const TagBytes old = readId3v2Tag(file, length);
    if (old.failed()) {
      fault = old.fault;
      return std::nullopt;
    }
    if (old.found()) oldExtent = id3v2TagExtent(old.bytes);
    // Taking out more than the file holds would take the audio with it: an old tag that
    // claims to be longer than its file is damaged, and the user must decide, not we.
    if (oldExtent > length) {
      plan.id3v2Refusal = {TagFault::Kind::damagedTag, {}};
    } else if (update.id3v2 == TagChange::remove) {
      plan.edit.startLength = oldExtent;
    } else if (const std::optional<std::string> tag = newId3v2Tag(old.found() ? old.bytes : std::string(), update)) {
      plan.edit.startLength = oldExtent;
      plan.edit.newStart = *tag;
    } else {
      plan.id3v2Refusal = {TagFault::Kind::tagTooLarge, {}};
    }
  }

  if (asked(update.id3v1)) {
    const TagBytes old = readId3v1Block(file, length);
    if (old.failed()) {
      fault = old.fault;
      return std::nullopt;
    }
    // A block that lies inside the ID3v2 tag being replaced is part of that tag.
    const std::int64_t blockAt = length - std::int64_t(id3v1BlockLength);
    const bool present = old.found() && blockAt >= plan.edit.startLength;
    if (present) plan.edit.endOffset = blockAt;
    if (update.id3v1 == TagChange::write) plan.edit.newEnd = buildId3v1Block(update.id3v1Record, update.id3v1Genre);
  }

  const TagWriteOptions& writing = update.writing;
  plan.mustStayInPlace = writing.inPlace || status.st_nlink > 1;
  plan.inPlace = plan.mustStayInPlace || (changesOnlyTheEnd(plan.edit) && !writing.savedDirectory.empty());
  // In place, a new tag that fits in the old one's room (its padding included) takes
  // exactly that room, so that only the two ends of the file are rewritten.
  if (plan.inPlace && oldExtent > 0 && !plan.edit.newStart.empty())
    if (std::optional<std::string> fitted = fitId3v2Tag(plan.edit.newStart, oldExtent))
      plan.edit.newStart = std::move(*fitted);
  return plan;
}

void finishStep(StepOutcome& outcome, TagFault& stepFault, const TagFault& refusal, const TagFault& failure) {
  if (outcome == StepOutcome::notAsked) return;
  stepFault = refusal.kind != TagFault::Kind::none ? refusal : failure;
  outcome = stepFault.kind == TagFault::Kind::none ? StepOutcome::done : StepOutcome::failed;
}

TagUpdateOutcome runUpdate(Mp3File& file, const TagUpdate& update) {
  TagUpdateOutcome outcome;
  if (asked(update.id3v1)) outcome.id3v1 = StepOutcome::failed;
  if (asked(update.id3v2)) outcome.id3v2 = StepOutcome::failed;
  if (!asked(update.id3v1) && !asked(update.id3v2)) return outcome;
  TagFault failure;
  TagPlan plan;
  if (!file.isWritable()) {
    failure = fileFault({FileAction::open, EBADF});
  } else if (const RepairResult repair = repairMp3File(file, update.writing.savedDirectory);
             repair.outcome == RepairOutcome::failed) {
    failure = fileFault(repair.fault);
  } else {
    outcome.repaired = repair.outcome;
    FileFault fault;
    if (std::optional<TagPlan> planned = planUpdate(file, update, fault)) {
      plan = std::move(*planned);
      if (plan.changesFile()) fault = editMp3File(file, plan.edit, plan.inPlace, update.writing.savedDirectory);
      // An ID3v1 block goes in place only because that is cheap; where its old bytes
      // cannot be saved, a new file does as well.
      if (fault.action == FileAction::saveOldBytes && !plan.mustStayInPlace)
        fault = editMp3File(file, plan.edit, false, update.writing.savedDirectory);
    }
    if (fault.failed()) failure = fileFault(fault);
  }
  finishStep(outcome.id3v1, outcome.id3v1Fault, {}, failure);
  finishStep(outcome.id3v2, outcome.id3v2Fault, plan.id3v2Refusal, failure);
  return outcome;
}

}  // namespace

TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress) {
  const TagStep steps[] = {TagStep::id3v1, TagStep::id3v2};
  const auto isAsked = [&](TagStep step) { return asked(step == TagStep::id3v1 ? update.id3v1 : update.id3v2); };
  if (progress.starting)
    for (const TagStep step : steps)
      if (isAsked(step)) progress.starting(step);
  const TagUpdateOutcome outcome = runUpdate(file, update);
  if (progress.finished)
    for (const TagStep step : steps)
      if (isAsked(step)) progress.finished(step, step == TagStep::id3v1 ? outcome.id3v1 : outcome.id3v2);
  return outcome;
}

TagUpdateOutcome updateTags(const std::string& path, const TagUpdate& update, const TagUpdateProgress& progress) {
  int error = 0;
  Mp3File file = openMp3File(path, Mp3Access::readWrite, &error);
  TagUpdateOutcome outcome = updateTags(file, update, progress);
  if (!file.isOpen()) {
    const TagFault opening = fileFault({FileAction::open, error});
    if (outcome.id3v1 == StepOutcome::failed) outcome.id3v1Fault = opening;
    if (outcome.id3v2 == StepOutcome::failed) outcome.id3v2Fault = opening;
  }
  return outcome;
}

bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre) {
  TagUpdate update;
  update.id3v1 = TagChange::write;
  update.id3v1Record = record;
  update.id3v1Genre = genre;
  return updateTags(file, update).succeeded();
}

bool removeId3v1(Mp3File& file) {
  TagUpdate update;
  update.id3v1 = TagChange::remove;
  return updateTags(file, update).succeeded();
}

bool writeId3v2(Mp3File& file, const TagRecord& record) {
  TagUpdate update;
  update.id3v2 = TagChange::write;
  update.id3v2Record = record;
  return updateTags(file, update).succeeded();
}

bool removeId3v2(Mp3File& file) {
  TagUpdate update;
  update.id3v2 = TagChange::remove;
  return updateTags(file, update).succeeded();
}

RepairResult recoverTagFile(const std::string& path, const std::string& savedDirectory) {
  int error = 0;
  const Mp3File file = openMp3File(path, Mp3Access::readWrite, &error);
  if (!file.isOpen()) return {RepairOutcome::failed, {FileAction::open, error}};
  return repairMp3File(file, savedDirectory);
}

}  // namespace lumo
