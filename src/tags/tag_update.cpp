#include "tags/tag_update.h"

#include <optional>

#include "tags/tag_file.h"

namespace lumo {

namespace {

// What a step will write, worked out before any step runs; nothing when it cannot go ahead.
struct PlannedStep {
  bool possible = false;
  bool nothingToDo = false;
  std::string bytes;  // the new ID3v1 block or ID3v2 tag of a write
};

PlannedStep planId3v1Step(const Mp3File& file, const TagUpdate& update, TagLosses& losses) {
  if (update.id3v1 != TagChange::write) return {true, false, {}};
  std::optional<NewId3v1Block> block = planId3v1(file, update.id3v1Record, update.id3v1Genre, update.coding.legacy);
  if (!block) return {};
  losses.id3v1 = std::move(block->losses);
  return {true, false, std::move(block->bytes)};
}

PlannedStep planId3v2Step(const Mp3File& file, const TagUpdate& update, TagLosses& losses) {
  if (update.id3v2 == TagChange::write) {
    std::optional<NewId3v2Tag> tag = planId3v2(file, update.id3v2Record, update.coding);
    if (!tag) return {};
    losses.id3v2 = std::move(tag->losses);
    return {true, false, std::move(tag->bytes)};
  }
  if (update.id3v2 == TagChange::toUnicode) {
    UnicodePlan plan = planId3v2InUnicode(file, update.coding.legacy);
    if (plan.outcome == UnicodePlan::Outcome::impossible) return {};
    return {true, plan.outcome == UnicodePlan::Outcome::nothingToDo, std::move(plan.tag)};
  }
  return {true, false, {}};
}

StepOutcome runStep(TagStep step, const TagUpdateProgress& progress, const std::function<StepOutcome()>& work) {
  if (progress.starting) progress.starting(step);
  const StepOutcome outcome = work();
  if (progress.finished) progress.finished(step, outcome);
  return outcome;
}

StepOutcome doneOrFailed(bool done) { return done ? StepOutcome::done : StepOutcome::failed; }

}  // namespace

TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress) {
  TagUpdateOutcome outcome;
  TagLosses losses;
  const bool writable = file.isWritable();
  const PlannedStep v1 = writable ? planId3v1Step(file, update, losses) : PlannedStep{};
  const PlannedStep v2 = writable ? planId3v2Step(file, update, losses) : PlannedStep{};
  if (!losses.empty() && progress.confirmLosses && !progress.confirmLosses(losses)) {
    outcome.declined = true;
    return outcome;
  }
  outcome.losses = std::move(losses);

  if (update.id3v1 != TagChange::keep)
    outcome.id3v1 = runStep(TagStep::id3v1, progress, [&] {
      if (!v1.possible) return StepOutcome::failed;
      // ID3v1 texts have no encoding to repair.
      if (update.id3v1 == TagChange::toUnicode) return StepOutcome::unchanged;
      return doneOrFailed(update.id3v1 == TagChange::write ? writeId3v1Block(file, v1.bytes) : removeId3v1(file));
    });
  if (update.id3v2 != TagChange::keep)
    outcome.id3v2 = runStep(TagStep::id3v2, progress, [&] {
      if (!v2.possible) return StepOutcome::failed;
      if (v2.nothingToDo) return StepOutcome::unchanged;
      return doneOrFailed(update.id3v2 == TagChange::remove ? removeId3v2(file)
                                                            : replaceId3v2(file, v2.bytes, update.directorySync));
    });
  return outcome;
}

TagUpdateOutcome updateTags(const std::string& path, const TagUpdate& update, const TagUpdateProgress& progress) {
  Mp3File file = openMp3File(path, Mp3Access::readWrite);
  return updateTags(file, update, progress);
}

}  // namespace lumo
