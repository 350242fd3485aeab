// SPDX-License-Identifier: GPL-3.0-or-later
// The list filter thinning out a list of 100 000 rows: by extension (every other row
// goes) and by contained text.
#include <benchmark/benchmark.h>

#include "files/file_list.h"
#include "rules/list_filter.h"

namespace {

// Both benchmarks hand their filter to one shared loop, which refills the list before each pass
// and times the filter alone.
constexpr std::size_t entryCount = 100'000;

std::vector<std::string> sampleNames() {
  std::vector<std::string> names;
  names.reserve(entryCount);
  for (std::size_t i = 0; i < entryCount; ++i)
    names.push_back("Track " + std::to_string(100000 + i) + (i % 2 ? ".mp3" : ".jpg"));
  return names;
}

void runFilter(benchmark::State& state, const lumo::ListFilter& filter) {
  const std::vector<std::string> names = sampleNames();
  lumo::FileList list;
  std::size_t left = 0;
  for (auto _ : state) {
    // The filter empties rows out of the list, so each iteration needs a full one again; the
    // refill stays off the clock.
    state.PauseTiming();
    lumo::clearEntries(list);
    lumo::appendEntries(list, names, "/home/user/music/");
    state.ResumeTiming();
    lumo::applyListFilter(list, filter, "GBK");
    left = list.count();
  }
  benchmark::DoNotOptimize(left);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entryCount));
}

void FilterEveryOtherRowByExtension(benchmark::State& state) {
  runFilter(state, {lumo::FilterAction::RemoveMatching, lumo::FilterMatch::Extension, "mp3"});
}
BENCHMARK(FilterEveryOtherRowByExtension)->Unit(benchmark::kMillisecond);

void FilterByContainedText(benchmark::State& state) {
  // The text is lower case while the names begin with "Track", so a row matches only if case is
  // ignored: then 150000 to 159999, 10 000 rows.
  runFilter(state, {lumo::FilterAction::RemoveMatching, lumo::FilterMatch::ContainedText, "track 15"});
}
BENCHMARK(FilterByContainedText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
