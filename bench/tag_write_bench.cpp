// SPDX-License-Identifier: GPL-3.0-or-later
// The title set on 200 MP3 files of 4 MiB: `lumo-rename tags --set-v2 title=…` against a loop
// that sets it through TagLib in place, each run as its own process, the two in turn on the
// same warm files, so that the ratio printed is what lumo-rename costs over TagLib's write.
// lumo-rename's write is durable and undoable (one journal, synced, and the files synced);
// TagLib's loop syncs nothing. Both find room for the new title in the old tag's padding, as
// a library's files mostly have, and the state folder is a used one: it holds the record of
// a rename pass and the journal of an earlier tag write.
//
// The same over 200 FLAC files of 4 MiB made by ffmpeg (`lumo-rename tags --set`, which
// plans the write through TagLib over a stream of its own and writes it under the journal),
// against TagLib's FLAC save: the title fits the padding TagLib left.
//
// The TagLib loops are modes of this program ("--taglib-title TITLE FILE...",
// "--taglib-flac-title TITLE FILE...").
#include <benchmark/benchmark.h>

#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/xiphcomment.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"

namespace {

constexpr int fileCount = 200;
constexpr std::size_t audioBytes = std::size_t(4) << 20;

std::string freshDirectory(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  return std::string(::mkdtemp(pattern.data())) + "/";
}

// TagLib's in-place write of the title, file after file.
int taglibTitle(const char* title, int count, char** paths) {
  for (int i = 0; i < count; ++i) {
    TagLib::MPEG::File file(paths[i], false);  // the tags alone, not the audio's properties
    if (!file.isValid()) return 1;
    file.ID3v2Tag(true)->setTitle(TagLib::String(title, TagLib::String::UTF8));
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3)) return 1;
  }
  return 0;
}

// TagLib's write of the title of FLAC files, file after file.
int taglibFlacTitle(const char* title, int count, char** paths) {
  for (int i = 0; i < count; ++i) {
    TagLib::FLAC::File file(paths[i], false);
    if (!file.isValid()) return 1;
    file.xiphComment(true)->setTitle(TagLib::String(title, TagLib::String::UTF8));
    if (!file.save()) return 1;
  }
  return 0;
}

std::string ownPath;

using lumo::bench::runProgram;

struct Songs {
  std::string music = freshDirectory("lumo-tag-write-bench");
  std::string state = freshDirectory("lumo-tag-write-bench-state");
  std::vector<std::string> paths;

  Songs() {
    const std::string audio = std::string("\xFF\xFB\x90\x64", 4) + std::string(audioBytes - 4, '\x55');
    for (int i = 0; i < fileCount; ++i) {
      lumo::TagRecord record;
      record.title = "七里香 " + std::to_string(i);
      record.artist = "周杰伦";
      record.album = "七里香";
      record.track = std::to_string(i % 10 + 1);
      paths.push_back(music + "song" + std::to_string(i) + ".mp3");
      std::ofstream(paths.back(), std::ios::binary)
          << lumo::buildId3v2Tag(record)->bytes << audio << lumo::buildId3v1Block(record, 13).bytes;
    }
    useStateFolder();
  }
  // Songs of another format: `make` writes the first at the path it is given; the others are
  // copies of it.
  template <class Make>
  Songs(const char* extension, Make make) {
    paths.push_back(music + "song0." + extension);
    if (!make(paths.front())) return;
    for (int i = 1; i < fileCount; ++i) {
      paths.push_back(music + "song" + std::to_string(i) + "." + extension);
      std::filesystem::copy_file(paths.front(), paths.back());
    }
    useStateFolder();
  }
  ~Songs() {
    std::error_code ignored;
    std::filesystem::remove_all(music, ignored);
    std::filesystem::remove_all(state, ignored);
  }

  // A used state folder: the record of a rename pass and the journal of a tag write.
  void useStateFolder() {
    const std::string other = music + "other/";
    std::filesystem::create_directory(other);
    std::ofstream(other + "a.txt") << "a";
    runProgram({LUMO_RENAME_PROGRAM, "--mode", "general", "--base", "b", "--rename", other}, state);
    runProgram({LUMO_RENAME_PROGRAM, "tags", "--set", "title=warm", paths.front()}, state);
  }
};

const Songs& songs() {
  static const Songs instance;
  return instance;
}

// 32 seconds of stereo noise, which FLAC keeps at about 4 MiB, tagged by TagLib, which
// leaves its padding.
bool makeFlacSong(const std::string& path) {
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i anoisesrc=d=32:r=44100 -ac 2 -c:a flac '" + path + "'";
  if (std::system(command.c_str()) != 0) return false;
  TagLib::FLAC::File file(path.c_str(), false);
  TagLib::Ogg::XiphComment* comment = file.xiphComment(true);
  comment->setTitle(TagLib::String("七里香", TagLib::String::UTF8));
  comment->setArtist(TagLib::String("周杰伦", TagLib::String::UTF8));
  comment->setAlbum(TagLib::String("七里香", TagLib::String::UTF8));
  return file.save();
}

const Songs& flacSongs() {
  static const Songs instance("flac", makeFlacSong);
  return instance;
}

// lumo-rename's write of the title (`setOption`) against the TagLib loop (`taglibMode`), in
// turn on the same files.
void compareTitleWrites(benchmark::State& state, const Songs& files, const char* setOption, const char* taglibMode) {
  if (files.paths.size() != std::size_t(fileCount)) {
    state.SkipWithError("the songs could not be made");
    return;
  }
  double lumoSeconds = 0;
  double taglibSeconds = 0;
  int round = 0;
  for (auto _ : state) {
    const std::string title = "新的标题 " + std::to_string(++round);
    std::vector<std::string> lumo{LUMO_RENAME_PROGRAM, "tags", setOption, "title=" + title};
    std::vector<std::string> taglib{ownPath, taglibMode, title};
    lumo.insert(lumo.end(), files.paths.begin(), files.paths.end());
    taglib.insert(taglib.end(), files.paths.begin(), files.paths.end());
    bool lumoWrote = false;
    bool taglibWrote = false;
    const double l = runProgram(lumo, files.state, &lumoWrote);
    state.PauseTiming();
    const double t = runProgram(taglib, files.state, &taglibWrote);
    state.ResumeTiming();
    if (!lumoWrote || !taglibWrote) state.SkipWithError("a write failed");
    lumoSeconds += l;
    taglibSeconds += t;
  }
  state.counters["lumo/taglib"] = lumoSeconds / taglibSeconds;
  state.counters["taglib_ms"] = 1000 * taglibSeconds / static_cast<double>(state.iterations());
}

void SetTitle(benchmark::State& state) { compareTitleWrites(state, songs(), "--set-v2", "--taglib-title"); }
BENCHMARK(SetTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

void SetFlacTitle(benchmark::State& state) { compareTitleWrites(state, flacSongs(), "--set", "--taglib-flac-title"); }
BENCHMARK(SetFlacTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ownPath = std::filesystem::canonical("/proc/self/exe").string();
  if (argc >= 3 && std::strcmp(argv[1], "--taglib-title") == 0) return taglibTitle(argv[2], argc - 3, argv + 3);
  if (argc >= 3 && std::strcmp(argv[1], "--taglib-flac-title") == 0)
    return taglibFlacTitle(argv[2], argc - 3, argv + 3);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
