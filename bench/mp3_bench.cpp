// SPDX-License-Identifier: GPL-3.0-or-later
// One preview pass of the MP3 naming mode over 10 000 tagged MP3 files, against the least
// any pass must do: open each file, read its first 10 and last 128 bytes, close it.
// "pass/plain" is the ratio of the two, measured side by side on the same warm files.
//
// Then a keystroke on page MP3标签 over 100 000 tagged files once their tags are kept: the
// files to look at brought up to date, the preview from the tag cache and its conflict
// check, which is what the window does before it takes the next key (the look at the
// files' stamps runs on a thread of its own); its parts; and that look itself, for
// comparison.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/conflict_check.h"
#include "files/file_list.h"
#include "rules/mp3_tag_cache.h"
#include "rules/preview.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"

namespace {

constexpr std::size_t fileCount = 10'000;
constexpr std::size_t keystrokeFileCount = 100'000;

// A directory of tagged files, made once and removed when the program ends.
struct Mp3Folder {
  std::string directory;
  std::vector<std::string> names;

  // Each file carries `audioBytes` of sound after its ID3v2 tag.
  explicit Mp3Folder(std::size_t count = fileCount, std::size_t audioBytes = 16 * 1024) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo-mp3-bench-XXXXXX").string();
    directory = std::string(mkdtemp(pattern.data())) + "/";
    const std::string audio(audioBytes, '\x55');  // the frames of a few seconds of sound
    for (std::size_t i = 0; i < count; ++i) {
      lumo::TagRecord record;
      record.artist = "Artist " + std::to_string(i % 97);
      record.title = "Title " + std::to_string(i);
      record.album = "Album " + std::to_string(i % 13);
      record.year = "2004";
      names.push_back("track" + std::to_string(100000 + i) + ".mp3");
      std::ofstream(directory + names.back(), std::ios::binary)
          << lumo::buildId3v2Tag(record)->bytes << audio << lumo::buildId3v1Block(record, 17).bytes;
    }
  }
  ~Mp3Folder() { std::filesystem::remove_all(directory); }
};

const Mp3Folder& folder() {
  static const Mp3Folder instance;
  return instance;
}

