#include <gtest/gtest.h>

#include <map>

#include "files/rename_pass.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

struct Rename {
  std::string from;
  std::string to;
};

// Creates one file per entry, holding its own original name, and lists them.
FileList listOf(const TempDir& dir, const std::vector<Rename>& renames) {
  FileList list;
  for (const Rename& r : renames) {
    if (!fileExists(dir.file(r.from))) writeFile(dir.file(r.from), r.from);
    appendEntries(list, {r.from}, dir.path());
    list.entries.back().newName = r.to;
  }
  return list;
}

// name -> content of every file in the directory.
std::map<std::string, std::string> filesIn(const TempDir& dir, const std::vector<std::string>& names) {
  std::map<std::string, std::string> files;
  for (const std::string& name : names)
    if (fileExists(dir.file(name))) files[name] = readFile(dir.file(name));
  return files;
}

TEST(RenamePass, RenamesInListOrderAndRecordsEachOutcome) {
  TempDir dir;
  writeFile(dir.file("taken.txt"), "taken");
  FileList list = listOf(dir, {{"a.txt", "x.txt"}, {"b.txt", "taken.txt"}, {"c.txt", ""}});
  const PassCounts counts = renameAll(list);
  EXPECT_EQ(counts.total, 3u);
  EXPECT_EQ(counts.succeeded, 1u);
  EXPECT_EQ(counts.failed(), 2u);

  const FileEntry& renamed = list.entries[0];
  EXPECT_EQ(renamed.oldName, "x.txt");
  EXPECT_EQ(renamed.undoName, "a.txt");
  EXPECT_EQ(renamed.namingStatus, "更名成功");
  EXPECT_EQ(renamed.statusIcon, StatusIcon::Success);
  EXPECT_EQ(renamed.newNameCell, "") << "a success leaves column 1 as the preview drew it";
  for (const std::size_t i : {1u, 2u}) {
    const FileEntry& failed = list.entries[i];
    EXPECT_EQ(failed.namingStatus, "更名失败") << i;
    EXPECT_EQ(failed.statusIcon, StatusIcon::Failure) << i;
    EXPECT_EQ(failed.undoName, "") << i;
    EXPECT_EQ(failed.newNameCell, failed.newName) << "column 1 shows the name tried";
  }
  EXPECT_EQ(list.entries[1].oldName, "b.txt");
  EXPECT_EQ(filesIn(dir, {"x.txt", "b.txt", "c.txt", "taken.txt"}),
            (std::map<std::string, std::string>{
                {"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}, {"taken.txt", "taken"}}));
}

// Targets are not planned around: a target that still exists at its turn fails, even
// when a later entry of the same pass would have vacated it.
TEST(RenamePass, SwapsAndChains) {
  struct Case {
    const char* label;
    std::vector<Rename> renames;
    std::size_t succeeded;
    std::map<std::string, std::string> after;  // name -> original name of the file
  };
  const Case cases[] = {
      {"swap", {{"a", "b"}, {"b", "a"}}, 0, {{"a", "a"}, {"b", "b"}}},
      {"chain/first-waits-on-second", {{"a", "b"}, {"b", "c"}}, 1, {{"a", "a"}, {"c", "b"}}},
      {"chain/second-first", {{"b", "c"}, {"a", "b"}}, 2, {{"b", "a"}, {"c", "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    FileList list = listOf(dir, c.renames);
    const PassCounts counts = renameAll(list);
    EXPECT_EQ(counts.succeeded, c.succeeded);
    EXPECT_EQ(counts.failed(), c.renames.size() - c.succeeded);
    EXPECT_EQ(filesIn(dir, {"a", "b", "c"}), c.after);
  }
}

TEST(RenamePass, ProgressGrowsToTwentySquaresAndRedrawsTheRowsDone) {
  struct Case {
    std::size_t entries;
    std::vector<std::pair<std::size_t, std::size_t>> steps;  // (entries done, squares)
  };
  std::vector<std::pair<std::size_t, std::size_t>> everySecond;
  for (std::size_t squares = 1; squares <= 20; ++squares) everySecond.emplace_back(2 * squares, squares);
  const Case cases[] = {{3, {{1, 6}, {2, 13}, {3, 20}}}, {40, everySecond}, {1, {{1, 20}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    TempDir dir;
    std::vector<Rename> renames;
    for (std::size_t i = 0; i < c.entries; ++i) renames.push_back({"f" + std::to_string(i), "g" + std::to_string(i)});
    FileList list = listOf(dir, renames);
    std::vector<bool> redrawn;
    list.events.changed = [&](std::size_t first, std::size_t last) {
      for (std::size_t row = first; row <= last; ++row) redrawn[row] = true;
    };
    std::vector<std::size_t> order;  // the rows in the order they were worked through
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    PassProgress progress;
    progress.entryDone = [&](std::size_t index, bool succeeded) {
      order.push_back(index);
      EXPECT_TRUE(succeeded);
    };
    progress.squaresChanged = [&](std::size_t squares) {
      steps.emplace_back(order.size(), squares);
      for (const std::size_t row : order) EXPECT_TRUE(redrawn[row]) << "row " << row << " is done but not redrawn";
    };
    for (const bool undo : {false, true}) {
      redrawn.assign(c.entries, false);
      order.clear();
      steps.clear();
      if (undo)
        undoLastRename(list, progress);
      else
        renameAll(list, progress);
      EXPECT_EQ(steps, c.steps) << (undo ? "undo" : "rename");
      std::vector<std::size_t> expected(c.entries);
      for (std::size_t i = 0; i < c.entries; ++i) expected[i] = undo ? c.entries - 1 - i : i;
      EXPECT_EQ(order, expected) << (undo ? "undo goes from the last row up" : "the pass goes in list order");
    }
  }
}

TEST(RenamePass, EmptyListSucceedsWithoutProgress) {
  FileList list;
  PassProgress progress;
  progress.squaresChanged = [](std::size_t) { ADD_FAILURE() << "no progress for no entries"; };
  const PassCounts renamed = renameAll(list, progress);
  EXPECT_EQ(renamed.total, 0u);
  EXPECT_EQ(renamed.failed(), 0u);
  EXPECT_EQ(undoLastRename(list, progress).failed(), 0u);
}

TEST(Undo, PutsBackEveryRenamedFileAndKeepsTheRecords) {
  TempDir dir;
  FileList list = listOf(dir, {{"a.txt", "1.txt"}, {"b.txt", "2.txt"}});
  ASSERT_EQ(renameAll(list).succeeded, 2u);
  const PassCounts counts = undoLastRename(list);
  EXPECT_EQ(counts.succeeded, 2u);
  EXPECT_EQ(filesIn(dir, {"a.txt", "b.txt", "1.txt", "2.txt"}),
            (std::map<std::string, std::string>{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
  for (const FileEntry& entry : list.entries) {
    EXPECT_EQ(entry.oldName, entry.undoName);
    EXPECT_EQ(entry.namingStatus, "撤消成功");
    EXPECT_EQ(entry.statusIcon, StatusIcon::Success);
  }
  EXPECT_EQ(list.entries[0].newName, "1.txt");
  // The records stay: a second undo renames each file to the name it already has.
  EXPECT_EQ(undoLastRename(list).succeeded, 2u);
}

// Files the pass could not rename, and rows added after it, have no undo record: undo
// counts them as failures and leaves their files alone.
TEST(Undo, EntriesWithoutARecordFailAndStayPut) {
  TempDir dir;
  writeFile(dir.file("blocker"), "blocker");
  FileList list = listOf(dir, {{"a", "x"}, {"b", "blocker"}});
  ASSERT_EQ(renameAll(list).succeeded, 1u);
  writeFile(dir.file("later"), "later");
  appendEntries(list, {"later"}, dir.path());
  list.entries.back().newName = "x";  // named by a later preview, never renamed

  const PassCounts counts = undoLastRename(list);
  EXPECT_EQ(counts.total, 3u);
  EXPECT_EQ(counts.succeeded, 1u);
  EXPECT_EQ(counts.failed(), 2u);
  const std::vector<std::string> statuses{list.entries[0].namingStatus, list.entries[1].namingStatus,
                                          list.entries[2].namingStatus};
  EXPECT_EQ(statuses, (std::vector<std::string>{"撤消成功", "撤消失败", "撤消失败"}));
  EXPECT_EQ(list.entries[1].statusIcon, StatusIcon::Failure);
  EXPECT_EQ(list.entries[1].oldName, "b");
  EXPECT_EQ(filesIn(dir, {"a", "b", "x", "blocker", "later"}),
            (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"blocker", "blocker"}, {"later", "later"}}));
}

// A pass that renamed b to c and then a to b is undone whole: b goes back before a.
TEST(Undo, PutsBackAWholeChain) {
  TempDir dir;
  FileList list = listOf(dir, {{"b", "c"}, {"a", "b"}});
  ASSERT_EQ(renameAll(list).succeeded, 2u);
  EXPECT_EQ(undoLastRename(list).succeeded, 2u);
  EXPECT_EQ(filesIn(dir, {"a", "b", "c"}), (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}}));
}

TEST(Undo, RestoresNamesThatAreNotUtf8ByteForByte) {
  TempDir dir;
  const std::string gbkName = "\xB8\xE8\xC7\xFA 01.mp3";
  FileList list = listOf(dir, {{gbkName, "01.mp3"}});
  ASSERT_EQ(renameAll(list).succeeded, 1u);
  EXPECT_EQ(readFile(dir.file("01.mp3")), gbkName);
  ASSERT_EQ(undoLastRename(list).succeeded, 1u);
  EXPECT_EQ(list.entries[0].oldName, gbkName);
  EXPECT_EQ(readFile(dir.file(gbkName)), gbkName);
  EXPECT_FALSE(fileExists(dir.file("01.mp3")));
}

}  // namespace
}  // namespace lumo
