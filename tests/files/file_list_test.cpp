// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "files/file_list.h"

namespace lumo {
namespace {

// Exercises how a FileList grows, shrinks and is reordered, and which events it raises on the way.
// The tests drive appendEntries, removeRows, shiftRows and moveRowsTo on lists made in memory,
// then read the outcome back from the entries, mostly as their names in list order. Tests that
// watch notifications put lambdas over local variables into list.events before the change they
// check. The test of moves starts from numbered rows made by listOf and condenses the resulting
// order into a string of digits with orderOf.
std::vector<std::string> oldNames(const FileList& list) {
  std::vector<std::string> names;
  for (const FileEntry& entry : list.entries) names.push_back(entry.oldName);
  return names;
}

TEST(FileList, AppendKeepsOrderAndDuplicates) {
  FileList list;
  appendEntries(list, {"b.txt", "a.txt"}, "/music/");
  appendEntries(list, {"b.txt"}, "/music/");
  // The second "b.txt" has the same directory and name as the first and still gets its own row, so
  // a path does not identify a row.
  EXPECT_EQ(oldNames(list), (std::vector<std::string>{"b.txt", "a.txt", "b.txt"}));
  const FileEntry& entry = list.entries[2];
  EXPECT_EQ(entry.directory, "/music/");
  EXPECT_EQ(entry.statusIcon, StatusIcon::None);
  EXPECT_TRUE(entry.newName.empty() && entry.namingStatus.empty() && entry.tagStatus.empty() && entry.undoName.empty());
}

TEST(FileList, GrowsPastFiftyEntries) {
  FileList list;
  for (int i = 0; i < 51; ++i) appendEntries(list, {std::to_string(i)}, "/d/");
  EXPECT_EQ(list.count(), 51u);
  EXPECT_EQ(list.entries[50].oldName, "50");
}

TEST(FileList, AppendBlanksStatusesLeftByARenamePass) {
  FileList list;
  appendEntries(list, {"a", "b"}, "/d/");
  list.entries[0].namingStatus = "更名成功";
  list.entries[0].statusIcon = StatusIcon::Success;
  list.entries[1].namingStatus = "更名失败";
  list.entries[1].statusIcon = StatusIcon::Failure;
  // The append must also clear the marks of the rows already there, a success and a failure alike,
  // not just start the new row blank.
  appendEntries(list, {"c"}, "/d/");
  for (const FileEntry& entry : list.entries) {
    EXPECT_EQ(entry.namingStatus, "");
    EXPECT_EQ(entry.statusIcon, StatusIcon::None);
  }
}

TEST(FileList, RemoveRowsKeepsTheOthersInOrder) {
  FileList list;
  appendEntries(list, {"r0", "r1", "r2", "r3", "r4"}, "/d/");
  list.entries[1].undoName = "was-r1";
  // Both indices count rows before the removal, and they come unsorted. Taking out row 1 first and
  // then row 3 of the shortened list would wrongly remove r4 instead of r3.
  removeRows(list, {3, 1});
  EXPECT_EQ(oldNames(list), (std::vector<std::string>{"r0", "r2", "r4"}));
  for (const FileEntry& entry : list.entries) EXPECT_EQ(entry.undoName, "") << "the undo record goes with its entry";
  removeRows(list, {});
  EXPECT_EQ(list.count(), 3u);
}

TEST(FileList, RemovingManyScatteredRowsResetsTheView) {
  FileList list;
  std::vector<std::string> names;
  std::vector<std::size_t> odd;
  for (std::size_t i = 0; i < 200; ++i) {
    names.push_back(std::to_string(i));
    // No two odd rows are neighbours, so the 100 rows form 100 separate ranges. The test expects a
    // single reset in place of 100 removal events.
    if (i % 2 == 1) odd.push_back(i);
  }
  appendEntries(list, names, "/d/");
  int resets = 0;
  int removals = 0;
  list.events.beforeReset = [&] { ++resets; };
  list.events.beforeRemove = [&](std::size_t, std::size_t) { ++removals; };
  removeRows(list, odd);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(removals, 0);
  ASSERT_EQ(list.count(), 100u);
  for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(list.entries[i].oldName, std::to_string(2 * i));
}

TEST(FileList, EventsBracketEveryChange) {
  FileList list;
  std::vector<std::string> log;
  // Logging the count here shows that the event comes before the list changes: "at 0" now,
  // "inserted 3" afterwards.
  list.events.beforeInsert = [&](std::size_t first, std::size_t last) {
    log.push_back("insert " + std::to_string(first) + "-" + std::to_string(last) + " at " +
                  std::to_string(list.count()));
  };
  list.events.afterInsert = [&] { log.push_back("inserted " + std::to_string(list.count())); };
  list.events.beforeRemove = [&](std::size_t first, std::size_t last) {
    log.push_back("remove " + std::to_string(first) + "-" + std::to_string(last));
  };
  list.events.afterRemove = [&] { log.push_back("removed " + std::to_string(list.count())); };
  appendEntries(list, {"a", "b", "c"}, "/d/");
  // Neighbouring rows are reported as one range, "remove 0-1". The empty append after it must
  // leave no line in the log.
  removeRows(list, {0, 1});
  appendEntries(list, {}, "/d/");
  EXPECT_EQ(log, (std::vector<std::string>{"insert 0-2 at 0", "inserted 3", "remove 0-1", "removed 1"}));
}

FileList listOf(std::size_t count) {
  FileList list;
  for (std::size_t i = 0; i < count; ++i) appendEntries(list, {"r" + std::to_string(i)}, "/d/");
  return list;
}

std::string orderOf(const FileList& list) {
  std::string order;
  // Drops the leading "r", so five untouched rows read "01234". The result is unambiguous only
  // while row numbers have one digit.
  for (const FileEntry& entry : list.entries) order += entry.oldName.substr(1);
  return order;
}

TEST(FileList, RowsMovedByHand) {
  struct Case {
    const char* name;
    std::vector<std::size_t> rows;
    enum { Up, Down, To } how;
    std::size_t destination;
    const char* order;
    std::vector<std::size_t> places;
  };
  // A destination is a gap in the list before the move, with 5 being the end. For "to-the-middle",
  // rows 1 and 2 lie before gap 3 and stay ahead, then come 0 and 4, then 3: "12043", with the
  // moved rows at 2 and 3.
  const Case cases[] = {
      {"up-one", {2}, Case::Up, 0, "02134", {1}},
      {"up-scattered", {1, 3}, Case::Up, 0, "10324", {0, 2}},
      {"up-block-at-the-top-stays", {0, 1, 3}, Case::Up, 0, "01324", {0, 1, 2}},
      {"down-block", {2, 3}, Case::Down, 0, "01423", {3, 4}},
      {"down-last-stays", {1, 4}, Case::Down, 0, "02134", {2, 4}},
      {"up-duplicates-and-past-the-end", {3, 3, 9}, Case::Up, 0, "01324", {2}},
      {"to-the-front", {3, 1}, Case::To, 0, "13024", {0, 1}},
      {"to-the-end", {0, 2}, Case::To, 5, "13402", {3, 4}},
      {"to-the-middle", {0, 4}, Case::To, 3, "12043", {2, 3}},
      {"onto-itself", {2}, Case::To, 2, "01234", {2}},
  };
  for (const Case& c : cases) {
    FileList list = listOf(5);
    // Starting values beyond the span of five rows: if no event comes, first stays 99 and the
    // check of a moved row fails.
    std::size_t first = 99;
    std::size_t last = 0;
    list.events.changed = [&](std::size_t from, std::size_t to) {
      first = std::min(first, from);
      last = std::max(last, to);
    };
    const std::vector<std::size_t> places =
        c.how == Case::To ? moveRowsTo(list, c.rows, c.destination) : shiftRows(list, c.rows, c.how == Case::Up);
    // moveRowsTo orders the rows as the list does; the same names then stand at `places`.
    EXPECT_EQ(orderOf(list), c.order) << c.name;
    EXPECT_EQ(places, c.places) << c.name;
    const std::string order = c.order;
    // Only rows whose content differs must lie in the reported span, so a wider span passes, and
    // "onto-itself" demands no event.
    for (std::size_t row = 0; row < 5; ++row)
      if (order[row] != static_cast<char>('0' + row)) {
        EXPECT_LE(first, row) << c.name << ": the view hears of row " << row;
        EXPECT_GE(last, row) << c.name << ": the view hears of row " << row;
      }
  }
}

}  // namespace
}  // namespace lumo