std::size_t readTagBytesPlainly(const Mp3Folder& files) {
  std::size_t total = 0;
  char head[10];
  char tail[128];
  for (const std::string& name : files.names) {
    const int descriptor = ::open((files.directory + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) continue;
    const off_t length = ::lseek(descriptor, 0, SEEK_END);
    total += static_cast<std::size_t>(::pread(descriptor, head, sizeof head, 0));
    total += static_cast<std::size_t>(::pread(descriptor, tail, sizeof tail, length - 128));
    ::close(descriptor);
  }
  return total;
}

double secondsOf(auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Mp3PreviewPass(benchmark::State& state) {
  const Mp3Folder& files = folder();
  lumo::FileList list;
  lumo::appendEntries(list, files.names, files.directory);
  const lumo::PreviewOptions preview{.automatic = true, .count = 10};
  const lumo::ModeOptions options = lumo::Mp3NamingOptions{.pattern = "#1 - #2 (#3, #5)"};
  double passSeconds = 0;
  double plainSeconds = 0;
  for (auto _ : state) {
    passSeconds += secondsOf([&] { lumo::runPreview(list, preview, options, {}, false); });
    state.PauseTiming();
    plainSeconds += secondsOf([&] { benchmark::DoNotOptimize(readTagBytesPlainly(files)); });
    state.ResumeTiming();
  }
  if (list.entries.back().newName.empty()) state.SkipWithError("the pass named nothing");
  state.counters["pass/plain"] = passSeconds / plainSeconds;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}
BENCHMARK(Mp3PreviewPass)->Unit(benchmark::kMillisecond);

void PlainTagBytesLoop(benchmark::State& state) {
  const Mp3Folder& files = folder();
  for (auto _ : state) benchmark::DoNotOptimize(readTagBytesPlainly(files));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
}
BENCHMARK(PlainTagBytesLoop)->Unit(benchmark::kMillisecond);

// The keystroke's folder: little sound in each file, so that 100 000 of them stay small.
const Mp3Folder& largeFolder() {
  static const Mp3Folder instance(keystrokeFileCount, 512);
  return instance;
}

struct KeptTags {
  lumo::FileList list;
  lumo::PreviewOptions preview{.automatic = true, .count = 10};
  lumo::NamingOptions naming;
  lumo::Mp3TagCache cache;
  lumo::DirectoryListings listings;
  std::vector<lumo::TagRefresh> files;  // the window's files to look at, kept between keystrokes

  KeptTags() {
    const Mp3Folder& files = largeFolder();
    lumo::appendEntries(list, files.names, files.directory);
    // The first pass.
    lumo::refreshTagCache(cache, list, naming.tags);
  }

  // What the window does on a keystroke before it takes the next key: it brings its files to
  // look at up to date (the look at their stamps is the reader's, on a thread of its own,
  // since every file's tags are kept), previews from the kept tags and checks the new names.
  void keystroke(const lumo::ModeOptions& pattern) {
    if (lumo::updateTagRefreshes(files, list, cache)) std::abort();
    const auto shown = lumo::runPreview(list, preview, pattern, naming, false, &cache);
    lumo::markConflicts(list, *shown, lumo::RenameOrder::List, &listings);
  }
};

// Two patterns in turn, as typing changes it: every new name changes at each keystroke.
const lumo::ModeOptions keystrokePatterns[] = {lumo::Mp3NamingOptions{.pattern = "#1 - #2"},
                                               lumo::Mp3NamingOptions{.pattern = "#1 - #2 (#3)"}};

void Mp3KeystrokeFromKeptTags(benchmark::State& state) {
  KeptTags kept;
  std::size_t turn = 0;
  for (auto _ : state) kept.keystroke(keystrokePatterns[turn++ % 2]);
  if (kept.list.entries.back().newName.empty()) state.SkipWithError("the keystroke named nothing");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keystrokeFileCount));
}
BENCHMARK(Mp3KeystrokeFromKeptTags)->Unit(benchmark::kMillisecond);

// The keystroke's parts: the files to look at, the names from the kept tags, and the
// conflict check.
void Mp3KeystrokeFilesToLookAt(benchmark::State& state) {
  KeptTags kept;
  for (auto _ : state) benchmark::DoNotOptimize(lumo::updateTagRefreshes(kept.files, kept.list, kept.cache));
}
BENCHMARK(Mp3KeystrokeFilesToLookAt)->Unit(benchmark::kMillisecond);

void Mp3KeystrokeNamesOnly(benchmark::State& state) {
  KeptTags kept;
  std::size_t turn = 0;
  for (auto _ : state)
    lumo::runPreview(kept.list, kept.preview, keystrokePatterns[turn++ % 2], kept.naming, false, &kept.cache);
}
BENCHMARK(Mp3KeystrokeNamesOnly)->Unit(benchmark::kMillisecond);

void Mp3KeystrokeConflictsOnly(benchmark::State& state) {
  KeptTags kept;
  lumo::runPreview(kept.list, kept.preview, lumo::Mp3NamingOptions{.pattern = "#1 - #2"}, kept.naming, false,
                   &kept.cache);
  for (auto _ : state) lumo::markConflicts(kept.list, kept.list.count(), lumo::RenameOrder::List, &kept.listings);
}
BENCHMARK(Mp3KeystrokeConflictsOnly)->Unit(benchmark::kMillisecond);

// The background look: every file's stamp against the one its kept tags were read from.
void Mp3KeptTagsStampCheck(benchmark::State& state) {
  KeptTags kept;
  for (auto _ : state) {
    const std::vector<lumo::TagRefresh> files = lumo::tagRefreshesOf(kept.list, kept.cache, true);
    std::size_t read = 0;
    lumo::refreshNamingTags(files, kept.naming.tags, [&](std::size_t, lumo::FileNamingTags) { ++read; });
    if (read != 0) state.SkipWithError("a file was read again");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keystrokeFileCount));
}
BENCHMARK(Mp3KeptTagsStampCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
