// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/temp_dir.h"
#include "system/journal_repair.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_repair.h"

namespace lumo {
namespace {

using test::bytes;

// Repairs tags whose texts are in old code pages and checks the outcome reported for each file,
// the bytes on disk and the way back. The tests build small MP3 files with GBK, Big5 or Western
// bytes in frames that do not name the code page, run the repair over a list of paths and read the
// files again. A state folder apart from the songs takes the journal of the run; the undo works
// from that folder, and without it the repair does not start. This helper pairs paths with the
// automatic choice of code page.
std::vector<TagRepairFile> inAuto(const std::vector<std::string>& paths) {
  std::vector<TagRepairFile> files;
  for (const std::string& path : paths) files.push_back({path, "auto"});
  return files;
}

TEST(RepairTagsToUnicode, EachFileInTurnUntilToldToStop) {
  test::TempDir dir;
  // The leading zero is the frame's encoding byte, which says nothing of GBK; C6 DF is 七 in that
  // code page.
  const std::string gbk = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xC6\xDF")));
  const std::string audio = test::silentAudio();
  test::writeFile(dir.file("a.mp3"), gbk + audio);
  test::writeFile(dir.file("b.mp3"), audio);
  test::writeFile(dir.file("c.mp3"), gbk + audio);
  // Through a link the file it names is repaired, and the link stays a link.
  ASSERT_EQ(::symlink(dir.file("c.mp3").c_str(), dir.file("link.mp3").c_str()), 0);
  const std::vector<std::string> paths{dir.file("a.mp3"), dir.file("b.mp3"), dir.file("gone.mp3"),
                                       dir.file("link.mp3")};
  std::vector<std::pair<std::size_t, StepOutcome>> outcomes;
  const auto heard = [&](std::size_t index, const TagUpdateOutcome& outcome) {
    outcomes.emplace_back(index, outcome.id3v2);
  };
  const test::TempDir state;
  const TagWriteOptions writing{false, state.path()};
  // The run counts as started although one of its files is missing: a file that fails shows in its
  // own outcome and does not stop those after it.
  EXPECT_EQ(repairTagsToUnicode(inAuto(paths), {}, writing, heard).status, RecordedBatchStart::Status::started);
  EXPECT_EQ(
      outcomes,
      (std::vector<std::pair<std::size_t, StepOutcome>>{
          {0, StepOutcome::done}, {1, StepOutcome::unchanged}, {2, StepOutcome::failed}, {3, StepOutcome::done}}));
  EXPECT_EQ(readMp3Tags(dir.file("c.mp3"), {}, {}).v2->title, "七");
  char target[256] = {};
  // readlink gives -1 for anything but a symbolic link, so a positive length shows that the link
  // was not replaced by a file.
  EXPECT_GT(::readlink(dir.file("link.mp3").c_str(), target, sizeof target - 1), 0);

  test::writeFile(dir.file("a.mp3"), gbk + audio);
  int asked = 0;
  outcomes.clear();
  // The question comes before each file. The first answer is yes (1 <= 1) and the second no (2 <=
  // 1), so a.mp3, just put back to its old bytes, is the one file reported.
  repairTagsToUnicode(inAuto(paths), {}, writing, heard, [&] { return ++asked <= 1; });
  EXPECT_EQ(outcomes.size(), 1u) << "stopped before the second file";
}

// The files' directory is listed for the copies killed writes left once, for the whole
// run; those of the files repaired go, those of other files stay.
TEST(RepairTagsToUnicode, RemovesTheDeadCopiesOfItsFiles) {
  test::TempDir dir;
  const std::string gbk = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xC6\xDF")));
  test::writeFile(dir.file("a.mp3"), gbk + test::silentAudio());
  test::writeFile(dir.file("b.mp3"), test::silentAudio());
  // Each name is a dot, the song's name and an ending of its own. The third belongs to c.mp3,
  // which is not in the list below, so its copy has to stay.
  for (const char* name : {".a.mp3.lumo-Dead01", ".b.mp3.lumo-Dead02", ".c.mp3.lumo-Dead03"})
    test::writeFile(dir.file(name), "a copy");
  const test::TempDir state;
  repairTagsToUnicode(inAuto({dir.file("a.mp3"), dir.file("b.mp3")}), {}, {false, state.path()}, {});
  EXPECT_FALSE(test::fileExists(dir.file(".a.mp3.lumo-Dead01")));
  EXPECT_FALSE(test::fileExists(dir.file(".b.mp3.lumo-Dead02"))) << "also of a file with nothing to repair";
  EXPECT_TRUE(test::fileExists(dir.file(".c.mp3.lumo-Dead03")));
  EXPECT_EQ(readMp3Tags(dir.file("a.mp3"), {}, {}).v2->title, "七");
}

// A library of Chinese and Western tags: what the repair would write is read off the file
// first, each text in its own code page unless the file is given one; the write reads so
// afterwards, and the undo gives every file back byte for byte.
TEST(RepairTagsToUnicode, IsSeenFirstWrittenPerFileAndUndoneExactly) {
  test::TempDir dir;
  const std::string audio = test::silentAudio();
  // The comment frame holds more than its text: the encoding byte, the language eng, an empty
  // description ended by a zero, the text and a closing zero. Only the text is to be offered for
  // repair.
  const std::string mixed = test::id3v2Tag(
      3, test::v23Frame("TIT2", bytes("\0\xC7\xE0\xBB\xA8\xB4\xC9")) + test::v23Frame("TPE1", bytes("\0Mot\xF6rhead")) +
             test::v23Frame("TALB", bytes("\0Plain")) + test::v23Frame("COMM", bytes("\0eng\0Caf\xE9\0")));
  const std::string big5 = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xAE\xC9\xB6\xA1")));  // 時間
  test::writeFile(dir.file("mixed.mp3"), mixed + audio);
  test::writeFile(dir.file("big5.mp3"), big5 + audio);
  test::writeFile(dir.file("plain.mp3"), test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0A"))) + audio);

  const TagRepairTexts seen = readTagRepairTexts(dir.file("mixed.mp3"), {});
  ASSERT_EQ(seen.status, TagRepairTexts::Status::found);
  // The album is not listed: its bytes are plain ASCII, which reads the same in these code pages,
  // so there is nothing to choose or repair.
  EXPECT_EQ(seen.texts, (std::vector<CodePageText>{
                            {"TIT2", "\xC7\xE0\xBB\xA8\xB4\xC9"}, {"TPE1", "Mot\xF6rhead"}, {"COMM", "Caf\xE9"}}));
  const LegacyTextReading automatic{"auto", true};
  // Both texts can be decoded as GBK and as WINDOWS-1252, so the choice cannot rest on which code
  // page accepts the bytes. It is made for each text by itself, and one tag may mix the two.
  EXPECT_EQ(repairedText(seen.texts[0].bytes, automatic).codePage, "GBK");
  EXPECT_EQ(repairedText(seen.texts[0].bytes, automatic).text, "青花瓷");
  EXPECT_EQ(repairedText(seen.texts[1].bytes, automatic).codePage, "WINDOWS-1252");
  EXPECT_EQ(repairedText(seen.texts[1].bytes, automatic).text, "Motörhead");
  EXPECT_EQ(repairFieldName("TPE1"), "artist");
  // A frame without a field name of its own comes back under its identifier.
  EXPECT_EQ(repairFieldName("TXXX"), "TXXX");
  EXPECT_EQ(readTagRepairTexts(dir.file("plain.mp3"), {}).status, TagRepairTexts::Status::nothing);
  // A file that cannot be read is kept apart from one with nothing to repair.
  EXPECT_EQ(readTagRepairTexts(dir.file("gone.mp3"), {}).status, TagRepairTexts::Status::failed);

  const test::TempDir state;
  const std::vector<TagRepairFile> files{
      {dir.file("mixed.mp3"), "auto"}, {dir.file("big5.mp3"), "BIG5"}, {dir.file("plain.mp3"), "auto"}};
  std::vector<StepOutcome> outcomes;
  repairTagsToUnicode(files, {}, {false, state.path()},
                      [&](std::size_t, const TagUpdateOutcome& outcome) { outcomes.push_back(outcome.id3v2); });
  EXPECT_EQ(outcomes, (std::vector<StepOutcome>{StepOutcome::done, StepOutcome::done, StepOutcome::unchanged}));
  // WINDOWS-1251 is named on purpose: a title still in its old bytes would come out in Cyrillic,
  // C7 E0 as За.
  const Mp3Tags repaired = readMp3Tags(dir.file("mixed.mp3"), {"WINDOWS-1251", false}, {});
  ASSERT_TRUE(repaired.v2);
  EXPECT_EQ(repaired.v2->title, "青花瓷") << "now UTF-16, whatever the code page";
  EXPECT_EQ(repaired.v2->artist, "Motörhead");
  EXPECT_EQ(repaired.v2->comment, "Café");
  EXPECT_EQ(repaired.v2->album, "Plain");
  EXPECT_EQ(readMp3Tags(dir.file("big5.mp3"), {}, {}).v2->title, "時間");

  const BatchUndo undone = undoLastBatch(state.path(), {}, {});
  // Two and not three: plain.mp3 was left unchanged, so there is nothing of it to restore.
  EXPECT_EQ(undone.restored, 2u);
  // The UTF-16 title is longer than the GBK one, 8 bytes with its mark against 6, and the old tag
  // had no padding. The undo has to give back the old length along with the old bytes.
  EXPECT_EQ(test::readFile(dir.file("mixed.mp3")), mixed + audio);
  EXPECT_EQ(test::readFile(dir.file("big5.mp3")), big5 + audio);
}

// Without a state folder for its journal there is no undo, so nothing is written.
TEST(RepairTagsToUnicode, WritesNothingWithoutAStateFolder) {
  test::TempDir dir;
  const std::string file = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xC6\xDF"))) + test::silentAudio();
  test::writeFile(dir.file("a.mp3"), file);
  bool heard = false;
  const RecordedBatchStart start = repairTagsToUnicode(inAuto({dir.file("a.mp3")}), {}, {},
                                                       [&](std::size_t, const TagUpdateOutcome&) { heard = true; });
  EXPECT_EQ(start.status, RecordedBatchStart::Status::noRecord);
  // The refusal comes before the first file, so no outcome is reported, not even a failed one.
  EXPECT_FALSE(heard);
  EXPECT_EQ(test::readFile(dir.file("a.mp3")), file);
}

}  // namespace
}  // namespace lumo
