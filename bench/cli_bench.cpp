// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-rename against the least a program doing the same work must do, each run as its own
// process and the two run in turn on the same files, so that the ratio printed is what
// lumo-rename costs over that floor. Every run finds the state folder as a user's is once
// the program has been used: it holds the record of a rename pass and that of a tag write.
//  - "tags --json DIR" over 10 000 tagged songs of 4 MiB, against open, fstat, two preads
//    and close of each file, warm;
//  - the same with the page cache dropped before each run (as root only), against that loop
//    over 8 threads; and the loop alone over 1 to 32 threads, to see how many reads at once
//    the device serves well;
//  - the mp3 mode's dry run over the same songs, against the same floor, warm;
//  - "--rename" over 100 000 files in each text mode, against a loop of renameat2 within
//    the folder (the names going back and forth, so that each run starts from the same
//    folder);
//  - a "--json" dry run over 100 000 names against the plain dry run.
// The floors are modes of this program itself ("--floor-read DIR [THREADS]",
// "--floor-rename DIR FROM TO").
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"

namespace {

constexpr std::size_t tagFileCount = 10'000;
constexpr std::size_t renameFileCount = 100'000;
// A song's size. The sound a reader of tags never touches is a hole, so that 10 000 songs
// take 700 MB of the disk rather than 40 GB: the first 64 KiB (the tag and the sound after
// it, which a read of the head brings in with it) and the last 8 KiB are written.
constexpr off_t songBytes = 4 << 20;
constexpr std::size_t writtenHead = 64 << 10;
constexpr std::size_t writtenTail = 8 << 10;
// The threads of the floor that the cold read is held to.
constexpr int coldFloorThreads = 8;

std::string freshDirectory(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  return std::string(::mkdtemp(pattern.data()));
}

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  DIR* folder = ::opendir(directory.c_str());
  if (!folder) return names;
  while (const dirent* entry = ::readdir(folder))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  ::closedir(folder);
  return names;
}

// The floor of reading tags: what any reader of both tags must do to each file, by
// `threads` threads that each take the next file.
int floorRead(const std::string& directory, int threads) {
  const std::vector<std::string> names = namesIn(directory);
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> total{0};
  const auto work = [&] {
    char head[4096];
    char tail[128];
    std::size_t read = 0;
    for (std::size_t i; (i = next.fetch_add(1)) < names.size();) {
      const int descriptor = ::open((directory + "/" + names[i]).c_str(), O_RDONLY | O_CLOEXEC);
      if (descriptor < 0) continue;
      struct stat status {};
      ::fstat(descriptor, &status);
      read += static_cast<std::size_t>(::pread(descriptor, head, sizeof head, 0));
      read += static_cast<std::size_t>(::pread(descriptor, tail, sizeof tail, status.st_size - 128));
      ::close(descriptor);
    }
    total += read;
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  std::printf("%zu\n", total.load());
  return 0;
}

// The floor of a rename pass: every name holding FROM gets TO in its place, by renameat2
// within the open folder.
int floorRename(const std::string& directory, const std::string& from, const std::string& to) {
  const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (std::string name : namesIn(directory)) {
    const std::size_t at = name.find(from);
    if (at == std::string::npos) continue;
    const std::string target = name.substr(0, at) + to + name.substr(at + from.size());
    ::renameat2(folder, name.c_str(), folder, target.c_str(), RENAME_NOREPLACE);
  }
  ::close(folder);
  return 0;
}

std::string ownPath;

using lumo::bench::runProgram;

std::string songBytesOf(const lumo::TagRecord& record) {
  std::string head = lumo::buildId3v2Tag(record)->bytes;
  head.resize(writtenHead, '\x55');
  return head;
}

void writeSong(const std::string& path, const lumo::TagRecord& record) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const std::string head = songBytesOf(record);
  std::string tail(writtenTail - 128, '\x55');
  tail += lumo::buildId3v1Block(record, 17).bytes;
  if (descriptor < 0 || ::pwrite(descriptor, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()) ||
      ::pwrite(descriptor, tail.data(), tail.size(), songBytes - static_cast<off_t>(tail.size())) !=
          static_cast<ssize_t>(tail.size()))
    std::abort();
  ::close(descriptor);
}

