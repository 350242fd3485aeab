/*
 * Checks how paths become runs of names under one directory, and how a drop is parted into such
 * runs and the paths that are not files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/added_paths.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

TEST(GroupByDirectory, OneRunPerStretchOfOneDirectory) {
  const std::vector<FileRun> runs = groupByDirectory({"/a/2", "/a/1", "/b/3", "/a/4"});
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].directory, "/a/");
  EXPECT_EQ(runs[0].names, (std::vector<std::string>{"2", "1"}));
  // "/a/4" comes after "/b/3", so it opens a third run. Joining it to the first would change the
  // order of the paths.
  EXPECT_EQ(runs[1].directory, "/b/");
  EXPECT_EQ(runs[2].names, std::vector<std::string>{"4"});
  EXPECT_TRUE(groupByDirectory({}).empty());
}

TEST(SortDroppedPaths, FilesFirstInDropOrderThenEverythingElse) {
  test::TempDir dir;
  ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
  test::writeFile(dir.file("b.txt"), "b");
  test::writeFile(dir.file("a.txt"), "a");
  const DroppedPaths sorted =
      sortDroppedPaths({dir.file("folder"), dir.file("b.txt"), dir.file("missing"), dir.file("a.txt")});
  ASSERT_EQ(sorted.files.size(), 1u);
  EXPECT_EQ(sorted.files[0].directory, dir.path());
  EXPECT_EQ(sorted.files[0].names, (std::vector<std::string>{"b.txt", "a.txt"}));
  // A path that does not exist is no file either, so it lands here, in drop order.
  EXPECT_EQ(sorted.directories, (std::vector<std::string>{dir.file("folder"), dir.file("missing")}));
}

}  // namespace
}  // namespace lumo
