#include "tags/tag_update.h"

#include "tags/tag_file.h"

namespace lumo {

namespace {

StepOutcome runStep(TagStep step, const TagUpdateProgress& progress, const std::function<bool()>& work) {
  if (progress.starting) progress.starting(step);
  const StepOutcome outcome = work() ? StepOutcome::done : StepOutcome::failed;
  if (progress.finished) progress.finished(step, outcome);
  return outcome;
}

}  // namespace

TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress) {
  TagUpdateOutcome outcome;
  if (update.id3v1 != TagChange::keep)
    outcome.id3v1 = runStep(TagStep::id3v1, progress, [&] {
      return update.id3v1 == TagChange::write ? writeId3v1(file, update.id3v1Record, update.id3v1Genre)
                                              : removeId3v1(file);
    });
  if (update.id3v2 != TagChange::keep)
    outcome.id3v2 = runStep(TagStep::id3v2, progress, [&] {
      return update.id3v2 == TagChange::write ? writeId3v2(file, update.id3v2Record) : removeId3v2(file);
    });
  return outcome;
}

TagUpdateOutcome updateTags(const std::string& path, const TagUpdate& update, const TagUpdateProgress& progress) {
  Mp3File file = openMp3File(path, Mp3Access::readWrite);
  return updateTags(file, update, progress);
}

}  // namespace lumo
