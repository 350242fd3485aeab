// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "files/conflict_check.h"
#include "files/rename_plan.h"
#include "rename_cases.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::renameCases;
using test::TempDir;
using test::writeFile;

std::string described(const NameConflict& conflict) {
  std::string text(conflictKeyword(conflict.kind));
  if (conflict.kind == ConflictKind::Duplicate || conflict.kind == ConflictKind::SameFile)
    text += ":" + std::to_string(conflict.otherEntry);
  return text;
}

std::vector<std::string> conflictsOf(const RenamePlan& plan, std::size_t count) {
  std::vector<std::string> conflicts;
  for (std::size_t i = 0; i < count; ++i) conflicts.push_back(described(plan.moves[i].conflict));
  return conflicts;
}

// Every case, in both orders, checked twice: with its own few entries (each name looked
// up by itself) and behind a hundred unrelated ones (the directory read whole).
TEST(PlanRenames, FindsEveryConflictInEitherOrder) {
  for (const test::RenameCase& c : renameCases()) {
    for (const std::size_t padding : {std::size_t{0}, std::size_t{100}}) {
      for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
        SCOPED_TRACE(std::string(c.label) + (order == RenameOrder::List ? " list" : " auto") +
                     (padding ? " read whole" : " looked up"));
        TempDir dir;
        for (const std::string& name : c.others) writeFile(dir.file(name), name);
        std::vector<RenameRequest> requests;
        for (const test::Rename& r : c.renames) {
          writeFile(dir.file(r.from), r.from);
          requests.push_back({dir.path(), r.from, r.to, requests.size()});
        }
        std::vector<std::string> padNames;
        for (std::size_t i = 0; i < 2 * padding; ++i) padNames.push_back("pad" + std::to_string(i));
        for (std::size_t i = 0; i < padding; ++i) {
          writeFile(dir.file(padNames[i]), padNames[i]);
          requests.push_back({dir.path(), padNames[i], padNames[padding + i], requests.size()});
        }
        const RenamePlan plan = planRenames(requests, order, true);
        const auto& expected = (order == RenameOrder::List ? c.list : c.automatic).conflicts;
        EXPECT_EQ(conflictsOf(plan, c.renames.size()), expected);
        // The same through a listing kept for the next check, and through that one.
        DirectoryListings listings;
        for (int check = 0; check < 2; ++check)
          EXPECT_EQ(conflictsOf(planRenames(requests, order, false, &listings), c.renames.size()), expected);
        struct stat info {};
        ASSERT_EQ(lstat(dir.file(c.renames[0].from).c_str(), &info), 0);
        EXPECT_EQ(plan.moves[0].source, (FileIdentity{info.st_dev, info.st_ino}));
      }
    }
  }
}

// The preview's check of a long list through a kept listing marks what the plan marks,
// whether the list is one whose moves are all free (checked without a plan) or not: each
// case behind a hundred entries of the same folder, in both orders, and checked again.
TEST(MarkConflicts, ALongListIsMarkedAsThePlanMarksIt) {
  for (const test::RenameCase& c : renameCases()) {
    for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
      SCOPED_TRACE(std::string(c.label) + (order == RenameOrder::List ? " list" : " auto"));
      TempDir dir;
      for (const std::string& name : c.others) writeFile(dir.file(name), name);
      FileList list = test::listOf(dir, c.renames);
      std::vector<std::string> padNames;
      for (int i = 0; i < 100; ++i) padNames.push_back("pad" + std::to_string(i));
      for (const std::string& name : padNames) writeFile(dir.file(name), name);
      appendEntries(list, padNames, dir.path());
      for (std::size_t i = c.renames.size(); i < list.count(); ++i)
        list.entries[i].newName = list.entries[i].oldName + ".new";
      const auto& expected = (order == RenameOrder::List ? c.list : c.automatic).conflicts;
      DirectoryListings listings;
      for (int check = 0; check < 2; ++check) {
        markConflicts(list, list.count(), order, &listings);
        std::vector<std::string> marks;
        for (std::size_t i = 0; i < c.renames.size(); ++i) marks.push_back(described(list.entries[i].conflict));
        EXPECT_EQ(marks, expected);
        for (std::size_t i = c.renames.size(); i < list.count(); ++i)
          ASSERT_EQ(list.entries[i].conflict, NameConflict{}) << list.entries[i].oldName;
      }
    }
  }
}

