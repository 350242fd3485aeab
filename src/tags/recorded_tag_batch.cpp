// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/recorded_tag_batch.h"

#include <cerrno>
#include <set>

#include "tags/tag_batch.h"

namespace lumo {

RecordedBatchStart updateRecordedBatch(const std::vector<std::string>& paths, const TagWriteOptions& writing,
                                       const RecordedStep& step,
                                       const std::function<void(std::size_t index, const TagUpdateOutcome&)>& fileDone,
                                       const std::function<bool()>& keepGoing) {
  if (writing.savedDirectory.empty()) return {RecordedBatchStart::Status::noRecord, ENOENT};
  TagBatch batch(writing, [&](std::size_t index, const TagUpdateOutcome& outcome) {
    if (fileDone) fileDone(index, outcome);
  });
  std::set<std::string> seen;
  for (std::size_t index = 0; index < paths.size(); ++index) {
    if (keepGoing && !keepGoing()) break;
    // A file that fails before its update is handed over is told in its turn, as any other.
    const auto failed = [&](const TagFault& fault) { batch.tell(index, step.failed(index, fault)); };
    if (!seen.insert(paths[index]).second) {
      batch.tell(index, {});
      continue;
    }
    if (step.skipped && step.skipped(index)) {
      failed({});
      continue;
    }
    int error = 0;
    RepairResult repaired;
    Mp3File file = batch.open(paths[index], &repaired, &error);
    if (!file.isOpen()) {
      failed({TagFault::Kind::file, {FileAction::open, error}});
      continue;
    }
    // What the file holds once an edit of it cut short is settled is what the update is
    // planned from; nothing is written over a file that could not be.
    if (repaired.outcome == RepairOutcome::failed) {
      failed({TagFault::Kind::file, repaired.fault});
      continue;
    }
    RecordedPlan plan = step.plan(index, file, writing);
    if (const TagFault* fault = std::get_if<TagFault>(&plan)) {
      failed(*fault);
      continue;
    }
    if (OwnTagChange* own = std::get_if<OwnTagChange>(&plan)) {
      batch.edit(index, std::move(file), std::move(own->edit));
      continue;
    }
    batch.update(index, std::move(file), std::get<TagUpdate>(plan));
  }
  batch.finish();
  return {};
}

}  // namespace lumo
