#include "ui/tag_read_job.h"

#include <QMetaObject>
#include <chrono>

namespace lumo {

namespace {

// A batch goes to the window at least this often, so that its progress moves, and when it
// holds this many files, so that no batch keeps the window busy for long.
constexpr auto batchInterval = std::chrono::milliseconds(50);
constexpr std::size_t batchSize = 512;

}  // namespace

TagReadJob::TagReadJob(std::vector<TagRefresh> files, AdvancedSettings settings, QObject* parent)
    : QObject(parent), files_(std::move(files)), settings_(std::move(settings)) {}

TagReadJob::~TagReadJob() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void TagReadJob::start() {
  thread_ = std::thread([this] { run(); });
}

void TagReadJob::post(Batch batch, std::size_t done) {
  // Queued to this object's thread; dropped when the job is destroyed before it runs.
  QMetaObject::invokeMethod(
      this, [this, batch = std::move(batch), done] { emit batchRead(batch, done); }, Qt::QueuedConnection);
}

void TagReadJob::run() {
  Batch batch;
  std::size_t done = 0;
  auto lastPost = std::chrono::steady_clock::now();
  const bool whole = refreshNamingTags(
      files_, settings_, [&](std::size_t index, FileNamingTags tags) { batch.emplace_back(index, std::move(tags)); },
      [&] {
        const auto now = std::chrono::steady_clock::now();
        if (batch.size() >= batchSize || now - lastPost >= batchInterval) {
          post(std::move(batch), done);
          batch = {};
          lastPost = now;
        }
        ++done;
        return !stopping_;
      });
  if (!whole) return;
  post(std::move(batch), files_.size());
  QMetaObject::invokeMethod(
      this, [this] { emit finished(); }, Qt::QueuedConnection);
}

}  // namespace lumo