std::vector<std::pair<std::size_t, std::size_t>> stepsOf(const RenamePlan& plan) {
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  for (const PlannedStep& step : plan.steps) steps.emplace_back(step.move, step.cycleLength);
  return steps;
}

// In auto order a chain goes from its free end back and a cycle is one step of its
// whole length; list order keeps the list.
TEST(PlanRenames, OrdersChainsAndCycles) {
  struct Case {
    const char* label;
    std::vector<test::Rename> renames;
    std::vector<std::pair<std::size_t, std::size_t>> autoSteps;  // (move, cycle length)
  };
  const Case cases[] = {
      {"chain", {{"a", "b"}, {"b", "c"}, {"c", "d"}}, {{2, 1}, {1, 1}, {0, 1}}},
      {"chain-from-its-middle", {{"b", "c"}, {"a", "b"}, {"c", "d"}}, {{2, 1}, {0, 1}, {1, 1}}},
      {"swap", {{"a", "b"}, {"b", "a"}}, {{0, 2}, {1, 0}}},
      {"cycle-then-a-blocked-move",
       {{"x", "taken"}, {"b", "c"}, {"c", "a"}, {"a", "b"}},
       {{1, 3}, {2, 0}, {3, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeFile(dir.file("taken"), "taken");
    std::vector<RenameRequest> requests;
    for (const test::Rename& r : c.renames) {
      writeFile(dir.file(r.from), r.from);
      requests.push_back({dir.path(), r.from, r.to, requests.size()});
    }
    EXPECT_EQ(stepsOf(planRenames(requests, RenameOrder::Auto, false)), c.autoSteps);
    std::vector<std::pair<std::size_t, std::size_t>> listSteps;
    for (std::size_t i = 0; i < c.renames.size(); ++i) listSteps.emplace_back(i, 1);
    EXPECT_EQ(stepsOf(planRenames(requests, RenameOrder::List, false)), listSteps);
  }
}

// One directory under two spellings is one directory; two directories are two.
TEST(PlanRenames, NamesMeetOnlyInTheSameDirectory) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.file("other").c_str(), 0755), 0);
  for (const char* name : {"a", "b", "other/c"}) writeFile(dir.file(name), name);
  const std::string spelledOtherwise = dir.path() + "./";
  const std::string other = dir.file("other/");
  const std::vector<RenameRequest> requests = {
      {dir.path(), "a", "x", 0}, {spelledOtherwise, "b", "x", 1}, {other, "c", "x", 2}};
  const RenamePlan plan = planRenames(requests, RenameOrder::List, false);
  EXPECT_EQ(conflictsOf(plan, 3), (std::vector<std::string>{"duplicate:1", "duplicate:0", ""}));
  EXPECT_EQ(plan.places.size(), 2u);
}

TEST(PlanRenames, ADirectoryThatCannotBeOpenedTellsNothing) {
  const RenamePlan plan = planRenames({{"/no/such/folder/", "a", "b", 0}}, RenameOrder::Auto, true);
  ASSERT_EQ(plan.moves.size(), 1u);
  EXPECT_FALSE(plan.moves[0].conflict);
  EXPECT_FALSE(plan.moves[0].source.known());
  EXPECT_FALSE(plan.places[plan.moves[0].place].isOpen());
}

TEST(ConflictTexts, EachKindInChineseAndAsAKeyword) {
  EXPECT_EQ(conflictText({ConflictKind::Duplicate, 2}), "与第3行的新文件名相同");
  EXPECT_EQ(conflictText({ConflictKind::Exists}), "与已有文件同名");
  EXPECT_EQ(conflictText({ConflictKind::Invalid}), "文件名不合法");
  EXPECT_EQ(conflictText({ConflictKind::TooLong}), "文件名过长");
  EXPECT_EQ(conflictText({}), "");
  EXPECT_EQ(conflictKeyword(ConflictKind::TooLong), "tooLong");
}

