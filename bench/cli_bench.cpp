// lumo-rename against the least a program doing the same work must do, each run as its own
// process and the two run in turn on the same warm files, so that the ratio printed is
// what lumo-rename costs over that floor:
//  - "tags --json DIR" over 10 000 tagged files, against open, fstat, two preads and close
//    of each file;
//  - "--rename" over 100 000 files in each text mode, against a loop of renameat2 within
//    the folder (the names going back and forth, so that each run starts from the same
//    folder);
//  - a "--json" dry run over 100 000 names against the plain dry run.
// The floors are modes of this program itself ("--floor-read DIR", "--floor-rename DIR
// FROM TO").
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"

extern char** environ;

namespace {

constexpr std::size_t tagFileCount = 10'000;
constexpr std::size_t renameFileCount = 100'000;

std::string freshDirectory(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  return std::string(::mkdtemp(pattern.data()));
}

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  DIR* folder = ::opendir(directory.c_str());
  while (const dirent* entry = ::readdir(folder))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  ::closedir(folder);
  return names;
}

// The floor of reading tags: what any reader of both tags must do to each file.
int floorRead(const std::string& directory) {
  std::size_t total = 0;
  char head[4096];
  char tail[128];
  const std::vector<std::string> names = namesIn(directory);
  for (const std::string& name : names) {
    const int descriptor = ::open((directory + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat status {};
    ::fstat(descriptor, &status);
    total += static_cast<std::size_t>(::pread(descriptor, head, sizeof head, 0));
    total += static_cast<std::size_t>(::pread(descriptor, tail, sizeof tail, status.st_size - 128));
    ::close(descriptor);
  }
  std::printf("%zu\n", total);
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

struct Folders {
  std::string state = freshDirectory("lumo-cli-bench-state");
  std::string tagged = freshDirectory("lumo-cli-bench-tags");
  std::string plain = freshDirectory("lumo-cli-bench-names");

  Folders() {
    const std::string audio(512, '\x55');
    for (std::size_t i = 0; i < tagFileCount; ++i) {
      lumo::TagRecord record;
      record.artist = "周杰伦 " + std::to_string(i % 97);
      record.title = "七里香 " + std::to_string(i);
      record.album = "Album " + std::to_string(i % 13);
      record.year = "2004";
      std::ofstream(tagged + "/song" + std::to_string(i) + ".mp3", std::ios::binary)
          << lumo::buildId3v2Tag(record)->bytes << audio << lumo::buildId3v1Block(record, 17).bytes;
    }
    for (std::size_t i = 0; i < renameFileCount; ++i)
      std::ofstream(plain + "/song" + std::to_string(100000 + i) + ".txt");
  }
  ~Folders() {
    std::error_code ignored;
    for (const std::string& directory : {state, tagged, plain}) std::filesystem::remove_all(directory, ignored);
  }
};

const Folders& folders() {
  static const Folders instance;
  return instance;
}

// Runs the two programs in turn, each iteration timing one run of each; reports their
// ratio and the time of the first.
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

void TagsJson(benchmark::State& state) {
  sideBySide(state, {LUMO_RENAME_PROGRAM, "tags", "--json", folders().tagged},
             {ownPath, "--floor-read", folders().tagged});
}
BENCHMARK(TagsJson)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  if (argc == 3 && std::strcmp(argv[1], "--floor-read") == 0) return floorRead(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "--floor-rename") == 0) return floorRename(argv[2], argv[3], argv[4]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
