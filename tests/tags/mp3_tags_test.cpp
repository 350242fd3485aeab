// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "system/cut_short_edits.h"
#include "system/edit_journal.h"
#include "system/journal_folder.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_update.h"

namespace lumo {
namespace {

using test::bytes;

// Which tags the reader gives, by what the file holds and what it was asked to read.
TEST(ReadMp3Tags, BothOrThePreferredOneFirst) {
  const test::TempDir dir;
  const std::string v2 = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0v2")));
  const std::string v1 = "TAGv1" + std::string(123, '\0');
  const std::string audio = test::silentAudio();
  test::writeFile(dir.file("both"), v2 + audio + v1);
  test::writeFile(dir.file("v1"), audio + v1);
  test::writeFile(dir.file("v2"), v2 + audio);
  test::writeFile(dir.file("none"), audio);

  struct Case {
    const char* file;
    TagsToRead which;
    bool v1, v2;
    const char* preferV1Title;  // preferredTag(…, true); empty: none
    const char* preferV2Title;
  };
  const Case cases[] = {
      {"both", TagsToRead::both, true, true, "v1", "v2"},
      {"both", TagsToRead::id3v1First, true, false, "v1", "v1"},
      {"both", TagsToRead::id3v2First, false, true, "v2", "v2"},
      {"v1", TagsToRead::id3v2First, true, false, "v1", "v1"},
      {"v2", TagsToRead::id3v1First, false, true, "v2", "v2"},
      {"none", TagsToRead::both, false, false, "", ""},
      {"none", TagsToRead::id3v1First, false, false, "", ""},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.file) + "/" + std::to_string(int(c.which));
    const Mp3Tags tags = readMp3Tags(dir.file(c.file), {}, {}, c.which);
    EXPECT_TRUE(tags.opened) << label;
    EXPECT_EQ(tags.v1.has_value(), c.v1) << label;
    EXPECT_EQ(tags.v2.has_value(), c.v2) << label;
    for (const auto& [preferV1, title] : {std::pair{true, c.preferV1Title}, std::pair{false, c.preferV2Title}}) {
      const std::optional<TagRecord>& preferred = preferredTag(tags, preferV1);
      EXPECT_EQ(preferred ? preferred->title : std::string(), title) << label << " preferV1=" << preferV1;
    }
  }
  EXPECT_FALSE(readMp3Tags(dir.file("missing"), {}, {}).opened);
  EXPECT_FALSE(readMp3Tags(dir.path(), {}, {}).opened) << "a directory is no MP3 file";
}

// A write of both tags cut short between them, the ID3v2 tag new and the ID3v1 block old: a
// reader that names or shows the file settles it first and reads the old tags, and a reader
// of a pass that found nothing to settle reads only.
TEST(ReadMp3Tags, AFileABatchCutShortIsSettledBeforeItIsRead) {
  const test::TempDir dir;
  const test::TempDir state;
  const std::string path = dir.file("song.mp3");
  const std::string v2 = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0OLDTITLE")) + std::string(900, '\0'));
  const std::string v1 = "TAGOLDTITLE" + std::string(117, '\0');
  const std::string old = v2 + test::silentAudio() + v1;
  test::writeFile(path, old);
  TagUpdate update;
  update.id3v1 = update.id3v2 = TagChange::write;
  update.id3v1Record.title = update.id3v2Record.title = "NEWTITLE";
  update.writing.savedDirectory = state.path();
  ASSERT_TRUE(updateTags(path, update).succeeded());
  const std::string written = test::readFile(path);
  ASSERT_EQ(written.size(), old.size()) << "written in place";

  // As a kill after the first write left it: no end mark, and the old ID3v1 block.
  const std::string journal = listJournals(state.path()).front();
  std::string end;
  appendJournalEnd(end);
  const std::string entries = test::readFile(journal);
  test::writeFile(journal, entries.substr(0, entries.size() - end.size()));
  test::writeFile(path, written.substr(0, written.size() - v1.size()) + v1);

  EXPECT_EQ(readMp3Tags(path, {}, {}).v2->title, "NEWTITLE") << "read as it stands";
  const CutShortEdits edits = CutShortEdits::find(state.path());
  EXPECT_FALSE(edits.empty());
  const Mp3Tags settled = readMp3Tags(path, {}, edits);
  EXPECT_EQ(settled.v2->title, "OLDTITLE");
  EXPECT_EQ(settled.v1->title, "OLDTITLE");
  EXPECT_TRUE(test::readFile(path) == old);
  EXPECT_TRUE(CutShortEdits::find(state.path()).empty()) << "settled once, for good";
}

}  // namespace
}  // namespace lumo
