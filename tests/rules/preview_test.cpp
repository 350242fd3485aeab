// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/settings_options.h"
#include "rules/name_split.h"
#include "rules/preview.h"

namespace lumo {
namespace {

// Checks which rows a preview run computes, which old cells it blanks and which it leaves, and how
// a file name is taken apart at its dot. The preview tests mostly build a list whose new name
// cells already hold some text, run runPreview over it with settings made from raw numbers, and
// read the entries back. A leftover "stale" shows a row that the run did not touch, and an empty
// newName shows that no name was computed. The split tests at the end need no list.
FileList listOf(std::size_t count, const std::string& cellText = {}) {
  FileList list;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("f" + std::to_string(i) + ".txt");
  appendEntries(list, names, "/d/");
  for (FileEntry& entry : list.entries) entry.newNameCell = cellText;
  return list;
}

// The numbers pass through AppSettings and previewOptionsOf, so the tests also cover how raw
// settings are read: 2 is not taken as on, and a negative count gives no row.
PreviewOptions previewSettings(std::int32_t autoPreview, std::int32_t previewAll, std::int32_t previewCount) {
  AppSettings settings = defaultAppSettings();
  settings.autoPreview = autoPreview;
  settings.previewAll = previewAll;
  settings.previewCount = previewCount;
  return previewOptionsOf(settings);
}

// The initial state of page "常规": names become the counter, from 0.
const ModeOptions numbering = GeneralOptions{};

TEST(Preview, OffMeansOffEvenWhenForced) {
  FileList list = listOf(3, "stale");
  for (const bool forced : {false, true}) {
    runPreview(list, previewSettings(0, 1, 10), numbering, {}, forced);
    for (const FileEntry& entry : list.entries) {
      EXPECT_EQ(entry.newNameCell, "stale");
      EXPECT_TRUE(entry.newName.empty());
    }
  }
}

TEST(Preview, CountLimitsTheRowsAndBlanksStaleCellsDownToTheFirstEmptyOne) {
  FileList list = listOf(25, "stale");
  // The empty cell in row 20 ends the blanking: rows 0 to 9 get names, 10 to 19 lose their old
  // text, and 21 to 24 keep it because the run stops before them.
  list.entries[20].newNameCell.clear();
  runPreview(list, previewSettings(1, 0, 10), numbering, {}, false);
  for (std::size_t r = 0; r < 10; ++r) EXPECT_EQ(list.entries[r].newNameCell, std::to_string(r) + ".txt");
  for (std::size_t r = 10; r <= 20; ++r) EXPECT_EQ(list.entries[r].newNameCell, "") << r;
  for (std::size_t r = 21; r < 25; ++r) EXPECT_EQ(list.entries[r].newNameCell, "stale") << r;
  EXPECT_TRUE(list.entries[10].newName.empty()) << "rows beyond the count are not computed";
}

// A row without a name that says why is not an empty row: the blanking takes its reason
// away with it and goes on below.
TEST(Preview, AStaleReasonIsBlankedLikeAStaleName) {
  FileList list = listOf(6, "stale");
  list.entries[3].newNameCell.clear();
  list.entries[3].codingProblem = {NameCodingFault::CannotDecode, "GBK", {}};
  // Row 5 has neither text nor a reason, so the blanking can end there; row 3 has an empty cell
  // too, but its codingProblem lets the run go on to row 4.
  list.entries[5].newNameCell.clear();
  runPreview(list, previewSettings(1, 0, 2), numbering, {}, false);
  for (std::size_t r = 2; r < 5; ++r) {
    EXPECT_EQ(list.entries[r].newNameCell, "") << r;
    EXPECT_FALSE(list.entries[r].codingProblem) << r;
  }
}

TEST(Preview, ForcedOrAllComputesEveryRow) {
  for (const auto& [previewAll, forced] : {std::pair{0, true}, std::pair{1, false}}) {
    FileList list = listOf(25);
    runPreview(list, previewSettings(1, previewAll, 10), numbering, {}, forced);
    for (std::size_t r = 0; r < 25; ++r) EXPECT_EQ(list.entries[r].newNameCell, std::to_string(r) + ".txt");
  }
}

TEST(Preview, RowCountRule) {
  struct Case {
    const char* name;
    PreviewOptions settings;
    std::optional<NamingMode> page;
    bool forced;
    // No value means that the preview is off and old cells stay; 0 means that it is on without
    // computing a row, which still blanks them.
    std::optional<std::size_t> rows;
  };
  const Case cases[] = {
      {"off", previewSettings(0, 0, 10), NamingMode::General, false, std::nullopt},
      {"off-even-mp3", previewSettings(0, 0, 10), NamingMode::Mp3Tag, true, std::nullopt},
      {"count", previewSettings(1, 0, 10), NamingMode::General, false, 10},
      {"fewer-entries-than-count", previewSettings(1, 0, 30), NamingMode::Case, false, 25},
      {"mp3-page-all", previewSettings(1, 0, 10), NamingMode::Mp3Tag, false, 25},
      {"forced-all", previewSettings(1, 0, 10), NamingMode::Insert, true, 25},
      {"preview-all", previewSettings(1, 1, 10), NamingMode::General, false, 25},
      {"flag-2-is-not-on", previewSettings(2, 2, 10), NamingMode::General, false, std::nullopt},
      {"zero", previewSettings(1, 0, 0), NamingMode::General, false, 0},
      {"negative-is-no-row", previewSettings(1, 0, -5), NamingMode::General, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(previewRowCount(c.settings, 25, c.page, c.forced), c.rows) << c.name;
}

TEST(Preview, ZeroCountBlanksFromTheFirstRow) {
  FileList list = listOf(5, "stale");
  // With no row computed, the blanking starts at row 0 and ends at the empty row 3, so row 4 keeps
  // its text.
  list.entries[3].newNameCell.clear();
  runPreview(list, previewSettings(1, 0, 0), numbering, {}, false);
  for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(list.entries[r].newNameCell, "");
  EXPECT_EQ(list.entries[4].newNameCell, "stale");
  for (const FileEntry& entry : list.entries) EXPECT_TRUE(entry.newName.empty());
}

TEST(Preview, NamingStatusesAreBlankedOnlyWhenTheFirstRowHasOne) {
  FileList list = listOf(5);
  list.entries[3].namingStatus = "更名失败";
  list.entries[3].statusIcon = StatusIcon::Failure;
  runPreview(list, previewSettings(1, 0, 10), numbering, {}, false);
  EXPECT_EQ(list.entries[3].namingStatus, "更名失败");
  EXPECT_EQ(list.entries[3].statusIcon, StatusIcon::Failure);

  // Only now does row 0 have a status, and the same run clears row 3 as well; before, the failure
  // there survived because row 0 had none.
  list.entries[0].namingStatus = "更名成功";
  list.entries[0].statusIcon = StatusIcon::Success;
  runPreview(list, previewSettings(1, 0, 10), numbering, {}, false);
  for (const FileEntry& entry : list.entries) {
    EXPECT_EQ(entry.namingStatus, "");
    EXPECT_EQ(entry.statusIcon, StatusIcon::None);
  }
}

TEST(Preview, EmptyListWritesNothing) {
  FileList list;
  int changes = 0;
  // The callback counts the reported changes: even a forced run over all rows must stay silent
  // when there are none.
  list.events.changed = [&](std::size_t, std::size_t) { ++changes; };
  runPreview(list, previewSettings(1, 1, 10), numbering, {}, true);
  EXPECT_EQ(changes, 0);
}

TEST(NameSplit, SplitsAtTheLastDot) {
  struct Case {
    const char* name;
    const char* mainName;
    const char* extension;
  };
  // The dot stays with the extension, so both parts joined give the name back, and a dot in first
  // place leaves the main name empty.
  const Case cases[] = {{"a.b.mp3", "a.b", ".mp3"},
                        {".htaccess", "", ".htaccess"},
                        {"abc.", "abc", "."},
                        {"README", "README", ""},
                        {"歌曲.flac", "歌曲", ".flac"}};
  for (const Case& c : cases) {
    const NameParts parts = splitName(c.name);
    EXPECT_EQ(parts.mainName, c.mainName) << c.name;
    EXPECT_EQ(parts.extension, c.extension) << c.name;
  }
}

TEST(NameSplit, HasExtension) {
  struct Case {
    const char* name;
    const char* extension;
    bool expected;
  };
  // The extension is given without its dot and compared whatever the case. The dot itself is
  // required: "mp3" has no extension, while "a." has an empty one.
  const Case cases[] = {{"song.mp3", "MP3", true},      {"song.Mp3", "MP3", true}, {"x.MP3", "mp3", true},
                        {"song.mp3.bak", "MP3", false}, {"song.", "MP3", false},   {"mp3", "mp3", false},
                        {"a.mp", "MP3", false},         {"a.mp3x", "mp3", false},  {"a.", "", true}};
  for (const Case& c : cases) EXPECT_EQ(hasExtension(c.name, c.extension), c.expected) << c.name;
}

}  // namespace
}  // namespace lumo
