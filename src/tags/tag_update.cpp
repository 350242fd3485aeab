#include "tags/tag_update.h"

#include <sys/stat.h>
#include <cerrno>
#include <optional>

#include "tags/id3/id3v2_frames.h"
#include "tags/id3/id3v2_unicode.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/tag_file.h"

namespace lumo {

namespace {

bool asked(TagChange change) { return change != TagChange::keep; }

TagFault fileFault(const FileFault& fault) { return {TagFault::Kind::file, fault}; }

// The new ID3v2 tag of a write, built over the old tag's bytes (empty when the file has
// none): the record's fields, each keeping its old frame where its text did not change,
// and the old tag's other frames carried along.
std::optional<NewId3v2Tag> newId3v2Tag(const std::string& oldTag, const TagUpdate& update) {
  std::optional<Id3v2Tag> old;
  if (!oldTag.empty()) old = parseId3v2Frames(oldTag);
  return buildId3v2Tag(update.id3v2Record, update.coding, old ? &*old : nullptr);
}

// What the update does to the file, worked out from its bytes before any is written.
struct TagPlan {
  struct stat status {};    // the file's, before the edit
  std::int64_t length = 0;  // the file's, before the edit
  FileEdit edit;
  TagFault id3v2Refusal;        // why the ID3v2 step cannot go ahead; the ID3v1 step still may
  bool id3v2Unchanged = false;  // a repair to Unicode that finds nothing to repair
  TagLosses losses;             // what the new tags hold with "?"

