// SPDX-License-Identifier: GPL-3.0-or-later
// Reading both tags of 10 000 MP3 files, as the MP3 naming mode does on every preview,
// against a plain open/pread/close loop over the same files: the ratio is what the tag
// parsing and the extra reads cost over touching each file once.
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
#include "tags/mp3_tags.h"

namespace {

constexpr int fileCount = 10'000;

// 10 000 files, each an ID3v2.3 tag of the program's own making (Chinese texts in GBK under
// encoding 0, the texts that cost the most to read), three MPEG frames and an ID3v1 block,
// in a fresh directory removed at exit.
class SampleFiles {
 public:
  SampleFiles() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-tags-bench-XXXXXX";
    directory_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    const std::string audio = (std::string("\xFF\xFB\x18\xC4", 4) + std::string(140, '\0')) + std::string(288, '\0');
    const lumo::TagCoding legacyForm{{}, lumo::V2TextEncoding::Legacy};
    for (int i = 0; i < fileCount; ++i) {
      lumo::TagRecord record;
      record.title = "七里香 " + std::to_string(i);
      record.artist = "周杰伦";
      record.album = "七里香";
      record.track = std::to_string(i % 20 + 1);
      record.year = "2004";
      record.genre = "(13)Pop";
      record.comment = "好听的歌";
      const std::string path = directory_ + "/song" + std::to_string(i) + ".mp3";
      std::ofstream(path, std::ios::binary)
          << lumo::buildId3v2Tag(record, legacyForm)->bytes << audio << lumo::buildId3v1Block(record, 13).bytes;
      paths_.push_back(path);
    }
  }
  ~SampleFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::string directory_;
  std::vector<std::string> paths_;
};

const SampleFiles& sampleFiles() {
  static const SampleFiles files;
  return files;
}

void ReadBothTags(benchmark::State& state) {
  const std::vector<std::string>& paths = sampleFiles().paths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      lumo::Mp3Tags tags = lumo::readMp3Tags(path, {}, {});
      benchmark::DoNotOptimize(tags);
    }
  }
  state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(ReadBothTags)->Unit(benchmark::kMillisecond);

// The floor: open each file, read its first 4 KiB (the tag and more) in one call, close.
void OpenPreadClose(benchmark::State& state) {
  const std::vector<std::string>& paths = sampleFiles().paths();
  char buffer[4096];
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      benchmark::DoNotOptimize(::pread(descriptor, buffer, sizeof buffer, 0));
      ::close(descriptor);
    }
  }
  state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(OpenPreadClose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
