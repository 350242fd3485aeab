// SPDX-License-Identifier: GPL-3.0-or-later
// Each naming mode over 1 000 000 names, as a rename pass over a large list computes them,
// and the case and replace modes over 100 000 names stored in GBK, which they read and
// write back through the code page. The replace mode with a regular expression runs over
// the same 100 000 names as the plain search beside it, for the same finds and for a few
// that only an expression can say.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rules/preview.h"
#include "text/code_page.h"

namespace {

using namespace lumo;

constexpr std::size_t nameCount = 1'000'000;
constexpr std::size_t gbkNameCount = 100'000;
constexpr std::size_t regexNameCount = 100'000;

// The empty entry yields names without an extension.
const std::vector<std::string> extensions = {".jpg", ".mp3", ".MP3", ".txt", ""};

// A mix of the names a music and photo collection holds: ASCII, Chinese, accented.
FileList sampleList(std::size_t count = nameCount) {
  const std::vector<std::string> stems = {"IMG_", "周杰伦 - 七里香 ", "01 My Song ", "Été à Paris ", "track"};
  std::vector<std::string> names;
  names.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    names.push_back(stems[i % stems.size()] + std::to_string(i) + extensions[(i / 5) % extensions.size()]);
  FileList list;
  appendEntries(list, names, "/music/");
  return list;
}

// Names unpacked from an old Windows archive: Chinese in GBK, some with Latin letters; or
// the same names in UTF-8, to show what reading and writing GBK adds.
FileList chineseSampleList(const char* codePage) {
  const std::vector<std::string> stems = {"旧歌曲一 Live ", "時間 ", "說明 - Track ", "學習", "周杰伦 - 七里香 "};
  std::vector<std::string> names;
  names.reserve(gbkNameCount);
  // Only the stem is encoded; the digits and extensions are ASCII, with the same bytes in GBK and
  // UTF-8. The result of encodeExactly is dereferenced at once, so a new stem must be
  // representable in every code page the benchmarks pass.
  for (std::size_t i = 0; i < gbkNameCount; ++i)
    names.push_back(*encodeExactly(stems[i % stems.size()], codePage) + std::to_string(i) +
                    extensions[(i / 5) % extensions.size()]);
  FileList list;
  appendEntries(list, names, "/music/");
  return list;
}

// The list is taken by value because each pass writes the new names into its entries. The count
// comes from the list, which keeps the rates right for both sample sizes.
void runMode(benchmark::State& state, const ModeOptions& options, FileList list) {
  const std::size_t count = list.count();
  for (auto _ : state) {
    computeNewNames(list, options, count, {});
    // Touching the last entry's new name keeps the compiler from treating the pass's results as
    // unused.
    benchmark::DoNotOptimize(list.entries.back().newName.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
  // This kind of counter multiplies the count by the iterations and divides by the time: 1 000 000
  // names over 10 iterations in 2 seconds give 5 000 000 names/s.
  state.counters["names/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

void runMode(benchmark::State& state, const ModeOptions& options) { runMode(state, options, sampleList()); }

ReplaceOptions replacing(bool caseSensitive, const char* find) {
  ReplaceOptions options;
  options.findText = std::string(find);
  options.replaceText = std::string("x");
  options.caseSensitive = caseSensitive;
  options.applyTo = ApplyTo::Both;
  return options;
}

// Texts are moved in: GCC 12 warns falsely (-Wrestrict) on assigning short literals.
void generalMode(benchmark::State& state) {
  GeneralOptions options;
  options.applyTo = ApplyTo::Both;
  options.nameBase = std::string("pic");
  options.nameDigits = 7;
  options.newExt = std::string("jpg");
  // The digit count is set both as text and as a number, and the two must agree; change them
  // together.
  options.extDigitsText = std::string("2");
  options.extDigits = 2;
  runMode(state, options);
}

void replaceMode(benchmark::State& state, bool caseSensitive, const char* find) {
  runMode(state, replacing(caseSensitive, find));
}

// The plain search and the expression of the same find, over the same names.
void plainReplace100k(benchmark::State& state, bool caseSensitive, const char* find) {
  runMode(state, replacing(caseSensitive, find), sampleList(regexNameCount));
}

void regexReplace100k(benchmark::State& state, bool caseSensitive, const char* find, const char* with) {
  ReplaceOptions options = replacing(caseSensitive, find);
  options.replaceText = std::string(with);
  options.regex = true;
  runMode(state, options, sampleList(regexNameCount));
}

void chineseReplaceMode(benchmark::State& state, const char* codePage, bool caseSensitive, const char* find) {
  runMode(state, replacing(caseSensitive, find), chineseSampleList(codePage));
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

void chineseCaseMode(benchmark::State& state, const char* codePage, CaseRule nameRule, CaseRule extRule) {
  runMode(state, CaseOptions{nameRule, extRule}, chineseSampleList(codePage));
}

}  // namespace

BENCHMARK(generalMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replaceMode, caseSensitive, true, "o")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replaceMode, caseBlind, false, "O")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replaceMode, caseBlindUnicode, false, "à")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainReplace100k, caseSensitive, true, "o")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regexReplace100k, caseSensitive, true, "o", "x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainReplace100k, caseBlind, false, "O")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regexReplace100k, caseBlind, false, "O", "x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainReplace100k, caseBlindUnicode, false, "à")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regexReplace100k, caseBlindUnicode, false, "à", "x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainReplace100k, chinese, true, "七里香")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regexReplace100k, chineseClass, true, "\\p{Han}+", "[$0]")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regexReplace100k, groups, false, "^(\\w+?)_?(\\d+)$", "$2-$1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regexReplace100k, noMatch, true, "zz+q", "x")->Unit(benchmark::kMillisecond);
BENCHMARK(insertMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(caseMode, allUpper, CaseRule::AllUpper, CaseRule::AllUpper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(caseMode, firstUpper, CaseRule::FirstUpper, CaseRule::AllLower)->Unit(benchmark::kMillisecond);

// The second argument is only turned into text for the benchmark's name, so the slash divides
// nothing. In GBK the second byte of a Chinese character can equal an ASCII letter, so a search
// for "a" must respect character boundaries; the real match is in "Track".
BENCHMARK_CAPTURE(chineseReplaceMode, gbk / caseSensitive, "GBK", true, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chineseReplaceMode, gbk / caseBlind, "GBK", false, "E")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chineseReplaceMode, gbk / chinese, "GBK", true, "歌曲")->Unit(benchmark::kMillisecond);
// The same search as gbk / caseBlind on the same names, matching the e of "Live"; only the
// encoding differs, so the pair isolates the cost of the code page.
BENCHMARK_CAPTURE(chineseReplaceMode, utf8 / caseBlind, "UTF-8", false, "E")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chineseReplaceMode, utf8 / chinese, "UTF-8", true, "歌曲")->Unit(benchmark::kMillisecond);
// Chinese characters have no case, so only the Latin letters in the stems and extensions can
// change.
BENCHMARK_CAPTURE(chineseCaseMode, gbk / allUpper, "GBK", CaseRule::AllUpper, CaseRule::AllUpper)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chineseCaseMode, gbk / firstUpper, "GBK", CaseRule::FirstUpper, CaseRule::AllLower)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chineseCaseMode, utf8 / allUpper, "UTF-8", CaseRule::AllUpper, CaseRule::AllUpper)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
