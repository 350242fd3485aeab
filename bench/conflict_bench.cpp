// SPDX-License-Identifier: GPL-3.0-or-later
// The conflict check of a preview over 100 000 rows of one folder, against the preview
// pass alone: what checking every shown name against the others and against the
// folder's files costs on top of computing them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/auto_order_hint.h"
#include "files/conflict_check.h"
#include "files/file_list.h"
#include "rules/preview.h"

namespace {

// Both benchmarks build a Preview, whose list names real files in a temporary folder, and run the
// same forced pass over it; the second also hands each pass's result to markConflicts, so the gap
// between their times is the price of the check. The files must exist on disk because the check
// looks at the folder as well as at the list. The first Preview creates the folder and later ones
// share it.
constexpr std::size_t fileCount = 100'000;

struct SampleFolder {
  SampleFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-bench-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so the path may be taken from pattern
    // only after this call.
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern + "/";
    for (std::size_t i = 0; i < fileCount; ++i) {
      // Starting at 100000 keeps each number six digits long, from IMG_100000.jpg to
      // IMG_199999.jpg.
      names.push_back("IMG_" + std::to_string(100000 + i) + ".jpg");
      const int fd = open((path + names.back()).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) std::abort();
      close(fd);
    }
  }
  ~SampleFolder() { std::filesystem::remove_all(path); }
  std::string path;
  std::vector<std::string> names;
};

struct Preview {
  Preview() {
    static SampleFolder folder;
    lumo::appendEntries(list, folder.names, folder.path);
    options.nameBase = "photo";
    options.nameDigits = 6;
  }
  lumo::FileList list;
  lumo::PreviewOptions preview{.automatic = true, .count = 10};
  lumo::GeneralOptions options;
};

void PreviewPass(benchmark::State& state) {
  Preview preview;
  for (auto _ : state) lumo::runPreview(preview.list, preview.preview, preview.options, {}, true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}
BENCHMARK(PreviewPass)->Unit(benchmark::kMillisecond);

void PreviewPassWithConflictCheck(benchmark::State& state, lumo::RenameOrder order) {
  Preview preview;
  for (auto _ : state) {
    const auto shown = lumo::runPreview(preview.list, preview.preview, preview.options, {}, true);
    if (lumo::markConflicts(preview.list, *shown, order) != 0) state.SkipWithError("a conflict in the sample");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}
BENCHMARK_CAPTURE(PreviewPassWithConflictCheck, list, lumo::RenameOrder::List)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewPassWithConflictCheck, automatic, lumo::RenameOrder::Auto)->Unit(benchmark::kMillisecond);

// Every name one further on, a chain of 100 000 (IMG_100000 to IMG_100001, …): in the list
// order each target but the last is still held when its turn comes. The window then also
// counts what the automatic order would resolve, for the hint of its status bar; the plain
// check is the least any implementation of the marks must do.
// As the window checks, with the folder's listing kept from one check to the next.
void ChainCheck(benchmark::State& state, bool hint) {
  Preview preview;
  preview.options.nameBase = "IMG_";
  preview.options.start = 100001;
  lumo::DirectoryListings listings;
  for (auto _ : state) {
    const auto shown = lumo::runPreview(preview.list, preview.preview, preview.options, {}, true);
    if (lumo::markConflicts(preview.list, *shown, lumo::RenameOrder::List, &listings) != fileCount - 1)
      state.SkipWithError("the sample is no chain");
    if (hint && lumo::conflictsTheAutoOrderResolves(preview.list, *shown, &listings) != fileCount - 1)
      state.SkipWithError("the automatic order resolves the chain");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}
BENCHMARK_CAPTURE(ChainCheck, marks, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChainCheck, marksAndHint, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
