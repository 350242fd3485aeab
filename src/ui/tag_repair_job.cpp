#include "ui/tag_repair_job.h"

#include <QMetaObject>

namespace lumo {

TagRepairJob::TagRepairJob(std::vector<std::string> paths, TagCoding coding, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), coding_(std::move(coding)) {}

TagRepairJob::~TagRepairJob() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void TagRepairJob::start() {
  thread_ = std::thread([this] { run(); });
}

void TagRepairJob::run() {
  TagUpdate update;
  update.id3v2 = TagChange::toUnicode;
  update.coding = coding_;
  for (std::size_t index = 0; index < paths_.size() && !stopping_; ++index) {
    const StepOutcome outcome = updateTags(paths_[index], update).id3v2;
    // Queued to this object's thread; dropped when the job is destroyed before it runs.
    QMetaObject::invokeMethod(
        this, [this, index, outcome] { emit fileDone(qsizetype(index), outcome); }, Qt::QueuedConnection);
  }
  QMetaObject::invokeMethod(
      this, [this] { emit finished(); }, Qt::QueuedConnection);
}

}  // namespace lumo
