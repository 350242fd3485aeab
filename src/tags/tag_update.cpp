// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/tag_update.h"

#include <sys/stat.h>
#include <cerrno>
#include <optional>

#include "tags/id3/id3v2_frames.h"
#include "tags/id3/id3v2_unicode.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/tag_batch.h"
#include "tags/tag_file.h"

namespace lumo {

namespace {

bool asked(TagChange change) { return change != TagChange::keep; }

// The padding of a tag that grows its file: the next edits that add a little fit in it.
constexpr std::int64_t grownTagPadding = 2048;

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

  // A new tag that fits in the old one's room (its padding included) takes exactly that
  // room, so that only the two ends of the file are rewritten, in place. One that does not
  // grows the file, and takes padding along for the next edit to fit. A repair to Unicode
  // keeps the old room by itself where its frames fit.
  if (update.id3v2 == TagChange::write && !plan.edit.newStart.empty()) {
    std::optional<std::string> fitted;
    if (oldExtent > 0) fitted = fitId3v2Tag(plan.edit.newStart, oldExtent);
    if (!fitted)
      fitted =
          fitId3v2Tag(plan.edit.newStart, std::int64_t(plan.edit.newStart.size() - id3v2Padding) + grownTagPadding);
    if (fitted) plan.edit.newStart = std::move(*fitted);
  }
  return plan;
}

StepOutcome finishStep(TagChange change, TagFault& stepFault, const TagFault& refusal, const TagFault& failure,
                       bool unchanged) {
  if (!asked(change)) return StepOutcome::notAsked;
  stepFault = refusal.kind != TagFault::Kind::none ? refusal : failure;
  if (stepFault.kind != TagFault::Kind::none) return StepOutcome::failed;
  return unchanged ? StepOutcome::unchanged : StepOutcome::done;
}

}  // namespace

bool mustStayInPlace(const struct stat& status, const TagWriteOptions& writing) {
  return writing.inPlace || status.st_nlink > 1;
}

void tellStarting(const TagUpdate& update, const TagUpdateProgress& progress) {
  if (progress.starting)
    for (const TagStep step : {TagStep::id3v1, TagStep::id3v2})
      if (asked(step == TagStep::id3v1 ? update.id3v1 : update.id3v2)) progress.starting(step);
}

TagUpdatePlan failedTagUpdate(const TagUpdate& update, const FileFault& fault, const TagUpdateProgress& progress) {
  TagUpdatePlan planned;
  planned.failure = fileFault(fault);
  tellStarting(update, progress);
  return planned;
}

TagUpdatePlan planTagUpdate(const Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress) {
  TagUpdatePlan planned;
  if (!asked(update.id3v1) && !asked(update.id3v2)) return planned;
  if (!file.isWritable()) return failedTagUpdate(update, {FileAction::open, EBADF}, progress);
  FileFault fault;
  std::optional<TagPlan> plan = planUpdate(file, update, fault);
  if (!plan) return failedTagUpdate(update, fault, progress);
  if (!plan->losses.empty() && progress.confirmLosses && !progress.confirmLosses(plan->losses)) {
    planned.declined = true;
    return planned;
  }
  planned.status = plan->status;
  if (plan->changesFile()) planned.edit = regionsOf(plan->edit, plan->length);
  planned.id3v2Refusal = plan->id3v2Refusal;
  planned.id3v2Unchanged = plan->id3v2Unchanged;
  planned.losses = std::move(plan->losses);
  tellStarting(update, progress);
  return planned;
}

TagUpdateOutcome tagUpdateOutcome(const TagUpdate& update, const TagUpdatePlan& plan, const FileFault& written) {
  TagUpdateOutcome outcome;
  outcome.repaired = plan.repaired;
  if (plan.declined) {
    outcome.declined = true;
    return outcome;
  }
  const TagFault failure = plan.failure.kind != TagFault::Kind::none ? plan.failure
                           : written.failed()                        ? fileFault(written)
                                                                     : TagFault{};
  const bool wrote = failure.kind == TagFault::Kind::none;
  if (wrote) outcome.losses = plan.losses;
  const TagFault refusal = plan.failure.kind != TagFault::Kind::none ? TagFault{} : plan.id3v2Refusal;
  outcome.id3v1 = finishStep(update.id3v1, outcome.id3v1Fault, {}, failure, update.id3v1 == TagChange::toUnicode);
  outcome.id3v2 = finishStep(update.id3v2, outcome.id3v2Fault, refusal, failure, plan.id3v2Unchanged);
  return outcome;
}

void tellFinished(const TagUpdate& update, const TagUpdateOutcome& outcome, const TagUpdateProgress& progress) {
  if (!progress.finished || outcome.declined) return;
  for (const TagStep step : {TagStep::id3v1, TagStep::id3v2})
    if (asked(step == TagStep::id3v1 ? update.id3v1 : update.id3v2))
      progress.finished(step, step == TagStep::id3v1 ? outcome.id3v1 : outcome.id3v2);
}

TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress) {
  TagUpdateOutcome outcome;
  TagBatch batch(update.writing, [&](std::size_t, const TagUpdateOutcome& done) { outcome = done; });
  batch.update(0, std::move(file), update, progress, [&](Mp3File written) { file = std::move(written); });
  batch.finish();
  return outcome;
}

TagUpdateOutcome updateTags(const std::string& path, const TagUpdate& update, const TagUpdateProgress& progress) {
  TagUpdateOutcome outcome;
  TagBatch batch(update.writing, [&](std::size_t, const TagUpdateOutcome& done) { outcome = done; });
  batch.update(0, path, update, progress);
  batch.finish();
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

}  // namespace lumo
