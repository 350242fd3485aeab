// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "rules/list_sort.h"
#include "rules/preview.h"
#include "support/temp_dir.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

// Sorts lists of real files by each key in both directions and compares the resulting order of old
// names. The fixture writes the files with chosen sizes, times and tags, then lists them in an
// order that no key produces, so a sort that does nothing cannot pass. Ties matter throughout:
// tied entries must keep the order they were listed in. Further tests cover missing files, values
// that do not belong to the list, stopping a read early, and the names of the keys.
std::vector<std::string> oldNames(const FileList& list) {
  std::vector<std::string> names;
  for (const FileEntry& entry : list.entries) names.push_back(entry.oldName);
  return names;
}

void setModified(const std::string& path, std::time_t seconds) {
  // Access and modification time are both set, with zero nanoseconds, so files given the same
  // second tie exactly.
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// An MP3 file of `size` bytes whose ID3v2.3 tag holds the track text, if any.
std::string mp3(std::string_view track, std::size_t size) {
  // The zero byte before the text is the frame's encoding byte. Without a track there is no tag at
  // all, not a tag with an empty track.
  std::string bytes = track.empty()
                          ? std::string()
                          : test::id3v2Tag(3, test::v23Frame("TRCK", std::string(1, '\0') + std::string(track)));
  bytes += test::silentAudio();
  // Pads with zero bytes up to the wanted size. A size smaller than tag and audio together would
  // cut them off, so keep it larger.
  bytes.resize(size, '\0');
  return bytes;
}

// Five files that tie in pairs on most keys, listed in an order that none of the keys gives:
//   name     size  modified  taken               track
//   c.mp3    2000  T+10      (T+10)              -
//   b10.mp3  3000  T+20      (T+20)              10
//   a.jpg    3590  T+30      2023-05-14 15:30:07 -
//   b2.mp3   2000  T+10      (T+10)              2/12
//   B1.jpg   3590  T+40      2001-01-01 00:00:00 -
class ListSort : public testing::Test {
 protected:
  void SetUp() override {
    const std::time_t t = 1'262'304'000;  // 2010
    const std::string photo = test::readFixture("photos/taken.jpg");
    std::string older = photo;
    // The new date has the same 19 characters as the old one, so the file keeps its length and its
    // inner offsets, and the two photos tie on size. If the fixture lacked this date, replace
    // would throw.
    older.replace(older.find("2023:05:14 15:30:07"), 19, "2001:01:01 00:00:00");
    const struct {
      const char* name;
      std::string bytes;
      std::time_t modified;
    } files[] = {{"c.mp3", mp3("", 2000), t + 10},
                 {"b10.mp3", mp3("10", 3000), t + 20},
                 {"a.jpg", photo, t + 30},
                 {"b2.mp3", mp3("2/12", 2000), t + 10},
                 {"B1.jpg", older, t + 40}};
    std::vector<std::string> names;
    for (const auto& file : files) {
      test::writeFile(dir_.file(file.name), file.bytes);
      // The time has to be set after writing, because writing the file stamps it with the current
      // time.
      setModified(dir_.file(file.name), file.modified);
      names.push_back(file.name);
    }
    appendEntries(list_, names, dir_.path());
  }

  test::TempDir dir_;
  FileList list_;
};

TEST_F(ListSort, EachKeyBothWaysWithTies) {
  struct Case {
    SortKey key;
    bool reverse;
    std::vector<std::string> expected;
  };
  // Names compare without case and with digits as numbers, so B1, b2, b10 is the rising order. For
  // the date taken, B1.jpg has 2001, the MP3 files fall back to their 2010 file times, and a.jpg
  // has 2023. The track "2/12" counts as 2 and so comes before 10.
  const Case cases[] = {
      {SortKey::Name, false, {"a.jpg", "B1.jpg", "b2.mp3", "b10.mp3", "c.mp3"}},
      {SortKey::Name, true, {"c.mp3", "b10.mp3", "b2.mp3", "B1.jpg", "a.jpg"}},
      // Ties keep the list's order, also in reverse.
      {SortKey::Modified, false, {"c.mp3", "b2.mp3", "b10.mp3", "a.jpg", "B1.jpg"}},
      {SortKey::Modified, true, {"B1.jpg", "a.jpg", "b10.mp3", "c.mp3", "b2.mp3"}},
      {SortKey::Size, false, {"c.mp3", "b2.mp3", "b10.mp3", "a.jpg", "B1.jpg"}},
      {SortKey::Size, true, {"a.jpg", "B1.jpg", "b10.mp3", "c.mp3", "b2.mp3"}},
      // A file without a date taken counts by its modification time.
      {SortKey::Taken, false, {"B1.jpg", "c.mp3", "b2.mp3", "b10.mp3", "a.jpg"}},
      {SortKey::Taken, true, {"a.jpg", "b10.mp3", "c.mp3", "b2.mp3", "B1.jpg"}},
      // Files without a track number come last, in either direction.
      {SortKey::Track, false, {"b2.mp3", "b10.mp3", "c.mp3", "a.jpg", "B1.jpg"}},
      {SortKey::Track, true, {"b10.mp3", "b2.mp3", "c.mp3", "a.jpg", "B1.jpg"}},
  };
  const std::vector<std::string> listed = oldNames(list_);
  for (const Case& c : cases) {
    // A fresh list for each case, since ties follow the starting order and a list left by the last
    // case would change the result.
    FileList list;
    appendEntries(list, listed, dir_.path());
    sortList(list, c.key, c.reverse, TagNamingOptions{});
    EXPECT_EQ(oldNames(list), c.expected)
        << sortKeyNames[static_cast<std::size_t>(c.key)] << (c.reverse ? " reversed" : "");
  }
}

TEST_F(ListSort, MissingFilesComeLastAndNumberingFollowsTheOrder) {
  appendEntries(list_, {"gone.mp3"}, dir_.path());
  // The front entry is c.mp3. By falling size the order is 3590, 3590, 3000, 2000, 2000, so it
  // ends at index 3, and the mark set here must be found there.
  list_.entries.front().undoName = "was-c.mp3";
  sortList(list_, SortKey::Size, true, TagNamingOptions{});
  EXPECT_EQ(oldNames(list_), (std::vector<std::string>{"a.jpg", "B1.jpg", "b10.mp3", "c.mp3", "b2.mp3", "gone.mp3"}));
  EXPECT_EQ(list_.entries[3].undoName, "was-c.mp3") << "an entry moves whole";

  // Numbering runs over the sorted list from 0, and the missing file, being last, gets 5.
  computeNewNames(list_, GeneralOptions{}, list_.count(), {});
  std::vector<std::string> names;
  for (const FileEntry& entry : list_.entries) names.push_back(entry.newName);
  EXPECT_EQ(names, (std::vector<std::string>{"0.jpg", "1.jpg", "2.mp3", "3.mp3", "4.mp3", "5.mp3"}));
}

TEST_F(ListSort, ValuesOfAnotherListChangeNothing) {
  const std::vector<std::string> before = oldNames(list_);
  // Values that were not read for this list are refused with false, and the order stays as it was.
  EXPECT_FALSE(sortList(list_, SortKey::Size, false, SortValues{1, 2}));
  EXPECT_EQ(oldNames(list_), before);
  int asked = 0;
  const std::vector<std::string> many(5000, dir_.file("c.mp3"));
  // The callback answers true at 1 and 2 and false at 3. The list of 5000 paths is long enough to
  // reach the third question, and a stopped read returns no values.
  EXPECT_FALSE(readSortValues(many, SortKey::Modified, {}, [&] { return ++asked < 3; }));
  EXPECT_EQ(asked, 3) << "stops when told, a block of files at a time";
}

TEST(SortKeyNames, EachKeyHasItsName) {
  for (const std::string_view name : sortKeyNames) {
    const std::optional<SortKey> key = sortKeyNamed(name);
    ASSERT_TRUE(key) << name;
    // Going from name to key and back must give the same name, which needs the name table to be in
    // the order of the enum.
    EXPECT_EQ(sortKeyNames[static_cast<std::size_t>(*key)], name);
  }
  EXPECT_FALSE(sortKeyNamed("Name"));
}

}  // namespace
}  // namespace lumo
