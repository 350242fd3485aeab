// SPDX-License-Identifier: GPL-3.0-or-later
// `lumo-rename tags --to-unicode` (repairTagsToUnicode) over 10 000 files whose ID3v2 texts
// are GBK under encoding 0, against the least a safe rewrite of each file must do: read it,
// write a copy beside it, fsync the copy and rename it over the file. "repair/bare" is the ratio of the
// two. The fsyncs make both loops as slow as the disk is busy, so they take turns on blocks
// of files, each block's legacy tags written anew (not timed) before its repair: both see
// the same disk, and the repair always has work.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/paths.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/mp3_tags.h"
#include "tags/tag_repair.h"

namespace {

constexpr int fileCount = 10'000;

class LegacyFiles {
 public:
  LegacyFiles() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-repair-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    directory_ = pattern + "/";
    lumo::TagRecord record;
    record.title = "七里香";
    record.artist = "周杰伦";
    record.album = "七里香";
    record.year = "2004";
    record.genre = "(13)Pop";
    record.comment = "好听的歌";
    const lumo::TagCoding legacy{{}, lumo::V2TextEncoding::Legacy};
    // A few seconds of sound: the part of each file both loops copy.
    const std::string audio(64 * 1024, '\x55');
    contents_ = lumo::buildId3v2Tag(record, legacy)->bytes + audio + lumo::buildId3v1Block(record, 13).bytes;
    for (int i = 0; i < fileCount; ++i) paths_.push_back(directory_ + "song" + std::to_string(i) + ".mp3");
    writeAll();
  }
  ~LegacyFiles() { std::filesystem::remove_all(directory_); }

  void writeAll() const { write(paths_.data(), paths_.data() + paths_.size()); }
  void write(const std::string* first, const std::string* last) const {
    for (const std::string* path = first; path != last; ++path)
      std::ofstream(*path, std::ios::binary | std::ios::trunc) << contents_;
  }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::string directory_;
  std::string contents_;
  std::vector<std::string> paths_;
};

LegacyFiles& files() {
  static LegacyFiles instance;
  return instance;
}

constexpr std::size_t blockSize = 250;

// The floor: each file read whole, written beside itself, flushed, renamed over itself.
void bareSafeRewrite(const std::string* first, const std::string* last) {
  std::string buffer;
  for (const std::string* file = first; file != last; ++file) {
    const std::string& path = *file;
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    buffer.resize(std::size_t(::lseek(in, 0, SEEK_END)));
    if (::pread(in, buffer.data(), buffer.size(), 0) != ssize_t(buffer.size())) std::abort();
    ::close(in);
    const std::string copy = path + ".new";
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0 || ::write(out, buffer.data(), buffer.size()) != ssize_t(buffer.size()) || ::fsync(out) != 0)
      std::abort();
    ::close(out);
    if (::rename(copy.c_str(), path.c_str()) != 0) std::abort();
  }
}

double secondsOf(auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ToUnicodeAgainstBareRewrite(benchmark::State& state) {
  const LegacyFiles& sample = files();
  double repairSeconds = 0;
  double bareSeconds = 0;
  const std::vector<std::string>& paths = sample.paths();
  for (auto _ : state) {
    for (std::size_t turn = 0; turn * blockSize < paths.size(); ++turn) {
      const std::string* first = paths.data() + turn * blockSize;
      const std::string* last = paths.data() + std::min(paths.size(), (turn + 1) * blockSize);
      std::vector<lumo::TagRepairFile> block;
      for (const std::string* path = first; path != last; ++path) block.push_back({*path, "GBK"});
      // The repair keeps a journal for its undo, as the window's and the command's do.
      const lumo::TagWriteOptions writing{false, lumo::splitPath(*first).directory};
      const auto repair = [&] {
        lumo::repairTagsToUnicode(block, {}, writing, [](std::size_t, const lumo::TagUpdateOutcome& outcome) {
          if (outcome.id3v2 != lumo::StepOutcome::done) std::abort();
        });
      };
      state.PauseTiming();
      sample.write(first, last);
      // Each loop goes first in every other block.
      if (turn % 2 == 0) {
        repairSeconds += secondsOf(repair);
        bareSeconds += secondsOf([&] { bareSafeRewrite(first, last); });
      } else {
        bareSeconds += secondsOf([&] { bareSafeRewrite(first, last); });
        repairSeconds += secondsOf(repair);
      }
      state.ResumeTiming();
    }
  }
  if (lumo::readMp3Tags(sample.paths().back(), {}, {}).v2->title != "七里香")
    state.SkipWithError("the repair read wrong");
  state.counters["repair/bare"] = repairSeconds / bareSeconds;
  state.counters["repair s"] = repairSeconds / double(state.iterations());
  state.counters["bare s"] = bareSeconds / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(ToUnicodeAgainstBareRewrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
