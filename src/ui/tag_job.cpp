// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tag_job.h"

#include <QMetaObject>

namespace lumo {

TagJob::TagJob(Work work, QObject* parent) : QObject(parent), work_(std::move(work)) {}

TagJob::~TagJob() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void TagJob::start() {
  thread_ = std::thread([this] {
    // Queued to this object's thread; dropped when the job is destroyed before they run.
    const Post post = [this](std::function<void()> function) {
      QMetaObject::invokeMethod(this, std::move(function), Qt::QueuedConnection);
    };
    work_(post, [this] { return !stopping_; });
    QMetaObject::invokeMethod(
        this, [this] { emit finished(); }, Qt::QueuedConnection);
  });
}

}  // namespace lumo