// exFAT and NTFS count a name in UTF-16 units, 255 of them, whatever its bytes in UTF-8.
TEST(NameProblem, ANameIsAsLongAsItsFileSystemCountsIt) {
  std::string emoji;
  for (int i = 0; i < 127; ++i) emoji += "\xF0\x9F\x98\x80";
  struct Case {
    const char* name;
    std::string fileName;
    ConflictKind inBytes;
    ConflictKind inUnits;
  };
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
  const Case cases[] = {
      {"255-bytes", std::string(251, 'x') + ".txt", ConflictKind::None, ConflictKind::None},
      {"256-bytes", std::string(252, 'x') + ".txt", ConflictKind::TooLong, ConflictKind::TooLong},
      {"404-bytes-204-units", accents + ".txt", ConflictKind::TooLong, ConflictKind::None},
      {"255-units-of-surrogate-pairs", emoji + "a", ConflictKind::TooLong, ConflictKind::None},
      {"256-units-of-surrogate-pairs", emoji + "ab", ConflictKind::TooLong, ConflictKind::TooLong},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(nameProblem(test.fileName, 255, NameMeasure::bytes), test.inBytes) << test.name;
    EXPECT_EQ(nameProblem(test.fileName, 255, NameMeasure::utf16Units), test.inUnits) << test.name;
  }
}

// The preview marks the rows it showed and clears the marks of the others.
TEST(MarkConflicts, MarksThePreviewedRowsOnly) {
  TempDir dir;
  FileList list;
  for (const char* name : {"a", "b", "c"}) writeFile(dir.file(name), name);
  appendEntries(list, {"a", "b", "c"}, dir.path());
  for (FileEntry& entry : list.entries) entry.newName = "same";
  list.entries[2].conflict = {ConflictKind::Exists};
  EXPECT_EQ(markConflicts(list, 2, RenameOrder::List), 2u);
  EXPECT_EQ(list.entries[0].conflict, (NameConflict{ConflictKind::Duplicate, 1}));
  EXPECT_EQ(list.entries[1].conflict, (NameConflict{ConflictKind::Duplicate, 0}));
  EXPECT_FALSE(list.entries[2].conflict);
}

// The preview's check keeps what it read of a folder of many files: a keystroke reads it
// again only when a name in it came or went, and finds what the folder holds either way.
TEST(MarkConflicts, AKeptListingServesUntilTheFolderChanges) {
  TempDir dir;
  FileList list;
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("file" + std::to_string(i));
  for (const std::string& name : names) writeFile(dir.file(name), name);
  appendEntries(list, names, dir.path());
  for (FileEntry& entry : list.entries) entry.newName = entry.oldName + ".new";
  // A stamp counts once the folder has been still for a moment.
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); };
  settle();
  DirectoryListings listings;
  for (int check = 0; check < 3; ++check)
    EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List, &listings), 0u);

  writeFile(dir.file("file7.new"), "there now");
  EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List, &listings), 1u) << "a name came";
  EXPECT_EQ(list.entries[7].conflict, NameConflict{ConflictKind::Exists});
  settle();
  EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List, &listings), 1u);
  // Replaced by a file renamed over it, and then gone: each changes the folder.
  writeFile(dir.file("other"), "other");
  ASSERT_EQ(::rename(dir.file("other").c_str(), dir.file("file7.new").c_str()), 0);
  EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List, &listings), 1u);
  settle();
  ASSERT_EQ(::unlink(dir.file("file7.new").c_str()), 0);
  EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List, &listings), 0u) << "a name went";
  // A source gone from the folder holds its name no more.
  settle();
  ASSERT_EQ(::unlink(dir.file("file3").c_str()), 0);
  list.entries[2].newName = "file3";  // before file3 would have left it
  EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List, &listings), 0u);
  EXPECT_EQ(markConflicts(list, list.count(), RenameOrder::List), 0u);
}

}  // namespace
}  // namespace lumo
