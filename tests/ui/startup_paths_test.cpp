// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "main_window_fixture.h"
#include "ui/startup_paths.h"

namespace lumo::test {
namespace {

// Checks how the program's arguments become full paths and how those paths fill the window's list.
// The path rules are a table: every `PathCase` is passed to `startupPaths` and the whole result
// compared, so the order and the skipped arguments are tested along with the spelling. The tests
// on `MainWindowTest` call `addStartupPaths` on a real window and look at the entries and buttons
// it leaves. `name` becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct PathCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string workingDirectory;
  std::vector<std::string> expected;
};

class StartupPathsTest : public testing::TestWithParam<PathCase> {};

TEST_P(StartupPathsTest, MakesFullPaths) {
  EXPECT_EQ(startupPaths(GetParam().arguments, GetParam().workingDirectory), GetParam().expected);
}

// Empty arguments, and relative ones without a working directory, drop out while the rest go on.
// "/srv//x/./y.mp3" loses its doubled slash and dot step and becomes "/srv/x/y.mp3", but ".."
// stays, since removing it as text could name another folder where a symbolic link comes before
// it. The GBK bytes are not valid UTF-8, so a detour through a Unicode string would damage them.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartupPathsTest,
    testing::Values(PathCase{"relative_name", {"a.mp3"}, "/home/user", {"/home/user/a.mp3"}},
                    PathCase{"working_directory_itself", {"."}, "/home/user", {"/home/user"}},
                    PathCase{"dot_steps_and_doubled_slashes",
                             {"./music//./", "/srv//x/./y.mp3"},
                             "/home/user/",
                             {"/home/user/music", "/srv/x/y.mp3"}},
                    PathCase{"dot_dot_kept", {"../b.mp3"}, "/home/user", {"/home/user/../b.mp3"}},
                    PathCase{"root", {"/"}, "/home/user", {"/"}},
                    PathCase{"order_kept", {"/z", "a", "/m"}, "/w", {"/z", "/w/a", "/m"}},
                    PathCase{"empty_argument_skipped", {"", "/a"}, "/w", {"/a"}},
                    PathCase{"relative_without_working_directory_skipped", {"a.mp3", "/b.mp3"}, "", {"/b.mp3"}},
                    PathCase{"gbk_name_kept_byte_for_byte", {"\xB8\xE8.mp3"}, "/music", {"/music/\xB8\xE8.mp3"}}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The program started as "lumo-renamer FOLDER FILE" from a terminal in the folders' parent.
TEST_F(MainWindowTest, StartupPathsAddTheFileFirstThenTheFolder) {
  TempDir root;
  std::filesystem::create_directories(root.file("album/subfolder"));
  std::filesystem::create_directories(root.file("other"));
  // Created out of order, so the expected rows cannot come from the order of creation. "2.txt"
  // before "10.txt" also tells a numeric comparison from a plain one by characters.
  for (const char* name : {"b.txt", "10.txt", "2.txt", "A.txt"}) writeFile(root.file("album/") + name, "x");
  // No expected row names this file: a folder gives its own files, not those of its subfolders.
  writeFile(root.file("album/subfolder/inner.txt"), "x");
  writeFile(root.file("other/single.mp3"), "x");

  // The folder is passed first, yet the single file is expected in row 0. Both paths are relative
  // and resolve against the temporary root.
  addStartupPaths(*window, {"album", "other/single.mp3"}, root.path());

  const std::vector<std::pair<QString, std::string>> expected{{QStringLiteral("single.mp3"), root.file("other/")},
                                                              {QStringLiteral("2.txt"), root.file("album/")},
                                                              {QStringLiteral("10.txt"), root.file("album/")},
                                                              {QStringLiteral("A.txt"), root.file("album/")},
                                                              {QStringLiteral("b.txt"), root.file("album/")}};
  // Fatal on purpose of the loop below, which would index past the end of a shorter list.
  ASSERT_EQ(state.files.entries.size(), expected.size());
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(cell(static_cast<int>(row), Column::OldName), expected[row].first) << row;
    EXPECT_EQ(state.files.entries[row].directory, expected[row].second) << row;
  }
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));
  EXPECT_TRUE(window->isToolbarButtonEnabled(MainWindow::RenameButton));
}

// The empty case: with no entries, the buttons that work on the list stay disabled.
TEST_F(MainWindowTest, StartupWithoutPathsLeavesTheListAlone) {
  addStartupPaths(*window, {}, "/home/user");
  EXPECT_TRUE(state.files.entries.empty());
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::PreviewButton));
  EXPECT_FALSE(window->isToolbarButtonEnabled(MainWindow::RenameButton));
}

}  // namespace
}  // namespace lumo::test