  bool changesFile() const {
    return edit.startLength != 0 || !edit.newStart.empty() || edit.endOffset != length || !edit.newEnd.empty();
  }
};

// The ID3v2 half of the plan: the file's first bytes to replace and what replaces them.
void planId3v2(const TagBytes& old, const TagUpdate& update, TagPlan& plan, std::int64_t& oldExtent) {
  if (old.found()) oldExtent = id3v2TagExtent(old.bytes);
  // Taking out more than the file holds would take the audio with it: an old tag that
  // claims to be longer than its file is damaged, and the user must decide, not we.
  if (oldExtent > plan.length) {
    plan.id3v2Refusal = {TagFault::Kind::damagedTag, {}};
    return;
  }
  switch (update.id3v2) {
    case TagChange::keep: return;
    case TagChange::remove: plan.edit.startLength = oldExtent; return;
    case TagChange::toUnicode:
      if (std::optional<std::string> tag =
              old.found() ? id3v2TagInUnicode(old.bytes, update.coding.legacy) : std::nullopt) {
        plan.edit.startLength = oldExtent;
        plan.edit.newStart = std::move(*tag);
      } else {
        plan.id3v2Unchanged = true;
      }
      return;
    case TagChange::write:
      if (std::optional<NewId3v2Tag> tag = newId3v2Tag(old.found() ? old.bytes : std::string(), update)) {
        plan.edit.startLength = oldExtent;
        plan.edit.newStart = std::move(tag->bytes);
        plan.losses.id3v2 = std::move(tag->losses);
      } else {
        plan.id3v2Refusal = {TagFault::Kind::tagTooLarge, {}};
      }
      return;
  }
}

// Reads what the new file depends on; a failed read is the update's failure.
std::optional<TagPlan> planUpdate(const Mp3File& file, const TagUpdate& update, FileFault& fault) {
  struct stat status {};
  if (!fileStatus(file, status)) {
    fault = {FileAction::read, errno};
    return std::nullopt;
  }
  const std::int64_t length = status.st_size;
  TagPlan plan;
  plan.status = status;
  plan.length = length;
  plan.edit.endOffset = length;

  std::int64_t oldExtent = 0;
  if (asked(update.id3v2)) {
    const TagBytes old = readId3v2Tag(file, length);
    if (old.failed()) {
      fault = old.fault;
      return std::nullopt;
    }
    planId3v2(old, update, plan, oldExtent);
  }

  // ID3v1 texts have no encoding to repair: a repair to Unicode leaves the block alone.
  if (update.id3v1 == TagChange::write || update.id3v1 == TagChange::remove) {
    const TagBytes old = readId3v1Block(file, length);
    if (old.failed()) {
      fault = old.fault;
      return std::nullopt;
    }
    // A block that lies inside the ID3v2 tag being replaced is part of that tag.
    const std::int64_t blockAt = length - std::int64_t(id3v1BlockLength);
    const bool present = old.found() && blockAt >= plan.edit.startLength;
    if (present) plan.edit.endOffset = blockAt;
    if (update.id3v1 == TagChange::write) {
      NewId3v1Block block = buildId3v1Block(update.id3v1Record, update.id3v1Genre, update.coding.legacy,
                                            present ? std::string_view(old.bytes) : std::string_view());
      plan.edit.newEnd = std::move(block.bytes);
      plan.losses.id3v1 = std::move(block.losses);
    }
  }

  // In place, a new tag that fits in the old one's room (its padding included) takes
  // exactly that room, so that only the two ends of the file are rewritten. A repair to
  // Unicode already keeps the old room where its frames fit.
  if (editGoesInPlace(plan.edit, status, update.writing) && oldExtent > 0 && update.id3v2 == TagChange::write &&
      !plan.edit.newStart.empty())
    if (std::optional<std::string> fitted = fitId3v2Tag(plan.edit.newStart, oldExtent))
      plan.edit.newStart = std::move(*fitted);
  return plan;
}

// Settles an earlier edit of the file cut short, then plans the update; nothing, and
// `failure` set, when either fails.
std::optional<TagPlan> prepareUpdate(const Mp3File& file, const TagUpdate& update, RepairOutcome& repaired,
                                     TagFault& failure) {
  if (!file.isWritable()) {
    failure = fileFault({FileAction::open, EBADF});
    return std::nullopt;
  }
  const RepairResult repair = repairMp3File(file, update.writing.savedDirectory);
  if (repair.outcome == RepairOutcome::failed) {
    failure = fileFault(repair.fault);
    return std::nullopt;
  }
  repaired = repair.outcome;
  FileFault fault;
  std::optional<TagPlan> plan = planUpdate(file, update, fault);
  if (!plan) failure = fileFault(fault);
  return plan;
}

FileFault writePlan(Mp3File& file, const TagPlan& plan, const TagWriteOptions& writing) {
  if (!plan.changesFile()) return {};
  return writeTagEdit(file, plan.edit, plan.status, writing);
}

StepOutcome finishStep(TagChange change, TagFault& stepFault, const TagFault& refusal, const TagFault& failure,
                       bool unchanged) {
  if (!asked(change)) return StepOutcome::notAsked;
  stepFault = refusal.kind != TagFault::Kind::none ? refusal : failure;
  if (stepFault.kind != TagFault::Kind::none) return StepOutcome::failed;
  return unchanged ? StepOutcome::unchanged : StepOutcome::done;
}

}  // namespace

bool editMustStayInPlace(const struct stat& status, const TagWriteOptions& writing) {
  return writing.inPlace || status.st_nlink > 1;
}

bool editGoesInPlace(const FileEdit& edit, const struct stat& status, const TagWriteOptions& writing) {
  return editMustStayInPlace(status, writing) || (changesOnlyTheEnd(edit) && !writing.savedDirectory.empty());
}

FileFault writeTagEdit(Mp3File& file, const FileEdit& edit, const struct stat& status, const TagWriteOptions& writing) {
  FileFault fault =
      editMp3File(file, edit, editGoesInPlace(edit, status, writing), writing.savedDirectory, writing.directoryUpkeep);
  // An ID3v1 block goes in place only because that is cheap; where its old bytes cannot
  // be saved, a new file does as well.
  if (fault.action == FileAction::saveOldBytes && !editMustStayInPlace(status, writing))
    fault = editMp3File(file, edit, false, writing.savedDirectory, writing.directoryUpkeep);
  return fault;
}

TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress) {
  TagUpdateOutcome outcome;
  if (!asked(update.id3v1) && !asked(update.id3v2)) return outcome;
  TagFault failure;
  std::optional<TagPlan> plan = prepareUpdate(file, update, outcome.repaired, failure);
  if (plan && !plan->losses.empty() && progress.confirmLosses && !progress.confirmLosses(plan->losses)) {
    outcome.declined = true;
    return outcome;
  }

  const TagStep steps[] = {TagStep::id3v1, TagStep::id3v2};
  const auto isAsked = [&](TagStep step) { return asked(step == TagStep::id3v1 ? update.id3v1 : update.id3v2); };
  if (progress.starting)
    for (const TagStep step : steps)
      if (isAsked(step)) progress.starting(step);
  if (plan && plan->changesFile() && progress.beforeWrite && !progress.beforeWrite(file, plan->status, plan->edit)) {
    failure = fileFault({FileAction::saveOldBytes, errno});
    plan.reset();
  }
  if (plan) {
    if (const FileFault fault = writePlan(file, *plan, update.writing); fault.failed())
      failure = fileFault(fault);
    else
      outcome.losses = std::move(plan->losses);
  }
  const TagFault id3v2Refusal = plan ? plan->id3v2Refusal : TagFault{};
  outcome.id3v1 = finishStep(update.id3v1, outcome.id3v1Fault, {}, failure, update.id3v1 == TagChange::toUnicode);
  outcome.id3v2 = finishStep(update.id3v2, outcome.id3v2Fault, id3v2Refusal, failure, plan && plan->id3v2Unchanged);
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

bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre, const TagCoding& coding) {
  TagUpdate update;
  update.id3v1 = TagChange::write;
  update.id3v1Record = record;
  update.id3v1Genre = genre;
  update.coding = coding;
  return updateTags(file, update).succeeded();
}

bool removeId3v1(Mp3File& file) {
  TagUpdate update;
  update.id3v1 = TagChange::remove;
  return updateTags(file, update).succeeded();
}

bool writeId3v2(Mp3File& file, const TagRecord& record, const TagCoding& coding) {
  TagUpdate update;
  update.id3v2 = TagChange::write;
  update.id3v2Record = record;
  update.coding = coding;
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
