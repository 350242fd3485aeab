// SPDX-License-Identifier: GPL-3.0-or-later
// Folders as rows of the list: a folder renamed in the same pass as the files below it, the
// rows that follow it, and the undo that puts the whole tree back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "files/added_paths.h"
#include "files/rename_pass.h"
#include "files/rename_undo.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::TempDir;

// Every path below the directory, folders ending with "/".
std::set<std::string> treeOf(const TempDir& dir) {
  // A set makes the comparison independent of the order in which the iterator visits entries,
  // which the standard leaves unspecified.
  std::set<std::string> paths;
  for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path()))
    paths.insert(item.path().string().substr(dir.path().size()) + (item.is_directory() ? "/" : ""));
  return paths;
}

// Reads the rows, not the disk, and keeps list order. Together with treeOf it shows whether the
// list and the directory still agree.
std::vector<std::string> rowsOf(const FileList& list, const TempDir& dir) {
  std::vector<std::string> rows;
  for (const FileEntry& entry : list.entries)
    rows.push_back(entry.directory.substr(dir.path().size()) + entry.oldName + (entry.isFolder ? "/" : ""));
  return rows;
}

class FolderRename : public testing::Test {
 protected:
  void SetUp() override {
    // Parents come before children because mkdir creates a single level.
    for (const char* folder : {"album", "album/disc", "album/disc/extra"})
      ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0755), 0);
    for (const char* file : {"album/a.txt", "album/disc/b.txt", "album/disc/extra/c.txt"})
      test::writeFile(dir.file(file), file);
  }
  std::string record() const { return state.file("record"); }

  TempDir dir;
  // Kept apart from dir so that the record does not turn up in treeOf(dir).
  TempDir state;
};

TEST_F(FolderRename, AFolderAndTheFilesBelowItInOnePassThenUndone) {
  FileList list;
  addFolder(list, dir.file("album/"), {.subfolders = true, .itself = true});
  // Checked with ASSERT because the new names below are paired with the rows by index. A folder's
  // row stands directly before the rows of what it contains.
  ASSERT_EQ(rowsOf(list, dir), (std::vector<std::string>{"album/", "album/a.txt", "album/disc/", "album/disc/b.txt",
                                                         "album/disc/extra/", "album/disc/extra/c.txt"}));
  const char* newNames[] = {"Album 2004", "A.txt", "CD 1", "B.txt", "Bonus", "C.txt"};
  for (std::size_t i = 0; i < list.count(); ++i) list.entries[i].newName = newNames[i];
  const std::set<std::string> before = treeOf(dir);

  for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
    SCOPED_TRACE(order == RenameOrder::List ? "list" : "auto");
    // Each order works on its own copy, since a pass rewrites names and directories in the rows.
    // The disk needs no such copy: the undo at the end of the round restores it.
    FileList pass = list;
    std::vector<std::size_t> done;
    PassProgress progress;
    progress.entryDone = [&](std::size_t index, bool) { done.push_back(index); };
    // Were row 0 renamed first, the directories held by rows 1 to 5 would name a folder "album"
    // that is gone. Working from the inside out keeps those paths valid until their own move.
    const PassResult result = renameAll(pass, order, record(), progress);
    ASSERT_EQ(result.status, PassResult::Status::Done);
    EXPECT_EQ(result.counts.succeeded, 6u);
    // The inner ones first: each folder after every entry below it.
    EXPECT_EQ(done, (std::vector<std::size_t>{5, 3, 4, 1, 2, 0}));
    EXPECT_EQ(treeOf(dir),
              (std::set<std::string>{"Album 2004/", "Album 2004/A.txt", "Album 2004/CD 1/", "Album 2004/CD 1/B.txt",
                                     "Album 2004/CD 1/Bonus/", "Album 2004/CD 1/Bonus/C.txt"}));
    // The rows are where the folders took them, so that the next pass finds them.
    EXPECT_EQ(rowsOf(pass, dir),
              (std::vector<std::string>{"Album 2004/", "Album 2004/A.txt", "Album 2004/CD 1/", "Album 2004/CD 1/B.txt",
                                        "Album 2004/CD 1/Bonus/", "Album 2004/CD 1/Bonus/C.txt"}));

    // Given the rows as well as the record, the undo must restore both: the tree on disk, and the
    // old names and directories in the list.
    const UndoResult undo = undoLastRename(pass, record());
    ASSERT_EQ(undo.status, UndoResult::Status::Done);
    EXPECT_EQ(undo.counts.succeeded, 6u);
    EXPECT_EQ(treeOf(dir), before);
    EXPECT_EQ(rowsOf(pass, dir), rowsOf(list, dir));
    for (const FileEntry& entry : pass.entries) EXPECT_EQ(entry.namingStatus, restoredStatus) << entry.oldName;
  }
}

TEST_F(FolderRename, TheRecordAloneBringsTheTreeBack) {
  FileList list;
  addFolder(list, dir.file("album/"), {.subfolders = true, .itself = true});
  for (FileEntry& entry : list.entries) entry.newName = "new " + entry.oldName;
  // Folders and files alike get a new name here, so no part of the old tree survives under its old
  // path and the record has to supply all six names.
  ASSERT_EQ(renameAll(list, RenameOrder::List, record()).counts.succeeded, 6u);
  // As the command line undoes it, with no rows: the outer folders first.
  const std::set<std::string> renamed = treeOf(dir);
  // Going outward in, "new album" becomes "album" again before "album/new disc" is looked up, so
  // each inner path is valid when its turn comes.
  const UndoResult undo = undoRecordedPass(record());
  EXPECT_EQ(undo.counts.succeeded, 6u);
  EXPECT_EQ(treeOf(dir), (std::set<std::string>{"album/", "album/a.txt", "album/disc/", "album/disc/b.txt",
                                                "album/disc/extra/", "album/disc/extra/c.txt"}))
      << "renamed: " << renamed.size();
}

TEST_F(FolderRename, AFolderThatWouldTakeAnExistingNameIsAConflict) {
  // The obstacle is a folder that is not in the list, so the clash can be seen only on disk.
  ASSERT_EQ(mkdir(dir.file("taken").c_str(), 0755), 0);
  FileList list;
  addFolder(list, dir.file("album/"), {.itself = true});
  // Row 0 is the folder itself, and it alone gets a new name, so zero successes means that it did
  // not move.
  list.entries[0].newName = "taken";
  const PassResult result = renameAll(list, RenameOrder::List, record());
  EXPECT_EQ(result.counts.succeeded, 0u);
  EXPECT_EQ(list.entries[0].conflict.kind, ConflictKind::Exists);
  // The file is still reachable through the old folder name, so the folder stayed where it was.
  EXPECT_TRUE(test::fileExists(dir.file("album/a.txt")));
}

}  // namespace
}  // namespace lumo