lumo::TagRecord songTags(std::size_t i) {
  lumo::TagRecord record;
  record.artist = "周杰伦 " + std::to_string(i % 97);
  record.title = "七里香 " + std::to_string(i);
  record.album = "Album " + std::to_string(i % 13);
  record.year = "2004";
  return record;
}

// The state folder of a user who has renamed files and written tags: the program itself
// leaves the record of a pass and that of a tag write, of files in a folder of their own.
void useState(const std::string& state, const std::string& used) {
  std::ofstream(used + "/a.txt");
  writeSong(used + "/Artist - Title.mp3", songTags(0));
  writeSong(used + "/song.mp3", songTags(1));
  const std::vector<std::vector<std::string>> runs = {
      {LUMO_RENAME_PROGRAM, "--mode", "replace", "--find", "a", "--replace-with", "b", "--rename", used + "/a.txt"},
      {LUMO_RENAME_PROGRAM, "tags", "--from-name", "#1 - #2", "--apply", used + "/Artist - Title.mp3"},
      {LUMO_RENAME_PROGRAM, "tags", "--set-v2", "title=Used", used + "/song.mp3"}};
  for (const std::vector<std::string>& run : runs) {
    bool succeeded = false;
    runProgram(run, state, &succeeded);
    if (!succeeded) {
      std::fprintf(stderr, "making the used state folder failed: %s did not succeed\n", run[1].c_str());
      std::abort();
    }
  }
}

struct Folders {
  std::string state = freshDirectory("lumo-cli-bench-state");
  std::string used = freshDirectory("lumo-cli-bench-used");
  std::string tagged = freshDirectory("lumo-cli-bench-tags");
  std::string plain = freshDirectory("lumo-cli-bench-names");
  std::string empty = freshDirectory("lumo-cli-bench-empty");

  Folders() {
    useState(state, used);
    for (std::size_t i = 0; i < tagFileCount; ++i)
      writeSong(tagged + "/song" + std::to_string(i) + ".mp3", songTags(i));
    for (std::size_t i = 0; i < renameFileCount; ++i)
      std::ofstream(plain + "/song" + std::to_string(100000 + i) + ".txt");
  }
  ~Folders() {
    std::error_code ignored;
    for (const std::string& directory : {state, used, tagged, plain, empty})
      std::filesystem::remove_all(directory, ignored);
  }
};

const Folders& folders() {
  static const Folders instance;
  return instance;
}

// Writes the dirty pages out and drops the page cache, the dentries and the inodes; false
// when this process may not (only root may).
bool dropPageCache() {
  ::sync();
  const int control = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
  if (control < 0) return false;
  const bool dropped = ::write(control, "3", 1) == 1;
  ::close(control);
  return dropped;
}

// A program run on a cold folder: the page cache dropped, then the program's own files read
// again by a run over an empty folder, so that only the folder's reads are cold.
double runCold(const std::vector<std::string>& arguments, const std::vector<std::string>& warmUp) {
  if (!dropPageCache()) return -1;
  runProgram(warmUp, folders().state);
  return runProgram(arguments, folders().state);
}

// Runs the two programs in turn, each iteration timing one run of each; reports their
// ratio and the time of the floor.
void sideBySide(benchmark::State& state, const std::vector<std::string>& program, const std::vector<std::string>& floor,
                const std::vector<std::string>& programBack = {}, const std::vector<std::string>& floorBack = {}) {
  const Folders& dirs = folders();
  double programSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    const double p = runProgram(program, dirs.state);
    state.PauseTiming();
    if (!programBack.empty()) runProgram(programBack, dirs.state);
    floorSeconds += runProgram(floor, dirs.state);
    if (!floorBack.empty()) runProgram(floorBack, dirs.state);
    state.ResumeTiming();
    programSeconds += p;
  }
  state.counters["program/floor"] = programSeconds / floorSeconds;
  state.counters["floor_ms"] = 1000 * floorSeconds / static_cast<double>(state.iterations());
}

std::vector<std::string> floorReadOf(int threads) {
  return {ownPath, "--floor-read", folders().tagged, std::to_string(threads)};
}

