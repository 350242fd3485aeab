// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/list_filter.h"

namespace lumo {
namespace {

// Builds a list from plain names, applies one filter to it and returns the old names that are
// left, in list order. The table test and the code page test go through this helper, while the
// last test calls applyListFilter itself to look at the other fields and the return value. The
// directory is "/music/" on purpose: the row that searches for "music" must find nothing, because
// a filter looks at names and not at paths.
std::vector<std::string> namesLeft(const std::vector<std::string>& names, const ListFilter& filter,
                                   const char* codePage = "GBK") {
  FileList list;
  appendEntries(list, names, "/music/");
  applyListFilter(list, filter, codePage);
  std::vector<std::string> left;
  for (const FileEntry& entry : list.entries) left.push_back(entry.oldName);
  return left;
}

TEST(ListFilter, RemovesOrKeepsTheMatchingRows) {
  using enum FilterAction;
  using enum FilterMatch;
  // An extension is what follows the last dot, so "song.mp3.bak" does not count as mp3, and a bare
  // "mp3" has no extension at all. The filter text is compared without a dot, which is why ".mp3"
  // matches nothing. Letter case is ignored, beyond ASCII too: "äb" finds "ÄBC.txt".
  const struct {
    const char* name;
    ListFilter filter;
    std::vector<std::string> before, after;
  } cases[] = {
      {"extension/any-case",
       {RemoveMatching, Extension, "MP3"},
       {"song.mp3", "TRACK.Mp3", "song.mp3.bak", "mp3", "a.txt"},
       {"song.mp3.bak", "mp3", "a.txt"}},
      {"extension/typed-with-dot-matches-nothing", {RemoveMatching, Extension, ".mp3"}, {"a.mp3"}, {"a.mp3"}},
      {"extension/keep",
       {KeepMatching, Extension, "mp3"},
       {"a.mp3", "b.txt", "C.MP3", "mp3", "d.mp3x"},
       {"a.mp3", "C.MP3"}},
      {"contains/keep-any-case",
       {KeepMatching, ContainedText, "abc"},
       {"xABCx.txt", "ab-c.txt", "abc"},
       {"xABCx.txt", "abc"}},
      {"contains/extension-is-part-of-the-name", {RemoveMatching, ContainedText, "mp3"}, {"a.mp3", "b.txt"}, {"b.txt"}},
      {"contains/not-the-directory", {RemoveMatching, ContainedText, "music"}, {"a.mp3"}, {"a.mp3"}},
      {"contains/case-beyond-ascii", {KeepMatching, ContainedText, "äb"}, {"ÄBC.txt", "abc.txt"}, {"ÄBC.txt"}},
      // An old GBK name is searched as the list shows it, decoded.
      {"contains/gbk-name",
       {RemoveMatching, ContainedText, "七里"},
       {"\xC6\xDF\xC0\xEF\xCF\xE3.mp3", "b.mp3"},
       {"b.mp3"}},
      {"contains/nothing-matches", {RemoveMatching, ContainedText, "zzz"}, {"a", "b"}, {"a", "b"}},
      {"keep/nothing-matches-empties-the-list", {KeepMatching, ContainedText, "zzz"}, {"a", "b"}, {}},
  };
  // The comparison covers order as well, so rows that stay must not change places.
  for (const auto& c : cases) EXPECT_EQ(namesLeft(c.before, c.filter), c.after) << c.name;
}

// The same bytes read in the code page the list shows them in.
TEST(ListFilter, ReadsNamesInTheChosenCodePage) {
  const std::string big5 = "\xAE\xC9\xB6\xA1.txt";  // 時間.txt in Big5
  const ListFilter filter{FilterAction::RemoveMatching, FilterMatch::ContainedText, "時間"};
  EXPECT_EQ(namesLeft({big5}, filter, "BIG5"), std::vector<std::string>{});
  // Read as GBK, the same four bytes are other characters, so the text is not found and the row
  // stays.
  EXPECT_EQ(namesLeft({big5}, filter, "GBK"), std::vector<std::string>{big5});
}

TEST(ListFilter, TheRowsThatStayKeepTheirFieldsAndTheCountIsReturned) {
  FileList list;
  appendEntries(list, {"a.mp3", "b.txt", "c.mp3", "d.txt"}, "/music/");
  // Row 2 gets values that differ from a fresh entry's. Once b.txt is gone it becomes row 1, and
  // the checks below look for the values there, which shows that the whole entry moved up.
  list.entries[2].newName = "new.mp3";
  list.entries[2].namingStatus = "更名成功";
  list.entries[2].statusIcon = StatusIcon::Success;
  list.entries[2].undoName = "old.mp3";
  // b.txt and d.txt are removed; a.mp3 and c.mp3 stay.
  EXPECT_EQ(applyListFilter(list, {FilterAction::RemoveMatching, FilterMatch::Extension, "txt"}, "GBK"), 2u);
  // Stops the test here if the count is wrong, since the lines below index rows 0 and 1.
  ASSERT_EQ(list.count(), 2u);
  EXPECT_EQ(list.entries[0].oldName, "a.mp3");
  EXPECT_EQ(list.entries[1].oldName, "c.mp3");
  EXPECT_EQ(list.entries[1].newName, "new.mp3");
  EXPECT_EQ(list.entries[1].namingStatus, "更名成功");
  EXPECT_EQ(list.entries[1].statusIcon, StatusIcon::Success);
  EXPECT_EQ(list.entries[1].undoName, "old.mp3");
  EXPECT_EQ(list.entries[1].directory, "/music/");
}

}  // namespace
}  // namespace lumo
