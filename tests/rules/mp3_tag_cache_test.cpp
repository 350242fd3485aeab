// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "rules/mp3_mode.h"
#include "rules/mp3_tag_cache.h"
#include "support/temp_dir.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::TempDir;
using test::writeFile;

std::string taggedSong(std::string_view title) {
  return test::id3v2Tag(3, test::v23Frame("TIT2", '\0' + std::string(title))) + test::silentAudio();
}

// A stamp counts once the file has been still for a moment.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

// Sets a file's mtime back to what it was, as a tag editor that keeps it does.
void restoreMtime(const std::string& path, const struct stat& before) {
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class Mp3TagCacheTest : public testing::Test {
 protected:
  Mp3TagCacheTest() {
    writeFile(dir.file("a.mp3"), taggedSong("Alpha"));
    writeFile(dir.file("b.mp3"), taggedSong("Beta"));
    writeFile(dir.file("c.txt"), taggedSong("Wave"));
    appendEntries(list, {"a.mp3", "b.mp3", "c.txt"}, dir.path());
    settle();
  }

  // The paths that a refresh of the whole list reads.
  std::vector<std::string> refresh() {
    std::vector<std::string> read;
    const std::vector<TagRefresh> files = tagRefreshesOf(list, cache, true);
    refreshNamingTags(files, naming.tags, [&](std::size_t index, FileNamingTags tags) {
      read.push_back(files[index].path.substr(dir.path().size()));
      cache.store(files[index].path, std::move(tags));
    });
    return read;
  }

  std::string newNameOf(std::size_t row) {
    applyMp3Mode(list, {.pattern = "#2"}, list.count(), naming, &cache);
    return list.entries[row].newName;
  }

  TempDir dir;
  FileList list;
  NamingOptions naming;
  Mp3TagCache cache;
};

TEST_F(Mp3TagCacheTest, AFileIsReadAgainOnlyWhenItChanged) {
  EXPECT_EQ(refresh(), (std::vector<std::string>{"a.mp3", "b.mp3"})) << "only MP3 files";
  EXPECT_EQ(newNameOf(0), "Alpha.mp3");
  EXPECT_EQ(refresh(), std::vector<std::string>{}) << "nothing changed, nothing read";

  // Same size, same mtime: only ctime tells the file changed.
  struct stat before {};
  ASSERT_EQ(::stat(dir.file("b.mp3").c_str(), &before), 0);
  writeFile(dir.file("b.mp3"), taggedSong("Gamm"));
  restoreMtime(dir.file("b.mp3"), before);
  EXPECT_EQ(refresh(), std::vector<std::string>{"b.mp3"});
  EXPECT_EQ(refresh(), std::vector<std::string>{"b.mp3"}) << "read again while it may still change unseen";
  settle();
  EXPECT_EQ(refresh(), std::vector<std::string>{"b.mp3"});
  EXPECT_EQ(refresh(), std::vector<std::string>{});
  EXPECT_EQ(newNameOf(1), "Gamm.mp3");

  // Another file renamed over it: another inode.
  writeFile(dir.file("new.mp3"), taggedSong("Delta"));
  ASSERT_EQ(::rename(dir.file("new.mp3").c_str(), dir.file("a.mp3").c_str()), 0);
  EXPECT_EQ(refresh(), std::vector<std::string>{"a.mp3"});
  EXPECT_EQ(newNameOf(0), "Delta.mp3");
}

TEST_F(Mp3TagCacheTest, TagsOfOtherSettingsAreDropped) {
  cache.useOptions(naming.tags);
  refresh();
  EXPECT_EQ(cache.size(), 2u);
  cache.useOptions(naming.tags);
  EXPECT_EQ(cache.size(), 2u);
  naming.tags.fatSafe = true;
  cache.useOptions(naming.tags);
  EXPECT_EQ(cache.size(), 0u);
  // Without its tags a file gets no name from the cache, and keeps its status.
  list.entries[0].tagStatus = "无标签";
  EXPECT_EQ(newNameOf(0), "");
  EXPECT_EQ(list.entries[0].tagStatus, "无标签");
}

TEST_F(Mp3TagCacheTest, AReadingCanBeStoppedAndTakenUpAgain) {
  const std::vector<TagRefresh> files = tagRefreshesOf(list, cache, false);
  int asked = 0;
  std::vector<std::size_t> read;
  EXPECT_FALSE(refreshNamingTags(
      files, naming.tags, [&](std::size_t index, FileNamingTags) { read.push_back(index); },
      [&] { return ++asked <= 1; }));
  EXPECT_EQ(read, std::vector<std::size_t>{0});
  refreshTagCache(cache, list, naming.tags);
  EXPECT_EQ(newNameOf(1), "Beta.mp3");
}

// The cache follows the list's order and finds its files whatever the order is now.
TEST_F(Mp3TagCacheTest, FilesAreFoundAfterTheListIsReordered) {
  refresh();
  std::swap(list.entries[0], list.entries[2]);  // c.txt, b.mp3, a.mp3
  EXPECT_EQ(newNameOf(2), "Alpha.mp3");
  EXPECT_EQ(newNameOf(1), "Beta.mp3");
  cache.pruneTo(list);
  EXPECT_EQ(newNameOf(2), "Alpha.mp3");
  EXPECT_EQ(newNameOf(1), "Beta.mp3");
  EXPECT_EQ(refresh(), std::vector<std::string>{});
  cache.forget(dir.file("b.mp3"));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(newNameOf(1), "");
  EXPECT_EQ(newNameOf(2), "Alpha.mp3");
  EXPECT_EQ(refresh(), std::vector<std::string>{"b.mp3"});
  EXPECT_EQ(newNameOf(1), "Beta.mp3");
  removeRows(list, {1});
  cache.pruneTo(list);
  EXPECT_EQ(cache.size(), 1u) << "laid out again, without the file that left the list";
  EXPECT_EQ(newNameOf(1), "Alpha.mp3");
}

}  // namespace
}  // namespace lumo
