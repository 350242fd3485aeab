// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tag_repair_run.h"

#include "system/directories.h"
#include "tags/tag_repair.h"
#include "ui/tag_job.h"

namespace lumo {

// Carries out the repair on a TagJob and turns what the job posts back into counts and signals.
// start() gives the job copies of the paths and settings, each file's outcome comes back through
// repaired(), and ended() lets the job go and reports start_.
TagRepairRun::TagRepairRun(std::vector<File> files, TagCoding coding, TagWriteOptions writing, QObject* parent)
    : QObject(parent), files_(std::move(files)), coding_(std::move(coding)), writing_(std::move(writing)) {}

TagRepairRun::~TagRepairRun() = default;

void TagRepairRun::start() {
  if (job_) return;
  counts_ = {};
  start_ = {};
  std::vector<TagRepairFile> files;
  files.reserve(files_.size());
  for (const File& file : files_) files.push_back({file.path, file.codePage});
  // The job's list is in the order of files_, so an index posted with an outcome fits files() as
  // it is.
  job_ = std::make_unique<TagJob>([this, files = std::move(files), coding = coding_, writing = writing_](
                                      const TagJob::Post& post, const std::function<bool()>& keepGoing) {
    const RecordedBatchStart started = repairTagsToUnicode(
        files, coding, writing,
        [&](std::size_t index, const TagUpdateOutcome& updated) {
          post([this, index, outcome = updated.id3v2] { repaired(index, outcome); });
        },
        keepGoing);
    post([this, started] { start_ = started; });
  });
  connect(job_.get(), &TagJob::finished, this, &TagRepairRun::ended);
  job_->start();
}

void TagRepairRun::abort() {
  // This only asks for the stop: job_ stays set, and isRunning() true, until ended().
  if (job_) job_->stop();
}

void TagRepairRun::repaired(std::size_t index, StepOutcome outcome) {
  if (outcome == StepOutcome::done)
    ++counts_.converted;
  else if (outcome == StepOutcome::unchanged)
    ++counts_.unchanged;
  else
    ++counts_.failed;
  // Told after the count, so that a slot reading counts() finds this file in it.
  emit fileRepaired(index, outcome);
}

void TagRepairRun::ended() {
  // The job is what raised this signal: it goes once the signal has returned.
  job_.release()->deleteLater();
  // job_ is empty by now, so isRunning() is already false for the slots.
  emit finished(start_);
}

std::string_view repairStatusText(StepOutcome outcome) {
  // Kept in the list as the core's statuses are, and shown in the language of the windows
  // as they are (core_texts.h).
  if (outcome == StepOutcome::done) return QT_TRANSLATE_NOOP("lumo::CoreText", "已转为Unicode");
  if (outcome == StepOutcome::unchanged) return QT_TRANSLATE_NOOP("lumo::CoreText", "无需转换");
  return QT_TRANSLATE_NOOP("lumo::CoreText", "转换失败");
}

}  // namespace lumo
