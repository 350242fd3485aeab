// SPDX-License-Identifier: GPL-3.0-or-later
// The rename pass over 100 000 files of one folder against a plain loop of renameat2 on
// the same files: what the pass costs on top of the system calls themselves, with all it
// does (the plan with its read of the folder, the record written and synced before the
// first rename, the outcomes, the statuses, undo records and progress). Each iteration
// renames every file and the next renames them back, so every iteration starts from the
// same folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "files/rename_pass.h"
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
    root_ = pattern + "/";
    path_ = root_ + "files/";
    if (mkdir(path_.c_str(), 0755) != 0) std::abort();
    for (std::size_t i = 0; i < fileCount; ++i) {
      names_.push_back("IMG_" + std::to_string(100000 + i) + ".jpg");
      newNames_.push_back("photo_" + std::to_string(i) + ".jpg");
      const int fd = open((path_ + names_.back()).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) std::abort();
      close(fd);
    }
  }
  ~SampleDirectory() { std::filesystem::remove_all(root_); }

  const std::string& path() const { return path_; }
  // The record lives beside the folder, not in it.
  std::string recordPath() const { return root_ + "last-rename.record"; }
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<std::string>& newNames() const { return newNames_; }

 private:
  std::string root_;
  std::string path_;
  std::vector<std::string> names_;
  std::vector<std::string> newNames_;
};

// A fresh folder for each benchmark: renaming 100 000 files back and forth leaves a
// folder's blocks in a state that would slow down whichever benchmark came later.
SampleDirectory* current = nullptr;
SampleDirectory& sample() { return *current; }

struct FreshSample {
  FreshSample() { current = &directory; }
  ~FreshSample() { current = nullptr; }
  SampleDirectory directory;
};

// Renames every file by full paths, as the simplest program would.
void PlainRenameat2Loop(benchmark::State& state) {
  const FreshSample fresh;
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

// Renames every file by names within the open folder, as the pass does.
void PlainRenameat2LoopInTheFolder(benchmark::State& state) {
  const FreshSample fresh;
  const int fd = open(sample().path().c_str(), O_PATH | O_DIRECTORY);
  const std::vector<std::string>* from = &sample().names();
  const std::vector<std::string>* to = &sample().newNames();
  for (auto _ : state) {
    for (std::size_t i = 0; i < fileCount; ++i)
      if (renameat2(fd, (*from)[i].c_str(), fd, (*to)[i].c_str(), RENAME_NOREPLACE) != 0) std::abort();
    std::swap(from, to);
  }
  if (from == &sample().newNames())
    for (std::size_t i = 0; i < fileCount; ++i) renameat2(fd, (*from)[i].c_str(), fd, (*to)[i].c_str(), 0);
  close(fd);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}
BENCHMARK(PlainRenameat2LoopInTheFolder)->Unit(benchmark::kMillisecond);

lumo::FileList sampleList() {
  lumo::FileList list;
  lumo::appendEntries(list, sample().names(), sample().path());
  for (std::size_t i = 0; i < fileCount; ++i) list.entries[i].newName = sample().newNames()[i];
  return list;
}

// Times one pass per iteration; between passes every entry is pointed back at the name
// it had, so that the next pass renames it back.
void timePasses(benchmark::State& state, lumo::FileList& list, lumo::RenameOrder order,
                const lumo::PassProgress& progress) {
  for (auto _ : state) {
    const lumo::PassResult pass = lumo::renameAll(list, order, sample().recordPath(), progress);
    if (pass.counts.succeeded != fileCount) state.SkipWithError("a rename failed");
    state.PauseTiming();
    for (lumo::FileEntry& entry : list.entries) entry.newName = entry.undoName;
    state.ResumeTiming();
  }
  if (list.entries[0].oldName != sample().names()[0]) lumo::renameAll(list, order, sample().recordPath());
  std::remove(sample().recordPath().c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}

// As the command line runs it.
void RenamePass(benchmark::State& state) {
  const FreshSample fresh;
  lumo::FileList list = sampleList();
  timePasses(state, list, lumo::RenameOrder::List, {});
}
BENCHMARK(RenamePass)->Unit(benchmark::kMillisecond);

// The same in auto order: the order of the moves is planned from the folder's names.
void RenamePassInAutoOrder(benchmark::State& state) {
  const FreshSample fresh;
  lumo::FileList list = sampleList();
  timePasses(state, list, lumo::RenameOrder::Auto, {});
}
BENCHMARK(RenamePassInAutoOrder)->Unit(benchmark::kMillisecond);

// As the window runs it: the list's model and view attached and redrawn at each square.
void RenamePassWithListView(benchmark::State& state) {
  const FreshSample fresh;
  lumo::FileList list = sampleList();
  const lumo::AdvancedSettings settings;
  lumo::FileListModel model(list, settings);
  lumo::FileListView view;
  view.setModel(&model);
  view.resize(590, 152);
  lumo::PassProgress progress;
  progress.squaresChanged = [](std::size_t) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  timePasses(state, list, lumo::RenameOrder::List, progress);
}
BENCHMARK(RenamePassWithListView)->Unit(benchmark::kMillisecond);

}  // namespace
