// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"
#include "system/directories.h"

namespace lumo {
namespace {

// Checks which directory is chosen for settings and which for state, and that a chosen one is
// there afterwards. The environment is passed in as home, XDG config and XDG state, so the tests
// never touch the real user's folders. Both tests name bases inside a temporary directory that do
// not exist yet, which means missing parents have to be created too. The helper follows symbolic
// links and can hand back the nine permission bits.
bool isDirectory(const std::string& path, mode_t* permissions = nullptr) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if (permissions) *permissions = info.st_mode & 0777;
  return true;
}

TEST(ConfigDirectory, TheProgramsOwnWhenWritableOtherwiseTheUsers) {
  const test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("program").c_str(), 0755), 0);
  const std::string program = dir.file("program/");
  const std::string home = dir.file("home");
  const std::string xdg = dir.file("xdg");

  EXPECT_EQ(configDirectory(program, {home, xdg, {}}), program) << "a program unpacked into a folder of its own";
  // This has to be checked before the table runs, since its first row creates the directory under
  // xdg.
  EXPECT_FALSE(isDirectory(xdg));

  struct Case {
    const char* label;
    std::string program;
    DirectoryEnvironment environment;
    std::string expected;
  };
  const Case cases[] = {
      {"installed", "/usr/bin/", {home, xdg, {}}, xdg + "/lumo-renamer/"},
      {"installed-without-xdg", "/usr/bin/", {home, {}, {}}, home + "/.config/lumo-renamer/"},
      {"relative-xdg-is-ignored", "/usr/bin/", {home, "relative", {}}, home + "/.config/lumo-renamer/"},
      {"no-program-directory", "", {home, xdg, {}}, xdg + "/lumo-renamer/"},
      {"nowhere-else", "/usr/bin/", {}, "/usr/bin/"},
  };
  for (const Case& c : cases) {
    const std::string directory = configDirectory(c.program, c.environment);
    EXPECT_EQ(directory, c.expected) << c.label;
    // In the "nowhere-else" row the program's own directory comes back as the last resort, so
    // there is no new directory to look for.
    if (directory != c.program) {
      EXPECT_TRUE(isDirectory(directory)) << c.label << ": created when missing";
    }
  }
}

TEST(StateDirectory, UnderXdgStateHomeForTheUserAlone) {
  const test::TempDir dir;
  const std::string home = dir.file("home");
  const std::string xdg = dir.file("state");

  const std::string chosen = stateDirectory({home, {}, xdg});
  EXPECT_EQ(chosen, xdg + "/lumo-renamer/");
  mode_t permissions = 0;
  ASSERT_TRUE(isDirectory(chosen, &permissions));
  EXPECT_EQ(permissions, 0700u);

  EXPECT_EQ(stateDirectory({home, {}, "relative"}), home + "/.local/state/lumo-renamer/");
  EXPECT_EQ(stateDirectory({}), "") << "no home to put it in";
  // A regular file stands where the base directory should be, so no directory can be made below
  // it, whatever the user's rights.
  test::writeFile(dir.file("file"), "");
  EXPECT_EQ(stateDirectory({{}, {}, dir.file("file")}), "") << "it cannot be made";
}

}  // namespace
}  // namespace lumo