void TagsJson(benchmark::State& state) {
  sideBySide(state, {LUMO_RENAME_PROGRAM, "tags", "--json", folders().tagged}, floorReadOf(1));
}
BENCHMARK(TagsJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first look at a folder. Each run drops the page cache, which slows every program of
// the machine for a moment: a few runs only. The time shown is the program's.
void TagsJsonCold(benchmark::State& state) {
  const std::vector<std::string> program{LUMO_RENAME_PROGRAM, "tags", "--json", folders().tagged};
  double programSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    const double p = runCold(program, {LUMO_RENAME_PROGRAM, "tags", "--json", folders().empty});
    const double f = runCold(floorReadOf(coldFloorThreads), {ownPath, "--floor-read", folders().empty, "1"});
    if (p < 0 || f < 0) {
      state.SkipWithError("dropping the page cache takes root");
      return;
    }
    state.SetIterationTime(p);
    programSeconds += p;
    floorSeconds += f;
  }
  state.counters["program/floor8"] = programSeconds / floorSeconds;
  state.counters["floor8_ms"] = 1000 * floorSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(TagsJsonCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The floor alone, cold, over as many threads as the argument says.
void FloorReadCold(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const double seconds = runCold(floorReadOf(threads), {ownPath, "--floor-read", folders().empty, "1"});
    if (seconds < 0) {
      state.SkipWithError("dropping the page cache takes root");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(FloorReadCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->RangeMultiplier(2)
    ->Range(1, 32);

// The mp3 mode's dry run reads the tags of every song, as "tags" does.
void Mp3DryRun(benchmark::State& state) {
  sideBySide(state, {LUMO_RENAME_PROGRAM, "--mode", "mp3", "--pattern", "#1 - #2", folders().tagged}, floorReadOf(1));
}
BENCHMARK(Mp3DryRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each text mode renames "song" names and the next run renames them back: the same names
// on disk before each run of the pass and of the floor.
std::vector<std::string> renameIn(std::vector<std::string> modeFlags) {
  std::vector<std::string> arguments{LUMO_RENAME_PROGRAM};
  arguments.insert(arguments.end(), modeFlags.begin(), modeFlags.end());
  arguments.insert(arguments.end(), {"--rename", folders().plain});
  return arguments;
}

void RenamePass(benchmark::State& state, std::vector<std::string> there, std::vector<std::string> back) {
  const std::string& dir = folders().plain;
  sideBySide(state, renameIn(std::move(there)), {ownPath, "--floor-rename", dir, "song", "tune"},
             renameIn(std::move(back)), {ownPath, "--floor-rename", dir, "tune", "song"});
}
BENCHMARK_CAPTURE(RenamePass, replace, {"--mode", "replace", "--find", "song", "--replace-with", "tune"},
                  {"--mode", "replace", "--find", "tune", "--replace-with", "song"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RenamePass, insert, {"--mode", "insert", "--name-text", "x", "--name-at", "1"},
                  {"--mode", "replace", "--find", "x", "--replace-with", ""})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RenamePass, case, {"--mode", "case", "--name-case", "upper", "--ext-case", "upper"},
                  {"--mode", "case", "--name-case", "lower", "--ext-case", "lower"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RenamePass, general, {"--mode", "general", "--base", "n", "--digits", "6"},
                  {"--mode", "general", "--base", "song", "--digits", "6", "--start", "100000"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void JsonDryRun(benchmark::State& state) {
  const std::string& dir = folders().plain;
  sideBySide(state,
             {LUMO_RENAME_PROGRAM, "--mode", "replace", "--find", "song", "--replace-with", "tune", "--json", dir},
             {LUMO_RENAME_PROGRAM, "--mode", "replace", "--find", "song", "--replace-with", "tune", dir});
}
BENCHMARK(JsonDryRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ownPath = std::filesystem::canonical("/proc/self/exe").string();
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--floor-read") == 0)
    return floorRead(argv[2], argc == 4 ? std::atoi(argv[3]) : 1);
  if (argc == 5 && std::strcmp(argv[1], "--floor-rename") == 0) return floorRename(argv[2], argv[3], argv[4]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
