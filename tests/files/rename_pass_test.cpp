// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "files/rename_steps.h"
#include "files/rename_undo.h"
#include "rename_cases.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::fileExists;
using test::filesIn;
using test::listOf;
using test::readFile;
using test::Rename;
using test::TempDir;
using test::writeFile;

// The record lives in a directory of its own, so filesIn(dir) compares just the files being
// renamed, and a leftover temporary name there would show up as an extra entry.
class RenamePass : public testing::Test {
 protected:
  std::string recordPath() const { return state.file("last-rename.record"); }
  TempDir dir;
  TempDir state;
};

// The table every order must get right, each pass undone afterwards: every name comes
// back, and no temporary name is left in the directory.
TEST(RenamePassCases, EachCaseInEachOrderAndItsUndo) {
  for (const test::RenameCase& c : test::renameCases()) {
    for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
      const test::OrderExpectation& expected = order == RenameOrder::List ? c.list : c.automatic;
      SCOPED_TRACE(std::string(c.label) + (order == RenameOrder::List ? " list" : " auto"));
      TempDir dir;
      TempDir state;
      // These files stand in the directory but get no row, so the pass can learn of them only from
      // the disk.
      for (const std::string& name : c.others) writeFile(dir.file(name), name);
      FileList list = listOf(dir, c.renames);
      // Taken after listOf, which creates the files of the rows. This is the state the undo has to
      // reach again.
      const std::map<std::string, std::string> before = filesIn(dir);
      const PassResult pass = renameAll(list, order, state.file("record"));
      ASSERT_EQ(pass.status, PassResult::Status::Done);
      EXPECT_EQ(filesIn(dir), expected.after);
      // Counts the rows marked as renamed. The same number must come back from the pass and later
      // from the undo, which ties the marks in the list to both totals.
      std::size_t moved = 0;
      for (std::size_t i = 0; i < list.count(); ++i) {
        const FileEntry& entry = list.entries[i];
        const bool renamed = entry.namingStatus == renamedStatus;
        moved += renamed ? 1 : 0;
        EXPECT_EQ(renamed, !entry.failure.failed()) << i;
        if (entry.conflict.kind == ConflictKind::SameFile) {
          // The earlier entry moved the file; this one is not tried, and says why.
          EXPECT_EQ(failureText(entry.failure),
                    "与第" + std::to_string(entry.conflict.otherEntry + 1) + "行是同一个文件");
          // The check below would misjudge such a row. With "a" to "x" listed twice, "x" does hold
          // the file of "a", yet it was row 0 that moved it.
          continue;
        }
        // Renamed exactly when its target now holds its file.
        const auto target = expected.after.find(c.renames[i].to);
        // File contents decide who got the name. For "a" and "b" both going to "x", "x" holds "a",
        // so row 0 must be marked renamed and row 1 not. An unchanged name such as "b" to "b"
        // counts as renamed, since its target holds its own file.
        EXPECT_EQ(renamed, target != expected.after.end() && target->second == c.renames[i].from) << i;
      }
      EXPECT_EQ(pass.counts.succeeded, moved);
      if (!pass.recorded) {
        // No move to try (no new name is a file name): nothing changed, and nothing is recorded.
        EXPECT_EQ(filesIn(dir), before);
        EXPECT_FALSE(fileExists(state.file("record")));
        continue;
      }

      // Works from the record alone, without the list, so the record has to carry what is needed
      // to reverse swaps and cycles too.
      const UndoResult undo = undoRecordedPass(state.file("record"));
      ASSERT_EQ(undo.status, UndoResult::Status::Done);
      EXPECT_EQ(filesIn(dir), before);
      EXPECT_EQ(undo.counts.succeeded, moved);
      EXPECT_FALSE(fileExists(state.file("record"))) << "undone once, then forgotten";
    }
  }
}

