// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/added_paths.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

// Checks how paths that are added or dropped become the rows of a file list. Consecutive paths of
// one directory form a run and keep their order; a directory that comes back later starts a new
// run, so sorting or merging them would fail here. The folder tests use real files, as files and
// folders are told apart on disk.
TEST(GroupByDirectory, OneRunPerStretchOfOneDirectory) {
  const std::vector<FileRun> runs = groupByDirectory({"/a/2", "/a/1", "/b/3", "/a/4"});
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].directory, "/a/");
  EXPECT_EQ(runs[0].names, (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(runs[1].directory, "/b/");
  EXPECT_EQ(runs[2].names, std::vector<std::string>{"4"});
  EXPECT_TRUE(groupByDirectory({}).empty());
}

TEST(SortDroppedPaths, FilesFirstInDropOrderThenEverythingElse) {
  test::TempDir dir;
  ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
  test::writeFile(dir.file("b.txt"), "b");
  test::writeFile(dir.file("a.txt"), "a");
  // The folder and the missing path stand between other entries, yet both files end up in one run:
  // they are separated out before grouping. A path that does not exist goes with the directories.
  const DroppedPaths sorted =
      sortDroppedPaths({dir.file("folder"), dir.file("b.txt"), dir.file("missing"), dir.file("a.txt")});
  ASSERT_EQ(sorted.files.size(), 1u);
  EXPECT_EQ(sorted.files[0].directory, dir.path());
  EXPECT_EQ(sorted.files[0].names, (std::vector<std::string>{"b.txt", "a.txt"}));
  EXPECT_EQ(sorted.directories, (std::vector<std::string>{dir.file("folder"), dir.file("missing")}));
}

TEST(AddFolder, FilesOrTheFolderItselfWithOrWithoutItsSubfolders) {
  test::TempDir dir;
  for (const char* folder : {"top", "top/sub", "top/sub/deeper", "top/.hidden"})
    ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0755), 0);
  for (const char* file : {"top/b.txt", "top/a.txt", "top/sub/c.txt", "top/.hidden/d.txt"})
    test::writeFile(dir.file(file), "x");
  struct Case {
    const char* name;
    FolderAdding how;
    std::vector<std::string> rows;
  };
  // top/.hidden and its file appear in no case, and the empty top/sub/deeper only when folders
  // themselves are listed.
  const Case cases[] = {
      {"its-files", {}, {"top/a.txt", "top/b.txt"}},
      {"the-tree's-files", {.subfolders = true}, {"top/a.txt", "top/b.txt", "top/sub/c.txt"}},
      {"itself", {.itself = true}, {"top/"}},
      {"the-whole-tree",
       {.subfolders = true, .itself = true},
       {"top/", "top/a.txt", "top/b.txt", "top/sub/", "top/sub/c.txt", "top/sub/deeper/"}},
  };
  for (const Case& c : cases) {
    FileList list;
    addFolder(list, dir.file("top/"), c.how);
    std::vector<std::string> rows;
    // The temporary folder's path is cut off, and a slash marks folders.
    for (const FileEntry& entry : list.entries)
      rows.push_back(entry.directory.substr(dir.path().size()) + entry.oldName + (entry.isFolder ? "/" : ""));
    EXPECT_EQ(rows, c.rows) << c.name;
  }
  FileList root;
  addFolder(root, "/", {.itself = true});
  EXPECT_EQ(root.count(), 0u) << "the root has no name to change";
}

}  // namespace
}  // namespace lumo
