// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the tags of 10 000 FLAC files, as page MP3标签 does for a lossless album library,
// against TagLib's own loop over the same files (FileRef, no audio properties, the property
// map): the ratio is what the program's own stream, its ID3 look at the file's two ends and
// its record cost over the library alone.
//
// Each file is a song as a ripper leaves it: STREAMINFO, a Vorbis comment of Chinese texts,
// an 8 KiB cover picture, padding, and 4 MiB of audio (a hole, so that the files take little
// disk: no reader looks at the audio).
#include <benchmark/benchmark.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tags/audio_tags.h"

namespace {

constexpr int fileCount = 10'000;
constexpr std::int64_t audioLength = 4 << 20;

std::string bigEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

std::string littleEndian32(std::uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

std::string block(int type, const std::string& body, bool last) {
  return char((last ? 0x80 : 0) | type) + bigEndian(std::uint32_t(body.size()), 3) + body;
}

std::string flacHead(int index) {
  // 44.1 kHz, stereo, 16 bits, 4 minutes of samples.
  std::string streamInfo = bigEndian(4096, 2) + bigEndian(4096, 2) + bigEndian(0, 3) + bigEndian(0, 3);
  const std::uint64_t packed =
      (std::uint64_t(44100) << 44) | (std::uint64_t(1) << 41) | (std::uint64_t(15) << 36) | std::uint64_t(44100 * 240);
  for (int i = 7; i >= 0; --i) streamInfo += char((packed >> (8 * i)) & 0xFF);
  streamInfo += std::string(16, '\x5A');  // the MD5 of the audio
  const std::vector<std::string> fields{"ARTIST=周杰伦",   "TITLE=七里香 " + std::to_string(index),
                                        "ALBUM=七里香",    "TRACKNUMBER=" + std::to_string(index % 12 + 1),
                                        "DATE=2004",       "GENRE=Pop",
                                        "COMMENT=好听的歌"};
  const std::string vendor = "reference libFLAC 1.4.2 20221022";
  std::string comment = littleEndian32(std::uint32_t(vendor.size())) + vendor + littleEndian32(fields.size());
  for (const std::string& field : fields) comment += littleEndian32(std::uint32_t(field.size())) + field;
  const std::string mime = "image/jpeg";
  const std::string picture = bigEndian(3, 4) + bigEndian(std::uint32_t(mime.size()), 4) + mime + bigEndian(0, 4) +
                              bigEndian(500, 4) + bigEndian(500, 4) + bigEndian(24, 4) + bigEndian(0, 4) +
                              bigEndian(8192, 4) + std::string(8192, '\x33');
  return "fLaC" + block(0, streamInfo, false) + block(4, comment, false) + block(6, picture, false) +
         block(1, std::string(4096, '\0'), true);
}

class SampleFiles {
 public:
  SampleFiles() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-flac-bench-XXXXXX";
    directory_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    for (int i = 0; i < fileCount; ++i) {
      const std::string path = directory_ + "/" + std::to_string(i % 12 + 1) + " 七里香 " + std::to_string(i) + ".flac";
      const std::string head = flacHead(i);
      std::ofstream(path, std::ios::binary) << head << "\xFF\xF8";  // the first frame's sync code
      std::filesystem::resize_file(path, head.size() + audioLength);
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

// What page MP3标签 and `lumo-rename tags` do for each file.
void ReadAudioTags(benchmark::State& state) {
  const std::vector<std::string>& paths = sampleFiles().paths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      lumo::AudioTags tags = lumo::readAudioTags(path, {}, {});
      if (!tags.own || tags.own->artist.empty()) state.SkipWithError("no tag read");
      benchmark::DoNotOptimize(tags);
    }
  }
  state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(ReadAudioTags)->Unit(benchmark::kMillisecond);

// TagLib's own loop: a FileRef by path, without audio properties, and its property map.
void TagLibFileRef(benchmark::State& state) {
  const std::vector<std::string>& paths = sampleFiles().paths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      TagLib::FileRef file(path.c_str(), false);
      TagLib::PropertyMap properties = file.file()->properties();
      if (properties["ARTIST"].isEmpty()) state.SkipWithError("no tag read");
      benchmark::DoNotOptimize(properties);
    }
  }
  state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(TagLibFileRef)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