TEST_F(RenamePass, RecordsEachOutcomeWithItsReason) {
  writeFile(dir.file("taken.txt"), "taken");
  // One row for each outcome: a free target, a target already on disk, and no new name at all.
  FileList list = listOf(dir, {{"a.txt", "x.txt"}, {"b.txt", "taken.txt"}, {"c.txt", ""}});
  // A stale mark planted on purpose: x.txt is free, so the pass has to drop it rather than skip
  // the row.
  list.entries[0].conflict = {ConflictKind::Exists};
  const PassResult pass = renameAll(list, RenameOrder::List, recordPath());
  EXPECT_EQ(pass.counts.total, 3u);
  EXPECT_EQ(pass.counts.succeeded, 1u);
  EXPECT_TRUE(pass.recordKept);

  const FileEntry& renamed = list.entries[0];
  // After a success the row describes the file as it now is: the new name becomes oldName, and the
  // former one moves to undoName.
  EXPECT_EQ(renamed.oldName, "x.txt");
  EXPECT_EQ(renamed.undoName, "a.txt");
  EXPECT_EQ(renamed.namingStatus, "更名成功");
  EXPECT_EQ(renamed.statusIcon, StatusIcon::Success);
  EXPECT_EQ(renamed.newNameCell, "") << "a success leaves column 1 as the preview drew it";
  EXPECT_FALSE(renamed.conflict) << "the preview's marks are replaced by the pass's own check";
  EXPECT_EQ(list.entries[1].conflict.kind, ConflictKind::Exists);
  EXPECT_EQ(list.entries[1].failure, RenameFailure::system(EEXIST));
  EXPECT_EQ(failureText(list.entries[1].failure), "目标文件已存在");
  EXPECT_EQ(list.entries[2].failure.cause, FailureCause::NoNewName);
  for (const std::size_t i : {1u, 2u}) {
    const FileEntry& failed = list.entries[i];
    EXPECT_EQ(failed.namingStatus, "更名失败") << i;
    EXPECT_EQ(failed.statusIcon, StatusIcon::Failure) << i;
    EXPECT_EQ(failed.undoName, "") << i;
    EXPECT_EQ(failed.newNameCell, failed.newName) << "column 1 shows the name tried";
  }
  EXPECT_EQ(filesIn(dir), (std::map<std::string, std::string>{
                              {"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}, {"taken.txt", "taken"}}));
}

TEST_F(RenamePass, ProgressGrowsToTwentySquaresAndRedrawsTheRowsDone) {
  struct Case {
    std::size_t entries;
    std::vector<std::pair<std::size_t, std::size_t>> steps;  // (entries done, squares)
  };
  std::vector<std::pair<std::size_t, std::size_t>> everySecond;
  for (std::size_t squares = 1; squares <= 20; ++squares) everySecond.emplace_back(2 * squares, squares);
  // The squares are 20 times the entries done, divided by the total and rounded down. With 3
  // entries that gives 6, 13 and 20. With 40, the first entry gives 0 and so no step, and a square
  // is added at every second entry. A single entry jumps straight to 20.
  const Case cases[] = {{3, {{1, 6}, {2, 13}, {3, 20}}}, {40, everySecond}, {1, {{1, 20}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    TempDir files;
    std::vector<Rename> renames;
    for (std::size_t i = 0; i < c.entries; ++i) renames.push_back({"f" + std::to_string(i), "g" + std::to_string(i)});
    FileList list = listOf(files, renames);
    std::vector<bool> redrawn;
    list.events.changed = [&](std::size_t first, std::size_t last) {
      // Indexes without growing the vector, so redrawn must have one element per row before a pass
      // starts.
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
      // The size of order serves as the number of entries done, so entryDone has to be called for
      // an entry before the squares that it completes are reported.
      steps.emplace_back(order.size(), squares);
      // At each step the rows finished so far must already have been announced through the changed
      // event, so that the bar never runs ahead of the rows on screen.
      for (const std::size_t row : order) EXPECT_TRUE(redrawn[row]) << "row " << row << " is done but not redrawn";
    };
    std::vector<std::size_t> listOrder(c.entries);
    for (std::size_t i = 0; i < c.entries; ++i) listOrder[i] = i;
    // The undo has to come second: it needs the record and the renamed rows that the first round
    // leaves behind.
    for (const bool undo : {false, true}) {
      // Cleared for each round, otherwise redraws from the rename would hide ones that the undo
      // leaves out.
      redrawn.assign(c.entries, false);
      order.clear();
      steps.clear();
      if (undo)
        undoLastRename(list, recordPath(), progress);
      else
        renameAll(list, RenameOrder::List, recordPath(), progress);
      EXPECT_EQ(steps, c.steps) << (undo ? "undo" : "rename");
      EXPECT_EQ(order, listOrder) << (undo ? "undo" : "rename") << " goes in list order";
    }
  }
}

// A pass that tries no move (each new name is the old one, or none) marks its rows as any
// pass does but keeps the record of the pass before it, whose undo still puts it back.
TEST_F(RenamePass, APassThatChangesNoNameKeepsTheRecordOfTheLastOne) {
  FileList list = listOf(dir, {{"a.txt", "b.txt"}, {"c.txt", "d.txt"}});
  // This pass writes the record that the later ones must leave alone. ASSERT, because the rest
  // means nothing without it.
  ASSERT_TRUE(renameAll(list, RenameOrder::List, recordPath()).recorded);
  const std::string record = readFile(recordPath());
  writeFile(dir.file("e.txt"), "e.txt");
  // The appended row has no new name, so it fails in each later pass while the other two succeed.
  appendEntries(list, {"e.txt"}, dir.path());
  // After the first pass oldName is "b.txt" and "d.txt". Copying it into newName gives a rename
  // that succeeds without moving a file.
  for (std::size_t i = 0; i < 2; ++i) list.entries[i].newName = list.entries[i].oldName;
  for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
    const PassResult again = renameAll(list, order, recordPath());
    EXPECT_EQ(again.status, PassResult::Status::Done);
    EXPECT_FALSE(again.recorded);
    EXPECT_EQ(again.counts.total, 3u);
    EXPECT_EQ(again.counts.succeeded, 2u) << "a rename to the same name succeeds";
    EXPECT_EQ(list.entries[0].namingStatus, "更名成功");
    EXPECT_EQ(list.entries[2].namingStatus, "更名失败");
    EXPECT_EQ(list.entries[2].failure, RenameFailure{FailureCause::NoNewName});
    // Compared byte for byte, so rewriting the record with different content would be noticed as
    // well as deleting it.
    EXPECT_EQ(readFile(recordPath()), record);
  }
  const UndoResult undo = undoLastRename(list, recordPath());
  // Two, not three: the record still describes the first pass, from before e.txt joined the list.
  // That the later passes succeeded on the same rows does not stop b.txt and d.txt from going
  // back.
  EXPECT_EQ(undo.counts.succeeded, 2u);
  EXPECT_EQ(filesIn(dir),
            (std::map<std::string, std::string>{{"a.txt", "a.txt"}, {"c.txt", "c.txt"}, {"e.txt", "e.txt"}}));
}

TEST_F(RenamePass, EmptyListSucceedsWithoutProgress) {
  FileList list;
  PassProgress progress;
  // Shared by the rename and the undo below, so a report from either fails the test.
  progress.squaresChanged = [](std::size_t) { ADD_FAILURE() << "no progress for no entries"; };
  const PassResult renamed = renameAll(list, RenameOrder::List, recordPath(), progress);
  EXPECT_EQ(renamed.counts.total, 0u);
  EXPECT_EQ(renamed.counts.failed(), 0u);
  EXPECT_EQ(undoLastRename(list, recordPath(), progress).counts.failed(), 0u);
}

// Another pass or undo, of a window or of the command line, holds the record.
TEST_F(RenamePass, ASecondPassAtOnceIsRefusedAndMovesNothing) {
  FileList list = listOf(dir, {{"a", "b"}});
  {
    // The lock is taken in the same process as the refused calls. One that kept out just other
    // processes, as POSIX fcntl record locks do, would let them through. It is held until the
    // inner block ends.
    const RenameRecordLock::Attempt first = RenameRecordLock::take(recordPath());
    ASSERT_TRUE(first.lock);
    EXPECT_TRUE(RenameRecordLock::isHeld(recordPath()));
    const PassResult refused = renameAll(list, RenameOrder::Auto, recordPath());
    EXPECT_EQ(refused.status, PassResult::Status::Busy);
    EXPECT_EQ(undoRecordedPass(recordPath()).status, UndoResult::Status::Busy);
    EXPECT_EQ(filesIn(dir), (std::map<std::string, std::string>{{"a", "a"}}));
  }
  EXPECT_FALSE(RenameRecordLock::isHeld(recordPath()));
  // The same list is used again, so a refusal must leave its rows fit for a later pass.
  EXPECT_EQ(renameAll(list, RenameOrder::Auto, recordPath()).counts.succeeded, 1u);
}

TEST_F(RenamePass, WithoutARecordNothingIsRenamed) {
  FileList list = listOf(dir, {{"a", "b"}});
  // The record's folder does not exist, so the record cannot be created. The pass has to find this
  // out before its first move, because a move without a record could not be undone.
  EXPECT_EQ(renameAll(list, RenameOrder::List, state.file("no-such-folder/record")).status,
            PassResult::Status::RecordUnwritten);
  EXPECT_EQ(filesIn(dir), (std::map<std::string, std::string>{{"a", "a"}}));
}

// A file of a cycle vanishes between the plan and its move: the moves already made in
// the cycle are taken back, so no file stays under a temporary name.
TEST_F(RenamePass, ACycleThatCannotCloseIsTakenBack) {
  struct Case {
    const char* label;
    std::vector<Rename> renames;
    std::string vanishing;
  };
  const Case cases[] = {
      {"cycle-of-3", {{"a", "b"}, {"b", "c"}, {"c", "a"}}, "b"},
      {"swap", {{"a", "b"}, {"b", "a"}}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir files;
    // The plan is built and carried out by hand instead of through renameAll, since the file has
    // to vanish between these two steps.
    std::vector<RenameRequest> requests;
    for (const Rename& r : c.renames) {
      writeFile(files.file(r.from), r.from);
      // requests.size() is read before the element is added, so the requests are numbered 0, 1, 2
      // in the order of the renames.
      requests.push_back({files.path(), r.from, r.to, requests.size()});
    }
    RenamePlan plan = planRenames(requests, RenameOrder::Auto, false);
    // Confirms that the planner joined the renames into one cycle, 3 or 2 moves long. Without
    // that, there would be no group to take back.
    ASSERT_EQ(plan.steps[0].cycleLength, c.renames.size());
    // Deleted after planning, so the plan still counts on the file and the loss comes to light
    // only during the moves.
    ASSERT_EQ(unlink(files.file(c.vanishing).c_str()), 0);
    std::map<std::size_t, RenameFailure> failures;
    carryOutPlan(plan, ".lumo-test-",
                 [&](std::size_t move, const RenameFailure& failure) { failures[move] = failure; });
    // Each move of the cycle must be reported, including those that the failure kept from being
    // tried.
    ASSERT_EQ(failures.size(), c.renames.size());
    for (std::size_t m = 0; m < c.renames.size(); ++m) {
      // Moves that worked at first count as failed too, because they were taken back.
      EXPECT_TRUE(failures[m].failed()) << m;
      if (c.renames[m].from == c.vanishing) {
        // The missing file's own move must name the real cause. For the others the test asks just
        // that they failed.
        EXPECT_EQ(failures[m], RenameFailure::system(ENOENT)) << m;
      }
    }
    // The survivors keep their own names and contents: without "b", the cycle of three leaves "a"
    // holding "a" and "c" holding "c".
    std::map<std::string, std::string> expected;
    for (const Rename& r : c.renames)
      if (r.from != c.vanishing) expected[r.from] = r.from;
    EXPECT_EQ(filesIn(files), expected);
  }
}

TEST_F(RenamePass, NamesThatAreNotUtf8ComeBackByteForByte) {
  const std::string gbkName = "\xB8\xE8\xC7\xFA 01.mp3";
  // A chain: row 0 must give up the GBK name before row 1 can take it. The bytes are thus tried
  // both as an old and as a new name.
  FileList list = listOf(dir, {{gbkName, "01.mp3"}, {"01.mp3.old", gbkName}});
  ASSERT_EQ(renameAll(list, RenameOrder::Auto, recordPath()).counts.succeeded, 2u);
  EXPECT_EQ(readFile(dir.file("01.mp3")), gbkName);
  ASSERT_EQ(undoLastRename(list, recordPath()).counts.succeeded, 2u);
  // The name returned to the row must match byte for byte. A conversion to UTF-8 on the way
  // through the record would alter it.
  EXPECT_EQ(list.entries[0].oldName, gbkName);
  EXPECT_EQ(filesIn(dir), (std::map<std::string, std::string>{{gbkName, gbkName}, {"01.mp3.old", "01.mp3.old"}}));
}

}  // namespace
}  // namespace lumo
