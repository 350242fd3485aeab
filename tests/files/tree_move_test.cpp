// SPDX-License-Identifier: GPL-3.0-or-later
// Moves into other folders: the folder trees that names from tags make. The plan checks the
// whole tree before anything moves, the pass makes the folders it needs, and the undo puts
// every file back and removes the folders the pass made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "files/conflict_check.h"
#include "files/directory_listings.h"
#include "files/rename_pass.h"
#include "files/rename_plan.h"
#include "files/rename_record.h"
#include "files/rename_record_format.h"
#include "files/rename_undo.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::TempDir;

std::set<std::string> treeOf(const TempDir& dir) {
  std::set<std::string> paths;
  for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path()))
    paths.insert(item.path().string().substr(dir.path().size()) + (item.is_directory() ? "/" : ""));
  return paths;
}

struct Move {
  const char* from;  // below the test's folder
  const char* to;    // a path below it, its folders included
};

// A list of the files, each with the new name and folder of its move.
FileList listOf(const TempDir& dir, const std::vector<Move>& moves) {
  FileList list;
  for (const Move& move : moves) {
    const std::filesystem::path from(move.from);
    const std::filesystem::path to(move.to);
    appendEntries(list, {from.filename().string()},
                  dir.path() + (from.has_parent_path() ? from.parent_path().string() + "/" : ""));
    FileEntry& entry = list.entries.back();
    entry.newName = to.filename().string();
    const std::string folder = dir.path() + (to.has_parent_path() ? to.parent_path().string() + "/" : "");
    if (folder != entry.directory) {
      list.newDirectories.push_back(folder);
      entry.newDirectory = static_cast<std::uint32_t>(list.newDirectories.size());
    }
  }
  return list;
}

class TreeMove : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) test::writeFile(dir.file(file), file);
    ASSERT_EQ(mkdir(dir.file("Kept").c_str(), 0755), 0);
    test::writeFile(dir.file("Kept/taken.mp3"), "taken");
  }
  std::string record() const { return state.file("record"); }

  TempDir dir;
  TempDir state;
};

TEST_F(TreeMove, TheCheckSeesTheWholeTreeBeforeAnythingMoves) {
  const FileList list = listOf(dir, {{"a.mp3", "Artist/Album/01.mp3"},
                                     {"b.mp3", "Artist/Album/01.mp3"},
                                     {"c.mp3", "Kept/taken.mp3"},
                                     {"d.mp3", "Artist/Other/02.mp3"}});
  std::vector<RenameRequest> requests;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const FileEntry& entry = list.entries[i];
    requests.push_back({entry.directory, entry.oldName, entry.newName, i, false, newDirectoryOf(list, entry)});
  }
  for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
    const RenamePlan plan = planRenames(requests, order, false);
    EXPECT_EQ(plan.moves[0].conflict, (NameConflict{ConflictKind::Duplicate, 1}));
    EXPECT_EQ(plan.moves[1].conflict, (NameConflict{ConflictKind::Duplicate, 0}));
    EXPECT_EQ(plan.moves[2].conflict.kind, ConflictKind::Exists) << "a file of the target folder holds the name";
    EXPECT_FALSE(plan.moves[3].conflict);
    // Only the folders of moves that can go are to be made, each once, outer ones first.
    EXPECT_EQ(plan.newFolders, (std::vector<std::string>{dir.file("Artist/"), dir.file("Artist/Other/")}));
  }
  EXPECT_EQ(treeOf(dir).size(), 6u) << "nothing moved";
}

// A long list of one folder is checked quickly when its names stay there; a move into
// another folder still meets the names that folder holds.
TEST_F(TreeMove, TheCheckOfALongListOfOneFolderSeesTheFoldersItsFilesGoTo) {
  std::vector<std::string> names;
  std::vector<Move> moves;
  for (int i = 0; i < 100; ++i) names.push_back("song" + std::to_string(i) + ".mp3");
  for (const std::string& name : names) {
    test::writeFile(dir.file(name), name);
    moves.push_back({name.c_str(), name.c_str()});
  }
  moves.back().to = "Kept/taken.mp3";
  FileList list = listOf(dir, moves);
  for (std::size_t i = 0; i + 1 < list.count(); ++i) list.entries[i].newName = "new-" + list.entries[i].oldName;
  DirectoryListings listings;
  EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List, &listings), 1u);
  EXPECT_EQ(list.entries.back().conflict.kind, ConflictKind::Exists);
}

TEST_F(TreeMove, FilesGoIntoFoldersMadeForThemAndComeBackWithTheUndo) {
  const std::set<std::string> before = treeOf(dir);
  for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
    SCOPED_TRACE(order == RenameOrder::List ? "list" : "auto");
    FileList list = listOf(dir, {{"a.mp3", "Artist/Album/01.mp3"},
                                 {"b.mp3", "Artist/Album/02.mp3"},
                                 {"c.mp3", "Kept/03.mp3"},
                                 {"d.mp3", "d.mp3"}});
    const PassResult pass = renameAll(list, order, record());
    ASSERT_EQ(pass.status, PassResult::Status::Done);
    EXPECT_EQ(pass.counts.succeeded, 4u);
    EXPECT_EQ(treeOf(dir),
              (std::set<std::string>{"Artist/", "Artist/Album/", "Artist/Album/01.mp3", "Artist/Album/02.mp3", "Kept/",
                                     "Kept/03.mp3", "Kept/taken.mp3", "d.mp3"}));
    EXPECT_EQ(test::readFile(dir.file("Artist/Album/02.mp3")), "b.mp3");
    EXPECT_EQ(list.entries[0].directory, dir.file("Artist/Album/")) << "a row is where its file went";
    EXPECT_EQ(list.entries[0].oldName, "01.mp3");

    const UndoResult undo = undoLastRename(list, record());
    EXPECT_EQ(undo.counts.succeeded, 4u);
    EXPECT_EQ(treeOf(dir), before) << "every file back, the folders the pass made gone, Kept/ kept";
    EXPECT_EQ(list.entries[0].directory, dir.path());
    EXPECT_EQ(list.entries[0].oldName, "a.mp3");
  }
}

