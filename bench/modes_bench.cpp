// Each naming mode over 1 000 000 names, as a rename pass over a large list computes them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rules/preview.h"

namespace {

using namespace lumo;

constexpr std::size_t nameCount = 1'000'000;

// A mix of the names a music and photo collection holds: ASCII, Chinese, accented.
lumo::FileList sampleList() {
  const std::vector<std::string> stems = {"IMG_", "周杰伦 - 七里香 ", "01 My Song ", "Été à Paris ", "track"};
  const std::vector<std::string> extensions = {".jpg", ".mp3", ".MP3", ".txt", ""};
  std::vector<std::string> names;
  names.reserve(nameCount);
  for (std::size_t i = 0; i < nameCount; ++i)
    names.push_back(stems[i % stems.size()] + std::to_string(i) + extensions[(i / 5) % extensions.size()]);
  FileList list;
  appendEntries(list, names, "/music/");
  return list;
}

void runMode(benchmark::State& state, const ModeOptions& options) {
  FileList list = sampleList();
  for (auto _ : state) {
    computeNewNames(list, options, list.count(), {});
    benchmark::DoNotOptimize(list.entries.back().newName.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * nameCount));
  state.counters["names/s"] =
      benchmark::Counter(static_cast<double>(nameCount), benchmark::Counter::kIsIterationInvariantRate);
}

// Texts are moved in: GCC 12 warns falsely (-Wrestrict) on assigning short literals.
void generalMode(benchmark::State& state) {
  GeneralOptions options;
  options.applyTo = ApplyTo::Both;
  options.nameBase = std::string("pic");
  options.nameDigits = 7;
  options.newExt = std::string("jpg");
  options.extDigitsText = std::string("2");
  options.extDigits = 2;
  runMode(state, options);
}

void replaceMode(benchmark::State& state, bool caseSensitive, const char* find) {
  ReplaceOptions options;
  options.findText = std::string(find);
  options.replaceText = std::string("x");
  options.caseSensitive = caseSensitive;
  options.applyTo = ApplyTo::Both;
  runMode(state, options);
}

void insertMode(benchmark::State& state) {
  InsertOptions options;
  options.nameText = std::string("_v2");
  options.namePosition = 4;
  options.extText = std::string("bak");
  options.extPlace = InsertPlace::AtEnd;
  runMode(state, options);
}

void caseMode(benchmark::State& state, CaseRule nameRule, CaseRule extRule) {
  runMode(state, CaseOptions{nameRule, extRule});
}

}  // namespace

BENCHMARK(generalMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replaceMode, caseSensitive, true, "o")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replaceMode, caseBlind, false, "O")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replaceMode, caseBlindUnicode, false, "à")->Unit(benchmark::kMillisecond);
BENCHMARK(insertMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(caseMode, allUpper, CaseRule::AllUpper, CaseRule::AllUpper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(caseMode, firstUpper, CaseRule::FirstUpper, CaseRule::AllLower)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
