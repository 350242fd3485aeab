// The rename pass over 100 000 files against a plain loop of renameat2 on the same
// files: what the pass's bookkeeping (safe-name checks, statuses, undo records, the
// progress, the redraw of the list, the command line's record) costs on top of the
// system calls themselves. Each iteration renames every file and the next one renames
// them back, so every iteration starts from the same directory.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "ui/file_list_model.h"
#include "ui/file_list_view.h"

namespace {

constexpr std::size_t fileCount = 100'000;

// A directory of fileCount empty files, removed at the end of the run.
class SampleDirectory {
 public:
  SampleDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern + "/";
    for (std::size_t i = 0; i < fileCount; ++i) {
      names_.push_back("IMG_" + std::to_string(100000 + i) + ".jpg");
      newNames_.push_back("photo_" + std::to_string(i) + ".jpg");
      const int fd = open((path_ + names_.back()).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) std::abort();
      close(fd);
    }
  }
  ~SampleDirectory() { std::filesystem::remove_all(path_); }

  const std::string& path() const { return path_; }
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<std::string>& newNames() const { return newNames_; }

 private:
  std::string path_;
  std::vector<std::string> names_;
  std::vector<std::string> newNames_;
};

SampleDirectory& sample() {
  static SampleDirectory directory;
  return directory;
}

void PlainRenameat2Loop(benchmark::State& state) {
  std::vector<std::string> from;
  std::vector<std::string> to;
  for (std::size_t i = 0; i < fileCount; ++i) {
    from.push_back(sample().path() + sample().names()[i]);
    to.push_back(sample().path() + sample().newNames()[i]);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < fileCount; ++i)
      if (renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE) != 0) std::abort();
    std::swap(from, to);
  }
  if (from[0].find("photo_") != std::string::npos)
    for (std::size_t i = 0; i < fileCount; ++i) renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), 0);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}
BENCHMARK(PlainRenameat2Loop)->Unit(benchmark::kMillisecond);

lumo::FileList sampleList() {
  lumo::FileList list;
  lumo::appendEntries(list, sample().names(), sample().path());
  for (std::size_t i = 0; i < fileCount; ++i) list.entries[i].newName = sample().newNames()[i];
  return list;
}

void checkAllRenamed(benchmark::State& state, const lumo::PassCounts& counts) {
  if (counts.succeeded != fileCount) state.SkipWithError("a rename failed");
}

// Times one pass per iteration, with what runs around it; between passes every entry is
// pointed back at the name it had, so that the next pass renames it back.
void timePasses(
    benchmark::State& state, lumo::FileList& list, const lumo::PassProgress& progress,
    const std::function<void()>& before = [] {}, const std::function<void()>& after = [] {}) {
  for (auto _ : state) {
    before();
    checkAllRenamed(state, lumo::renameAll(list, progress));
    after();
    state.PauseTiming();
    for (lumo::FileEntry& entry : list.entries) entry.newName = entry.undoName;
    state.ResumeTiming();
  }
  if (list.entries[0].oldName != sample().names()[0]) lumo::renameAll(list);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}

void RenamePass(benchmark::State& state) {
  lumo::FileList list = sampleList();
  timePasses(state, list, {});
}
BENCHMARK(RenamePass)->Unit(benchmark::kMillisecond);

// As the window runs it: the list's model and view attached and redrawn at each square.
void RenamePassWithListView(benchmark::State& state) {
  lumo::FileList list = sampleList();
  const lumo::AdvancedSettings settings;
  lumo::FileListModel model(list, settings);
  lumo::FileListView view;
  view.setModel(&model);
  view.resize(590, 152);
  lumo::PassProgress progress;
  progress.squaresChanged = [](std::size_t) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  timePasses(state, list, progress);
}
BENCHMARK(RenamePassWithListView)->Unit(benchmark::kMillisecond);

// As the command line runs it: the plan written and synced first, an outcome line per
// file, the outcomes synced at the end.
void RenamePassWithRecord(benchmark::State& state) {
  lumo::FileList list = sampleList();
  const std::string recordPath = sample().path() + ".record";
  std::optional<lumo::RenameRecordWriter> record;
  lumo::PassProgress progress;
  progress.entryDone = [&](std::size_t index, bool renamed) { record->recordOutcome(index, renamed); };
  timePasses(
      state, list, progress,
      [&] {
        auto begun = lumo::RenameRecordWriter::begin(recordPath, list);
        if (!begun) std::abort();
        record.reset();
        record.emplace(std::move(*begun));
      },
      [&] { record->finish(); });
  std::remove(recordPath.c_str());
}
BENCHMARK(RenamePassWithRecord)->Unit(benchmark::kMillisecond);

}  // namespace
