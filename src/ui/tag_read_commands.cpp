// The tags page MP3标签 names files by: kept for each file while it does not change, so that
// editing the pattern reads nothing again. Before each preview on the page the kept tags
// are brought up to date: every listed MP3 file is looked at, and one whose stamp changed
// (or that was never read) is read. A short list is done at once; for a long one the
// window does what it can in a moment and a reader on a thread of its own does the rest,
// the names of what it read being shown as it goes and when it ends.
#include <chrono>
#include <functional>

#include "app/settings_options.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/tag_job.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

// How long a preview looks at files before it leaves the rest to the reader, and how many
// it looks at whatever the time: a short list is looked at whole, and a keystroke over a
// long one stays quick.
constexpr qint64 lookHereMs = 8;
constexpr std::size_t lookHereAtLeast = 64;
// A reading that takes longer than this shows how far it has got.
constexpr qint64 progressAfterMs = 300;
// While a long reading runs, the names it has read so far are shown this often.
constexpr qint64 previewEveryMs = 1000;
// What the reader has read goes to the window at least this often, so that its progress
// moves, and when it holds this many files, so that no batch keeps the window busy for long.
constexpr auto batchInterval = std::chrono::milliseconds(50);
constexpr std::size_t batchSize = 512;

using TagBatch = std::vector<std::pair<std::size_t, FileNamingTags>>;

// The reader's work: the files' tags brought up to date, handed on in batches with the
// number of files gone through so far.
void readInBatches(const std::vector<TagRefresh>& files, const TagNamingOptions& options,
                   const std::function<void(TagBatch, std::size_t)>& hand, const std::function<bool()>& keepGoing) {
  TagBatch batch;
  std::size_t done = 0;
  auto lastHanded = std::chrono::steady_clock::now();
  const bool whole = refreshNamingTags(
      files, options, [&](std::size_t index, FileNamingTags tags) { batch.emplace_back(index, std::move(tags)); },
      [&] {
        const auto now = std::chrono::steady_clock::now();
        if (batch.size() >= batchSize || now - lastHanded >= batchInterval) {
          hand(std::move(batch), done);
          batch = {};
          lastHanded = now;
        }
        ++done;
        return keepGoing();
      });
  if (whole) hand(std::move(batch), files.size());
}

}  // namespace

bool MainWindow::namesFromTags(const ModeOptions& options) {
  const auto* mp3 = std::get_if<Mp3NamingOptions>(&options);
  return mp3 && !mp3->pattern.empty();
}

bool MainWindow::refreshTags() {
  const TagNamingOptions naming = tagNamingOptionsOf(state_.settings.advanced);
  tagCache_.useOptions(naming);
  if (tagRead_) {
    tagReading_.again = true;  // a file may have changed after the reader looked at it
    return false;
  }
  std::vector<TagRefresh> files = tagRefreshesOf(state_.files, tagCache_, true);
  tagReading_ = {};
  tagReading_.started.start();
  bool changed = false;
  std::size_t looked = 0;
  refreshNamingTags(
      files, naming,
      [&](std::size_t index, FileNamingTags tags) { changed |= tagCache_.store(files[index].path, std::move(tags)); },
      [&] {
        if (looked >= lookHereAtLeast && tagReading_.started.elapsed() >= lookHereMs) return false;
        ++looked;
        return true;
      });
  if (looked == files.size()) return changed;
  files.erase(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(looked));
  tagReading_.previewed.start();
  tagReadFiles_ = std::move(files);
  tagRead_ = std::make_unique<TagJob>([this, naming](const TagJob::Post& post, const std::function<bool()>& keepGoing) {
    readInBatches(
        tagReadFiles_, naming,
        [&](TagBatch batch, std::size_t done) {
          post([this, batch = std::move(batch), done] { tagsRead(batch, done); });
        },
        keepGoing);
  });
  connect(tagRead_.get(), &TagJob::finished, this, &MainWindow::tagReadingFinished);
  tagRead_->start();
  return changed;
}

void MainWindow::stopReadingTags() {
  tagRead_.reset();
  tagReadFiles_.clear();
  tagReading_ = {};
}

void MainWindow::tagsRead(const std::vector<std::pair<std::size_t, FileNamingTags>>& batch, std::size_t done) {
  const std::vector<TagRefresh>& files = tagReadFiles_;
  for (const auto& [index, tags] : batch)
    if (tagCache_.store(files[index].path, tags)) tagReading_.changed = true;
  if (tagReading_.started.elapsed() < progressAfterMs) return;
  setProgressText(QStringLiteral("读取MP3标签：%1/%2").arg(done).arg(files.size()));
  const ModeOptions options = currentModeOptions();
  if (tagReading_.changed && tagReading_.previewed.elapsed() >= previewEveryMs && namesFromTags(options)) {
    previewAndCheck(false, options);
    tagReading_.previewed.start();
  }
}

void MainWindow::tagReadingFinished() {
  // The job is what raised this signal: it goes once the signal has returned.
  tagRead_.release()->deleteLater();
  tagReadFiles_.clear();
  const TagReading reading = tagReading_;
  tagReading_ = {};
  tagCache_.pruneTo(state_.files);
  setProgressText(conflictStatusText());
  const ModeOptions options = currentModeOptions();
  if (!namesFromTags(options)) return;
  // New tags give new names. The files are then looked at once more, which finds them as
  // they were read unless they changed meanwhile; so is a list that a preview asked about
  // while the reader ran.
  if (reading.changed)
    runPreview(false);
  else if (reading.again && refreshTags())
    previewAndCheck(false, options);
}

void MainWindow::refreshRowTags(const std::vector<std::size_t>& rows) {
  const TagNamingOptions naming = tagNamingOptionsOf(state_.settings.advanced);
  tagCache_.useOptions(naming);
  bool changed = false;
  for (const std::size_t row : rows) {
    if (row >= state_.files.count()) continue;
    const FileEntry& entry = state_.files.entries[row];
    const std::string path = entry.directory + entry.oldName;
    if (!tagCache_.find(path)) continue;  // never read: the next preview reads it
    changed |= tagCache_.store(path, readNamingTags(path, naming));
  }
  const ModeOptions options = currentModeOptions();
  if (changed && namesFromTags(options)) previewAndCheck(false, options);
}

void MainWindow::refreshAllTags() {
  stopReadingTags();
  const WaitCursor busy;
  refreshTagCache(tagCache_, state_.files, tagNamingOptionsOf(state_.settings.advanced));
}

}  // namespace lumo
