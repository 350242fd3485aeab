// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "support/temp_dir.h"
#include "system/paths.h"

namespace lumo {
namespace {

// Checks how a path is cut into directory and name, and how a relative path is made absolute or
// canonical. The cut works on the text alone, while the other tests need real directories and move
// the process into them through WorkingDirectory. That setting is shared by the whole process, so
// each guard must put it back before its temporary directory goes.
TEST(SplitPath, AtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
    // Differs from `directory` for a bare name: the empty directory becomes ".", which can be
    // opened.
    const char* openable;
  };
  const Case cases[] = {
      {"/home/u/a.mp3", "/home/u/", "a.mp3", "/home/u/"},
      {"/a.mp3", "/", "a.mp3", "/"},  // the root keeps its single separator
      {"a.mp3", "", "a.mp3", "."},
      {"/home/u/", "/home/u/", "", "/home/u/"},
      {"/d/\xB8\xE8.mp3", "/d/", "\xB8\xE8.mp3", "/d/"},
  };
  for (const Case& c : cases) {
    const PathParts parts = splitPath(c.path);
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(openableDirectory(c.path), c.openable) << c.path;
  }
}

// Changes the working directory for as long as it lives.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& directory) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectory() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

TEST(AbsoluteAndCanonicalPaths, RelativeToTheWorkingDirectoryAndWithLinksResolved) {
  const test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0755), 0);
  test::writeFile(dir.file("real/a.mp3"), "a");
  std::filesystem::create_directory_symlink(dir.file("real"), dir.file("link"));
  // The temporary directory may itself lie behind a link (/tmp on some systems).
  const std::string base = *canonicalPath(dir.path()) + "/";
  // Declared after `dir`, so it is destroyed first and the process has left the directory before
  // TempDir cleans up.
  const WorkingDirectory inside(dir.path());

  EXPECT_EQ(absolutePath("link/a.mp3"), base + "link/a.mp3") << "links are not resolved";
  EXPECT_EQ(absolutePath("../x"), base + "../x") << "nor is ..";
  EXPECT_EQ(absolutePath(""), base);
  EXPECT_EQ(absolutePath("/already/absolute"), "/already/absolute");

  EXPECT_EQ(canonicalPath("link/../link/a.mp3"), base + "real/a.mp3");
  EXPECT_EQ(canonicalPath("link/"), base + "real");
  EXPECT_EQ(canonicalPath("link/missing.mp3"), std::nullopt);
}

TEST(AbsolutePath, NothingWhenTheWorkingDirectoryIsGone) {
  const test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("gone").c_str(), 0755), 0);
  const WorkingDirectory inside(dir.file("gone"));
  ASSERT_EQ(::rmdir(dir.file("gone").c_str()), 0);
  // A relative path needs the working directory's own path, which the system no longer gives after
  // the rmdir; an absolute one never asks for it.
  EXPECT_EQ(absolutePath("a.mp3"), std::nullopt);
  EXPECT_EQ(absolutePath("/a.mp3"), "/a.mp3");
}

}  // namespace
}  // namespace lumo
