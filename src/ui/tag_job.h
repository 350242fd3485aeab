// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

namespace lumo {

// Work over many files' tags (the repair to Unicode, the write of tags from names and its
// undo) on a thread of its own, so that the windows stay responsive however many files
// there are. The work tells what it does through `post`, whose functions run on the thread
// that made the job, in the order posted, and are dropped when the job is destroyed before
// they run; destroying the job stops the work after the file it is at (each file's write
// is whole or not at all), since `keepGoing` then says no.
class TagJob final : public QObject {
  Q_OBJECT

 public:
  using Post = std::function<void(std::function<void()>)>;
  using Work = std::function<void(const Post& post, const std::function<bool()>& keepGoing)>;

  explicit TagJob(Work work, QObject* parent = nullptr);
  ~TagJob() override;

  void start();
  // Asks the work to stop after the file it is at; what it posted so far still runs, and
  // finished follows.
  void stop() { stopping_ = true; }

 signals:
  // After the last function the work posted.
  void finished();

 private:
  Work work_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace lumo
