// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "files/scan_directory.h"
#include "support/temp_dir.h"
#include "text/natural_order.h"

namespace lumo {
namespace {

TEST(ScanDirectory, RegularFilesOnlyInNaturalOrderNeverRecursive) {
  test::TempDir dir;
  // Made out of order, so the sorted result can't come from creation order; .hidden must be
  // missing from the result.
  for (const char* name : {"10.jpg", "2.jpg", "B.txt", "a.txt", ".hidden", "歌.mp3"})
    test::writeFile(dir.file(name), "x");
  ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
  test::writeFile(dir.file("sub/inner.txt"), "x");
  ASSERT_EQ(symlink("a.txt", dir.file("link-to-file").c_str()), 0);
  // A link counts as what it points to: link-to-file is listed beside the regular files,
  // link-to-dir is left out like sub itself.
  ASSERT_EQ(symlink("sub", dir.file("link-to-dir").c_str()), 0);
  EXPECT_EQ(scanDirectory(dir.path()),
            (std::vector<std::string>{"2.jpg", "10.jpg", "a.txt", "B.txt", "link-to-file", "歌.mp3"}));
}

TEST(ScanDirectory, EmptyOrMissingDirectoryGivesNoNames) {
  test::TempDir dir;
  EXPECT_TRUE(scanDirectory(dir.path()).empty());
  EXPECT_TRUE(scanDirectory(dir.file("missing/")).empty());
}

TEST(ScanDirectoryTree, DepthFirstInNaturalOrderWithoutFollowingLinks) {
  test::TempDir dir;
  // Outer folders stand before inner ones because mkdir makes one level at a time: 2, then 2/b,
  // then 2/b/deep.
  for (const char* folder :
       {"10", "2", "2/b", "2/b/deep", "2/a", "empty", ".hidden", "10/only-folders", "10/only-folders/x"})
    ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0755), 0) << folder;
  for (const char* file : {"top.txt", "10/ten.txt", "2/two.txt", "2/b/b.txt", "2/b/deep/3.txt", "2/b/deep/20.txt",
                           "2/a/a.txt", ".hidden/h.txt", "10/only-folders/x/x.txt"})
    test::writeFile(dir.file(file), "x");
  // From 2/a the target .. is 2, so a scan that followed the link would come back to 2/a again and
  // again.
  ASSERT_EQ(symlink("..", dir.file("2/a/loop").c_str()), 0);
  ASSERT_EQ(symlink("../../top.txt", dir.file("2/a/link.txt").c_str()), 0);

  std::vector<std::string> found;
  // Cutting off the temporary folder's path leaves, for example, "2/" + "two.txt". Folders without
  // files of their own, such as empty and 10/only-folders, add nothing to found.
  for (const FileRun& run : scanDirectoryTree(dir.path()))
    for (const std::string& name : run.names) found.push_back(run.directory.substr(dir.path().size()) + name);
  // A folder's own files come before those of its subfolders, and 2 with all below it before 10.
  EXPECT_EQ(found,
            (std::vector<std::string>{"top.txt", "2/two.txt", "2/a/a.txt", "2/a/link.txt", "2/b/b.txt",
                                      "2/b/deep/3.txt", "2/b/deep/20.txt", "10/ten.txt", "10/only-folders/x/x.txt"}));
  EXPECT_TRUE(scanDirectoryTree(dir.file("missing/")).empty());
}

TEST(NaturalOrder, Cases) {
  struct Case {
    const char* a;
    const char* b;
  };
  // Each pair is in order: a before b, and never b before a.
  const Case cases[] = {
      {"2.jpg", "10.jpg"}, {"a", "B"}, {"img2", "img10"},    {"x1y2", "x1y10"}, {"A01", "a1"},
      {"a", "a0"},         {"9", "a"}, {"file", "file (2)"}, {"a01", "a1"},     {"track 9", "track 10"}};
  // Asking both ways also catches a tie: a01 and a1 have equal numbers but still need a fixed
  // order.
  for (const Case& c : cases) {
    EXPECT_TRUE(naturalLess(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(naturalLess(c.b, c.a)) << c.b << " < " << c.a;
  }
  // Sorting with std::sort needs a strict order, in which no name is less than itself.
  EXPECT_FALSE(naturalLess("same", "same"));
}

}  // namespace
}  // namespace lumo
