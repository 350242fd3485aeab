// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include "files/last_directory.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::readFile;
using test::writeFile;

TEST(LastDirectory, CreatedEmptyWhenMissingThenRemembersWithCrLf) {
  test::TempDir dir;
  const std::string file = dir.file("dir.txt");
  // An empty string means that the file is usable but remembers nothing; nullopt, in the tests
  // below, means that it cannot be used.
  EXPECT_EQ(openLastDirectory(file), std::optional<std::string>(""));
  EXPECT_EQ(readFile(file), "");
  // The bytes B8 E8 are not valid UTF-8, so a path must pass through as raw bytes. The CR LF is
  // added on saving and stripped on reading.
  ASSERT_TRUE(saveLastDirectory(file, "/home/u/\xB8\xE8/"));
  EXPECT_EQ(readFile(file), "/home/u/\xB8\xE8/\r\n");
  EXPECT_EQ(openLastDirectory(file), std::optional<std::string>("/home/u/\xB8\xE8/"));
}

TEST(LastDirectory, OnlyTheFirstLineCounts) {
  test::TempDir dir;
  const std::string file = dir.file("dir.txt");
  writeFile(file, "/first/\r\n/second/\r\n");
  EXPECT_EQ(openLastDirectory(file), std::optional<std::string>("/first/"));
  // A bare LF ends the first line as well as CR LF does.
  writeFile(file, "/unix-line/\nrest");
  EXPECT_EQ(openLastDirectory(file), std::optional<std::string>("/unix-line/"));
  ASSERT_TRUE(saveLastDirectory(file, "/x/"));
  EXPECT_EQ(readFile(file), "/x/\r\n") << "the whole content is replaced";
}

TEST(LastDirectory, AFileThatCannotBeCreatedGivesNothing) {
  test::TempDir dir;
  EXPECT_EQ(openLastDirectory(dir.file("no-such-folder/dir.txt")), std::nullopt);
  EXPECT_FALSE(saveLastDirectory(dir.file("no-such-folder/dir.txt"), "/x/"));
}

TEST(LastDirectory, AFifoOrADeviceInItsPlaceGivesNothingAtOnceAndIsNotWritten) {
  test::TempDir dir;
  const std::string fifo = dir.file("fifo.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string zeros = dir.file("zeros.txt");
  std::filesystem::create_symlink("/dev/zero", zeros);
  // Opening a FIFO plainly blocks until the other end is opened, and /dev/zero yields bytes
  // without end or line break. Either would hang a simple read.
  for (const std::string& file : {fifo, zeros}) {
    EXPECT_EQ(openLastDirectory(file), std::nullopt) << file;
    EXPECT_FALSE(saveLastDirectory(file, "/x/")) << file;  // and it did not wait for a reader
  }
  // Saving must not have swapped the FIFO for a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace lumo
