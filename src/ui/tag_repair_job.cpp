/*
 * Runs repairTagsToUnicode on a worker thread and queues its results as signals to the thread the
 * job object lives in. The worker uses the job's own members, so the destructor waits for it
 * before they go.
 */
#include "ui/tag_repair_job.h"

#include <QMetaObject>

#include "tags/tag_repair.h"

namespace lumo {

TagRepairJob::TagRepairJob(std::vector<std::string> paths, TagCoding coding, TagWriteOptions writing, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), coding_(std::move(coding)), writing_(std::move(writing)) {}

TagRepairJob::~TagRepairJob() {
  // Set before the join, so that the worker's next keep-going check ends the loop early.
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void TagRepairJob::start() {
  // One start per job: assigning over a still joinable std::thread ends the program.
  thread_ = std::thread([this] { run(); });
}

void TagRepairJob::run() {
  repairTagsToUnicode(
      paths_, coding_, writing_,
      [this](std::size_t index, const TagUpdateOutcome& updated) {
        const StepOutcome outcome = updated.id3v2;
        // Queued to this object's thread; dropped when the job is destroyed before it runs.
        QMetaObject::invokeMethod(
            this, [this, index, outcome] { emit fileDone(qsizetype(index), outcome); }, Qt::QueuedConnection);
      },
      [this] { return !stopping_; });
  // Queued after the outcomes, so it arrives behind the last fileDone.
  QMetaObject::invokeMethod(
      this, [this] { emit finished(); }, Qt::QueuedConnection);
}

}  // namespace lumo
