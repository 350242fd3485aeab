// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/auto_order_hint.h"

#include <gtest/gtest.h>

#include "files/conflict_check.h"
#include "rename_cases.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

// Over every case of the rename table: the hint counts exactly the entries whose target is
// taken in list order and free in the automatic order, and leaves the marks as they were.
TEST(AutoOrderHint, CountsWhatOnlyTheListOrderKeepsFromTheirNames) {
  for (const test::RenameCase& c : test::renameCases()) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    for (const std::string& name : c.others) test::writeFile(dir.file(name), name);
    FileList list = test::listOf(dir, c.renames);
    markConflicts(list, list.count(), RenameOrder::List);
    std::size_t expected = 0;
    for (std::size_t i = 0; i < c.renames.size(); ++i)
      if (c.list.conflicts[i] == "exists" && c.automatic.conflicts[i].empty()) ++expected;
    std::vector<NameConflict> marks;
    for (const FileEntry& entry : list.entries) marks.push_back(entry.conflict);

    EXPECT_EQ(conflictsTheAutoOrderResolves(list, list.count()), expected);
    for (std::size_t i = 0; i < list.count(); ++i) EXPECT_EQ(list.entries[i].conflict, marks[i]) << i;
    // Entries beyond those checked count for nothing.
    EXPECT_EQ(conflictsTheAutoOrderResolves(list, 0), 0u);
  }
}

}  // namespace
}  // namespace lumo
