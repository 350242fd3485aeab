// Writing both tags of 100 MP3 files of 1 MiB in one update each: through a new file renamed
// over the old (the default), and in place after the old bytes are saved (files with more
// than one name, or the choice of 高级设置). The floor is the least any write that never
// leaves a half-written file must do: read the file, write a copy, sync it, rename it over
// the old one and sync the directory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/tag_update.h"

namespace {

constexpr int fileCount = 100;
constexpr std::size_t audioBytes = 1 << 20;

std::string freshDirectory(const char* name) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/" + name + "-XXXXXX";
  return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

lumo::TagRecord songRecord(int i) {
  lumo::TagRecord record;
  record.title = "七里香 " + std::to_string(i);
  record.artist = "周杰伦";
  record.album = "七里香";
  record.track = std::to_string(i % 20 + 1);
  record.comment = "好听的歌";
  return record;
}

// 100 files, each an ID3v2.3 tag with room to spare, 1 MiB of audio and an ID3v1 block.
class SampleFiles {
 public:
  SampleFiles() : directory_(freshDirectory("lumo-tag-write-bench")), saved_(freshDirectory("lumo-saved-bytes")) {
    const std::string audio = std::string("\xFF\xFB\x18\xC4", 4) + std::string(audioBytes - 4, '\x55');
    for (int i = 0; i < fileCount; ++i) {
      const std::string path = directory_ + "song" + std::to_string(i) + ".mp3";
      std::ofstream(path, std::ios::binary)
          << lumo::buildId3v2Tag(songRecord(i))->bytes << audio << lumo::buildId3v1Block(songRecord(i), 13).bytes;
      paths_.push_back(path);
    }
  }
  ~SampleFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    std::filesystem::remove_all(saved_, ignored);
  }
  const std::vector<std::string>& paths() const { return paths_; }
  const std::string& savedDirectory() const { return saved_; }

 private:
  std::string directory_;
  std::string saved_;
  std::vector<std::string> paths_;
};

const SampleFiles& sampleFiles() {
  static const SampleFiles files;
  return files;
}

void updateAll(benchmark::State& state, bool inPlace) {
  const SampleFiles& files = sampleFiles();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (std::size_t i = 0; i < files.paths().size(); ++i) {
      lumo::TagUpdate update;
      update.id3v1 = update.id3v2 = lumo::TagChange::write;
      update.id3v1Record = update.id3v2Record = songRecord(round * fileCount + int(i));
      update.writing = {inPlace, files.savedDirectory()};
      if (!lumo::updateTags(files.paths()[i], update).succeeded()) state.SkipWithError("an update failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * fileCount);
}

void UpdateReplaced(benchmark::State& state) { updateAll(state, false); }
BENCHMARK(UpdateReplaced)->Unit(benchmark::kMillisecond);

void UpdateInPlace(benchmark::State& state) { updateAll(state, true); }
BENCHMARK(UpdateInPlace)->Unit(benchmark::kMillisecond);

// The floor: the whole file read and written to a copy, synced, renamed over, the directory synced.
void CopySyncRename(benchmark::State& state) {
  const SampleFiles& files = sampleFiles();
  for (auto _ : state) {
    std::string bytes;
    for (const std::string& path : files.paths()) {
      const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      bytes.resize(std::size_t(::lseek(in, 0, SEEK_END)));
      benchmark::DoNotOptimize(::pread(in, bytes.data(), bytes.size(), 0));
      ::close(in);
      const std::string copy = path + ".copy";
      const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      benchmark::DoNotOptimize(::write(out, bytes.data(), bytes.size()));
      ::fsync(out);
      ::close(out);
      ::rename(copy.c_str(), path.c_str());
      const int directory = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
      ::fsync(directory);
      ::close(directory);
    }
  }
  state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(CopySyncRename)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
