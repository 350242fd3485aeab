// SPDX-License-Identifier: GPL-3.0-or-later
// Tags from file names: the plan of the window's table over 100 000 names (it runs again at
// every key typed into the pattern), and the write of 1 000 files with its journal, then
// the undo.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rules/tags_from_name.h"
#include "system/journal_repair.h"
#include "tags/tags_from_name_write.h"

namespace {

// Both benchmarks turn generated names into tag plans with one fixed pattern. The first times
// planNameTags alone; the second makes its plans before the timed loop, then times
// writeTagsFromNames and undoTagWrite as a pair. The two calls share one record path, so the undo
// has to follow its write.
std::vector<std::string> names(int count) {
  std::vector<std::string> out;
  out.reserve(std::size_t(count));
  // The last number keeps names distinct, as files in one folder need: 1234 gives "34 周杰伦 - 青花瓷
  // 1234.mp3".
  for (int i = 0; i < count; ++i)
    out.push_back(std::to_string(i % 100) + " 周杰伦 - 青花瓷 " + std::to_string(i) + ".mp3");
  return out;
}

lumo::NameTagOptions options(lumo::NameTagTarget target) {
  lumo::NameTagOptions options;
  options.pattern = lumo::parseNamePattern("#4 #1 - #2").pattern;
  options.target = target;
  return options;
}

void planTable(benchmark::State& state) {
  const std::vector<std::string> list = names(100'000);
  // The pattern is parsed here, outside the timed loop. The cast takes the benchmark's argument as
  // the enum's value.
  const lumo::NameTagOptions planned = options(lumo::NameTagTarget(state.range(0)));
  for (auto _ : state)
    for (const std::string& name : list) benchmark::DoNotOptimize(lumo::planNameTags(name, planned));
  state.SetItemsProcessed(state.iterations() * std::int64_t(list.size()));
}
// 0: ID3v2 alone; 2: both, whose ID3v1 slots count bytes in the code page.
BENCHMARK(planTable)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void writeAndUndo(benchmark::State& state) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-from-name-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  const std::string directory = pattern + "/";
  std::filesystem::create_directory(directory + "state");
  const lumo::NameTagOptions planned = options(lumo::NameTagTarget::both);
  const lumo::TagWriteOptions writing{false, directory + "state/"};
  std::vector<lumo::NameTagFile> files;
  for (const std::string& name : names(1'000)) {
    std::ofstream(directory + name, std::ios::binary) << std::string(64 * 1024, '\x55');
    files.push_back(lumo::nameTagFileOf(directory + name, lumo::planNameTags(name, planned)));
  }
  for (auto _ : state) {
    lumo::writeTagsFromNames(files, planned, writing, {});
    lumo::undoLastBatch(writing.savedDirectory, {}, {});
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(files.size()));
  std::filesystem::remove_all(directory);
}
BENCHMARK(writeAndUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
