#pragma once

#include <QObject>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tags/tag_coding.h"
#include "tags/tag_update.h"

namespace lumo {

// Turns the code-page texts of the ID3v2 tags of many files into Unicode (repairTagsToUnicode)
// on a thread of its own, so that the window stays responsive however many files there are. Each outcome is reported on
// the thread that made the job, in the order of the paths; destroying the job stops it after the file it is at (whose
// rewrite is whole or not at all).
class TagRepairJob final : public QObject {
  Q_OBJECT

 public:
  TagRepairJob(std::vector<std::string> paths, TagCoding coding, TagWriteOptions writing, QObject* parent = nullptr);
  ~TagRepairJob() override;

  void start();
  std::size_t count() const { return paths_.size(); }

 signals:
  // `outcome` is the ID3v2 step's: done (converted), unchanged (nothing to convert) or failed.
  void fileDone(qsizetype index, lumo::StepOutcome outcome);
  void finished();

 private:
  void run();

  std::vector<std::string> paths_;
  TagCoding coding_;
  TagWriteOptions writing_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace lumo
