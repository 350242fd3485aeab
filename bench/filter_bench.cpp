// The filter window thinning out a list of 100 000 rows, with the main window's model
// and view attached: by extension (every other row goes) and by contained text.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>

#include "app/shared_state.h"
#include "ui/dialogs.h"
#include "ui/filter_window.h"
#include "ui/main_window.h"

namespace {

constexpr std::size_t entryCount = 100'000;

std::vector<std::string> sampleNames() {
  std::vector<std::string> names;
  names.reserve(entryCount);
  for (std::size_t i = 0; i < entryCount; ++i)
    names.push_back("Track " + std::to_string(100000 + i) + (i % 2 ? ".mp3" : ".jpg"));
  return names;
}

// A main window whose settings live in a directory of their own, removed afterwards.
struct Bench {
  Bench() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo-bench-XXXXXX").string();
    directory = mkdtemp(pattern.data());
    window = std::make_unique<lumo::MainWindow>(state, dialogs, directory + "/",
                                                lumo::RecordPlace{directory + "/last-rename.record"});
  }
  ~Bench() {
    window.reset();
    std::filesystem::remove_all(directory);
  }
  std::string directory;
  lumo::SharedState state;
  lumo::QtDialogs dialogs;
  std::unique_ptr<lumo::MainWindow> window;
};

void runFilter(benchmark::State& state, bool byExtension, const QString& pattern) {
  Bench bench;
  const std::vector<std::string> names = sampleNames();
  std::size_t left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lumo::clearEntries(bench.state.files);
    lumo::appendEntries(bench.state.files, names, "/home/user/music/");
    lumo::FilterWindow filter(*bench.window);
    if (byExtension) {
      filter.findChild<QComboBox*>(QStringLiteral("扩展名组合框"))->setEditText(pattern);
    } else {
      filter.findChild<QRadioButton*>(QStringLiteral("包含内容单选框"))->click();
      filter.findChild<QLineEdit*>(QStringLiteral("包含内容编辑框"))->setText(pattern);
    }
    state.ResumeTiming();
    filter.applyFilter();
    left = bench.state.files.count();
  }
  benchmark::DoNotOptimize(left);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entryCount));
}

void FilterEveryOtherRowByExtension(benchmark::State& state) { runFilter(state, true, QStringLiteral("mp3")); }
BENCHMARK(FilterEveryOtherRowByExtension)->Unit(benchmark::kMillisecond);

void FilterByContainedText(benchmark::State& state) { runFilter(state, false, QStringLiteral("track 15")); }
BENCHMARK(FilterByContainedText)->Unit(benchmark::kMillisecond);

}  // namespace
