// SPDX-License-Identifier: GPL-3.0-or-later
// The kept tags of the MP3 naming page on a real file system, with its own clock: a file
// whose tag changes within one tick of that clock (same size, and on exFAT or FAT the same
// mtime and ctime to the second) must still be read again, and a file that has been still
// long enough must be trusted, so that the cache saves reads there too.
//
// Usage: lumo-tag-cache-probe FOLDER
// Prints what it found; exit 0 when both hold, 1 when one does not, 2 on a fault of its own.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "rules/mp3_tag_cache.h"
#include "rules/naming_tags.h"
#include "system/file_io.h"

namespace {

using namespace lumo;

// An ID3v2.3 tag with a title of four letters, and a few frames of silent MPEG audio.
std::string songTitled(const std::string& title) {
  const std::string frame = std::string("TIT2") + std::string("\0\0\0\x05\0\0", 6) + '\0' + title;
  const std::string padding(512, '\0');
  const std::size_t size = frame.size() + padding.size();
  std::string tag = std::string("ID3\x03\0\0", 6);
  for (const int shift : {21, 14, 7, 0}) tag += static_cast<char>((size >> shift) & 0x7F);
  std::string audio;
  for (int i = 0; i < 20; ++i) audio += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
  return tag + frame + padding + audio;
}

// The title's four letters are rewritten in place: the size stays, only the clock can tell.
bool retitle(const std::string& path, const std::string& title) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::pwrite(fd, title.data(), title.size(), 10 + 11) == static_cast<ssize_t>(title.size());
  return ::close(fd) == 0 && written;
}

std::string titleOf(const FileNamingTags& read) { return std::string(read.tags.text(false, PatternField::Title)); }

// Whether the cache, knowing `known`, reads the file again, and the title it then finds.
std::pair<bool, std::string> refresh(const std::string& path, const FileNamingTags& known,
                                     const TagNamingOptions& options) {
  bool read = false;
  std::string title = titleOf(known);
  const std::vector<TagRefresh> files{{path, known.stamp}};
  refreshNamingTags(files, options, [&](std::size_t, FileNamingTags tags) {
    read = true;
    title = titleOf(tags);
  });
  return {read, title};
}

double secondFraction() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumo-tag-cache-probe FOLDER\n");
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/cached.mp3";
  const TagNamingOptions options;
  int faults = 0;

  // Early in a second of the clock, so that all of the next steps fall within it.
  while (secondFraction() < 0.05 || secondFraction() > 0.3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || !writeAll(fd, songTitled("AAAA")) || ::close(fd) != 0) return 2;
  const FileNamingTags first = readNamingTags(path, options, {});
  if (!retitle(path, "BBBB")) return 2;
  const auto [readAgain, title] = refresh(path, first, options);
  std::printf("changed within one tick: %s, title %s\n", readAgain ? "read again" : "kept", title.c_str());
  if (!readAgain || title != "BBBB") {
    std::printf("FAULT: a change within one tick of the file system's clock kept the old tags\n");
    ++faults;
  }

  // Still for longer than any clock's tick: the stamp is trusted, and a change after it is seen.
  std::this_thread::sleep_for(std::chrono::milliseconds(2300));
  const FileNamingTags still = readNamingTags(path, options, {});
  const bool trusted = still.stamp.has_value();
  const auto [keptWhenStill, unused] = refresh(path, still, options);
  std::printf("still: stamp %s, %s\n", trusted ? "trusted" : "not trusted", keptWhenStill ? "read again" : "kept");
  if (!trusted || keptWhenStill) {
    std::printf("FAULT: the tags of a file that has not changed are read again each time\n");
    ++faults;
  }
  if (!retitle(path, "CCCC")) return 2;
  const auto [readAfterChange, newTitle] = refresh(path, still, options);
  std::printf("changed later: %s, title %s\n", readAfterChange ? "read again" : "kept", newTitle.c_str());
  if (!readAfterChange || newTitle != "CCCC") {
    std::printf("FAULT: a change of a file whose stamp was trusted kept the old tags\n");
    ++faults;
  }
  ::unlink(path.c_str());
  return faults == 0 ? 0 : 1;
}
