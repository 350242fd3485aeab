// SPDX-License-Identifier: GPL-3.0-or-later
// The window's undo: the rows of its own pass, rows without a share in it, and the
// record of another pass.
#include <gtest/gtest.h>

#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "files/rename_undo.h"
#include "rename_cases.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

class WindowUndo : public testing::Test {
 protected:
  FileList listOf(const std::vector<test::Rename>& renames) const { return test::listOf(dir, renames); }
  std::vector<std::string> statuses(const FileList& list) const {
    std::vector<std::string> texts;
    for (const FileEntry& entry : list.entries) texts.push_back(entry.namingStatus);
    return texts;
  }
  std::string record() const { return state.file("record"); }

  TempDir dir;
  TempDir state;
};

TEST_F(WindowUndo, PutsBackTheRowsOfItsPass) {
  FileList list = listOf({{"a.txt", "1.txt"}, {"b.txt", "2.txt"}});
  ASSERT_EQ(renameAll(list, RenameOrder::List, record()).counts.succeeded, 2u);
  const UndoResult undo = undoLastRename(list, record());
  EXPECT_EQ(undo.counts.total, 2u);
  EXPECT_EQ(undo.counts.succeeded, 2u);
  for (const char* name : {"a.txt", "b.txt"}) EXPECT_EQ(readFile(dir.file(name)), name);
  for (const FileEntry& entry : list.entries) {
    EXPECT_EQ(entry.oldName, entry.undoName);
    EXPECT_EQ(entry.namingStatus, "撤消成功");
    EXPECT_EQ(entry.statusIcon, StatusIcon::Success);
  }
  EXPECT_EQ(list.entries[0].newName, "1.txt");
  EXPECT_FALSE(fileExists(record()));
}

// Files the pass could not rename, and rows added after it, have no undo record: undo
// counts them as failures and leaves their files alone. A removed row takes its undo
// with it.
TEST_F(WindowUndo, RowsWithoutAShareInThePassFailAndRemovedRowsStayRenamed) {
  writeFile(dir.file("blocker"), "blocker");
  FileList list = listOf({{"a", "x"}, {"b", "blocker"}, {"c", "y"}});
  ASSERT_EQ(renameAll(list, RenameOrder::List, record()).counts.succeeded, 2u);
  removeRows(list, {2});
  writeFile(dir.file("later"), "later");
  appendEntries(list, {"later"}, dir.path());
  list.entries.back().newName = "x";  // named by a later preview, never renamed

  const UndoResult undo = undoLastRename(list, record());
  EXPECT_EQ(undo.counts.total, 3u);
  EXPECT_EQ(undo.counts.succeeded, 1u);
  EXPECT_EQ(statuses(list), (std::vector<std::string>{"撤消成功", "撤消失败", "撤消失败"}));
  EXPECT_EQ(list.entries[1].statusIcon, StatusIcon::Failure);
  EXPECT_EQ(failureText(list.entries[1].failure), "上一次更名没有改动这个文件");
  EXPECT_EQ(list.entries[1].oldName, "b");
  EXPECT_EQ(readFile(dir.file("a")), "a");
  EXPECT_EQ(readFile(dir.file("y")), "c") << "its row was removed";
  EXPECT_EQ(readFile(dir.file("later")), "later");
}

// A pass of the command line replaced the window's record: undo puts that pass back,
// and the window's rows, whose record is gone, fail.
TEST_F(WindowUndo, TheRecordOfAnotherPassIsPutBackWhole) {
  FileList window = listOf({{"a", "1"}});
  ASSERT_EQ(renameAll(window, RenameOrder::List, record()).counts.succeeded, 1u);
  FileList other = listOf({{"b", "2"}, {"c", "3"}});
  ASSERT_EQ(renameAll(other, RenameOrder::List, record()).counts.succeeded, 2u);

  const UndoResult undo = undoLastRename(window, record());
  EXPECT_EQ(undo.counts.total, 3u);
  EXPECT_EQ(undo.counts.succeeded, 2u);
  EXPECT_EQ(failureText(window.entries[0].failure), "撤消记录中没有这个文件");
  EXPECT_EQ(readFile(dir.file("1")), "a");
  EXPECT_EQ(readFile(dir.file("b")), "b");
  EXPECT_EQ(readFile(dir.file("c")), "c");
  ASSERT_EQ(undo.entries.size(), 2u);
  EXPECT_EQ(undo.entries[1].before, "3");
  EXPECT_EQ(undo.entries[1].after, "c");
}

TEST_F(WindowUndo, WithoutARecordEveryRowFails) {
  FileList list = listOf({{"a", "1"}});
  ASSERT_EQ(renameAll(list, RenameOrder::List, record()).counts.succeeded, 1u);
  ASSERT_TRUE(removeRenameRecord(record()));
  const UndoResult undo = undoLastRename(list, record());
  EXPECT_EQ(undo.status, UndoResult::Status::Missing);
  EXPECT_EQ(undo.counts.failed(), 1u);
  EXPECT_EQ(readFile(dir.file("1")), "a");
}

}  // namespace
}  // namespace lumo
