#pragma once

#include <QObject>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "app/app_settings.h"
#include "rules/mp3_tag_cache.h"

namespace lumo {

// Brings the naming tags of many files up to date (refreshNamingTags) on a thread of its
// own, so that the window stays responsive however many files there are. What it reads
// arrives in batches on the thread that made the job, in the order of the files, with how
// far it has got; destroying the job stops it after the file it is at.
class TagReadJob final : public QObject {
  Q_OBJECT

 public:
  using Batch = std::vector<std::pair<std::size_t, FileNamingTags>>;

  TagReadJob(std::vector<TagRefresh> files, AdvancedSettings settings, QObject* parent = nullptr);
  ~TagReadJob() override;

  void start();
  const std::vector<TagRefresh>& files() const { return files_; }

 signals:
  // Tags read anew, by index into files(), and the number of files gone through so far.
  void batchRead(const lumo::TagReadJob::Batch& batch, std::size_t done);
  void finished();

 private:
  void run();
  void post(Batch batch, std::size_t done);

  std::vector<TagRefresh> files_;
  AdvancedSettings settings_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace lumo