TEST_F(TreeMove, TheRecordHoldsTheFoldersSoThatAnUndoOfItAloneWorks) {
  FileList list = listOf(dir, {{"a.mp3", "New/Deeper/a.mp3"}, {"b.mp3", "Kept/taken.mp3"}});
  const PassResult pass = renameAll(list, RenameOrder::List, record());
  EXPECT_EQ(pass.counts.succeeded, 1u);
  const RenameRecordContents contents = readRenameRecord(record());
  ASSERT_EQ(contents.entries.size(), 2u);
  EXPECT_EQ(contents.entries[0].newDirectory, dir.file("New/Deeper/"));
  EXPECT_EQ(contents.entries[1].newDirectory, dir.file("Kept/"));
  EXPECT_EQ(contents.newFolders, (std::vector<std::string>{dir.file("New/"), dir.file("New/Deeper/")}));
  EXPECT_TRUE(contents.damagedLines.empty());

  const UndoResult undo = undoRecordedPass(record());
  EXPECT_EQ(undo.counts.succeeded, 1u) << "the entry that failed is no undo's";
  EXPECT_FALSE(test::fileExists(dir.file("New")));
  EXPECT_EQ(test::readFile(dir.file("a.mp3")), "a.mp3");
  EXPECT_EQ(test::readFile(dir.file("Kept/taken.mp3")), "taken");
}

// A folder line on the way to no entry's folder is no folder the pass made: it stays.
TEST_F(TreeMove, TheUndoRemovesOnlyFoldersOnTheWayOfItsFiles) {
  FileList list = listOf(dir, {{"a.mp3", "New/a.mp3"}});
  ASSERT_EQ(renameAll(list, RenameOrder::List, record()).counts.succeeded, 1u);
  ASSERT_EQ(mkdir(dir.file("Unrelated").c_str(), 0755), 0);
  std::string forged;
  appendFolderLine(forged, dir.file("Unrelated/"));
  test::writeFile(record(), test::readFile(record()) + forged);
  EXPECT_EQ(undoRecordedPass(record()).counts.succeeded, 1u);
  EXPECT_FALSE(test::fileExists(dir.file("New")));
  EXPECT_TRUE(test::fileExists(dir.file("Unrelated")));
}

TEST_F(TreeMove, AFolderMadeForAFileThatCannotMoveIsNotLeftBehind) {
  FileList list = listOf(dir, {{"gone.mp3", "Empty/x.mp3"}});
  const PassResult pass = renameAll(list, RenameOrder::List, record());
  EXPECT_EQ(pass.counts.succeeded, 0u);
  EXPECT_FALSE(test::fileExists(dir.file("Empty")));
}

// A swap between two folders would need a temporary name in one of them: the pass does not
// go through one, and both stay.
TEST_F(TreeMove, NoCycleAcrossFolders) {
  FileList list = listOf(dir, {{"a.mp3", "Kept/taken.mp3"}, {"Kept/taken.mp3", "a.mp3"}});
  const PassResult pass = renameAll(list, RenameOrder::Auto, record());
  EXPECT_EQ(pass.counts.succeeded, 0u);
  EXPECT_EQ(list.entries[0].conflict.kind, ConflictKind::Exists);
  EXPECT_EQ(test::readFile(dir.file("a.mp3")), "a.mp3");
}

// A pass renames; it does not copy: a target on another file system is refused before
// anything moves, with its reason.
TEST_F(TreeMove, AFolderOnAnotherFileSystemIsRefused) {
  struct stat here {};
  struct stat shm {};
  if (stat(dir.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  char pattern[] = "/dev/shm/lumo-tree-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string elsewhere = std::string(pattern) + "/";
  FileList list = listOf(dir, {{"a.mp3", "a.mp3"}});
  list.newDirectories.push_back(elsewhere + "Album/");
  list.entries[0].newDirectory = 1;
  const PassResult pass = renameAll(list, RenameOrder::List, record());
  EXPECT_EQ(pass.counts.succeeded, 0u);
  EXPECT_EQ(list.entries[0].conflict.kind, ConflictKind::OtherFileSystem);
  EXPECT_EQ(failureText(list.entries[0].failure), "不在同一文件系统");
  EXPECT_TRUE(test::fileExists(dir.file("a.mp3")));
  EXPECT_FALSE(test::fileExists(elsewhere + "Album")) << "no folder made for it";
  std::filesystem::remove_all(elsewhere);
}

}  // namespace
}  // namespace lumo
