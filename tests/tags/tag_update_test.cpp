// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "support/attributes.h"
#include "support/temp_dir.h"
#include "system/journal_folder.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_file.h"
#include "tags/tag_update.h"

namespace lumo {
namespace {

using test::bytes;

// What a progress reports, in order: "+v1" before the file is touched, "v1:done" or
// "v1:failed" once the one write is done.
struct Journal {
  std::vector<std::string> events;

  // The callbacks hold a pointer to this journal, so it has to outlive the progress made from it
  // and must not be moved meanwhile.
  TagUpdateProgress progress() {
    return {[this](TagStep step) { events.push_back(std::string("+") + name(step)); },
            [this](TagStep step, StepOutcome outcome) {
              // Whatever is not done is noted as failed, StepOutcome::unchanged included, so this
              // text cannot tell those two apart.
              events.push_back(std::string(name(step)) + (outcome == StepOutcome::done ? ":done" : ":failed"));
            },
            {}};
  }
  static const char* name(TagStep step) { return step == TagStep::id3v1 ? "v1" : "v2"; }
};

TagRecord titled(std::string title) {
  TagRecord record;
  record.title = std::move(title);
  return record;
}

// Gives each test a song with both tags, an ID3v2.3 tag in front of the audio and an ID3v1 block
// behind it. The parts are kept as strings, so that a test can put the expected file together and
// compare it byte for byte.
class TagUpdateTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::string path = dir.file("song.mp3");
  std::string audio = test::silentAudio();
  // 10 bytes of tag header, 10 of frame header and 7 of data make 27 bytes with no padding, so a
  // longer tag has no room to grow into.
  std::string oldV2 = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0old v2")));
  // 9 + 119 = 128 bytes, the fixed length of an ID3v1 block. Its last byte is the genre, here 0,
  // which a block left alone must still show.
  std::string oldV1 = "TAGold v1" + std::string(119, '\0');

  // Tests with several cases call this again at the start of each one, so that no case sees the
  // tags the one before it wrote.
  void SetUp() override { test::writeFile(path, oldV2 + audio + oldV1); }
};

TEST_F(TagUpdateTest, EachTagIsKeptWrittenOrRemovedInItsOrder) {
  struct Case {
    const char* label;
    TagChange v1, v2;
    std::vector<std::string> events;
    const char* v1Title;  // nullptr: no ID3v1 tag afterwards
    const char* v2Title;
  };
  // With both tags asked for, the two steps are announced before either is reported done, because
  // a single write carries both changes. ID3v1 comes first in each pair.
  const Case cases[] = {
      {"keep/keep", TagChange::keep, TagChange::keep, {}, "old v1", "old v2"},
      {"write/keep", TagChange::write, TagChange::keep, {"+v1", "v1:done"}, "new v1", "old v2"},
      {"keep/write", TagChange::keep, TagChange::write, {"+v2", "v2:done"}, "old v1", "new v2"},
      {"write/write", TagChange::write, TagChange::write, {"+v1", "+v2", "v1:done", "v2:done"}, "new v1", "new v2"},
      {"remove/write", TagChange::remove, TagChange::write, {"+v1", "+v2", "v1:done", "v2:done"}, nullptr, "new v2"},
      {"write/remove", TagChange::write, TagChange::remove, {"+v1", "+v2", "v1:done", "v2:done"}, "new v1", nullptr},
      {"remove/remove", TagChange::remove, TagChange::remove, {"+v1", "+v2", "v1:done", "v2:done"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    TagUpdate update;
    update.id3v1 = c.v1;
    // The records and the genre are filled in for every case, also where the tag is kept or
    // removed; they must then have no effect.
    update.id3v1Record = titled("new v1");
    update.id3v1Genre = 17;
    update.id3v2 = c.v2;
    update.id3v2Record = titled("new v2");
    Journal journal;
    const TagUpdateOutcome outcome = updateTags(path, update, journal.progress());
    EXPECT_TRUE(outcome.succeeded()) << c.label;
    // Two yes-or-no values are compared: a step is notAsked exactly when its tag was to be kept.
    EXPECT_EQ(outcome.id3v1 == StepOutcome::notAsked, c.v1 == TagChange::keep) << c.label;
    EXPECT_EQ(outcome.id3v2 == StepOutcome::notAsked, c.v2 == TagChange::keep) << c.label;
    EXPECT_EQ(journal.events, c.events) << c.label;

    const Mp3Tags tags = readMp3Tags(path, {}, {});
    ASSERT_EQ(tags.v1.has_value(), c.v1Title != nullptr) << c.label;
    if (tags.v1) {
      EXPECT_EQ(tags.v1->title, c.v1Title) << c.label;
      // The genre tells a block written anew (17) from one left as it was (0).
      EXPECT_EQ(tags.v1->genre, c.v1 == TagChange::write ? "17" : "0") << c.label;
    }
    ASSERT_EQ(tags.v2.has_value(), c.v2Title != nullptr) << c.label;
    if (tags.v2) {
      EXPECT_EQ(tags.v2->title, c.v2Title) << c.label;
    }
    EXPECT_NE(test::readFile(path).find(audio), std::string::npos) << c.label << ": the audio stays";
  }
}

TEST_F(TagUpdateTest, AFileThatCannotBeOpenedForWritingFailsEveryStepAskedFor) {
  // This handle holds the write lock until the test ends, so the update below cannot open the file
  // for writing.
  const Mp3File otherWriter = openMp3File(path, Mp3Access::readWrite);
  ASSERT_TRUE(otherWriter.isOpen());
  TagUpdate update;
  update.id3v1 = TagChange::remove;
  update.id3v2 = TagChange::write;
  Journal journal;
  const TagUpdateOutcome outcome = updateTags(path, update, journal.progress());
  EXPECT_FALSE(outcome.succeeded());
  EXPECT_EQ(outcome.id3v1, StepOutcome::failed);
  EXPECT_EQ(outcome.id3v2, StepOutcome::failed);
  // The steps are announced and then reported failed even though the file was never opened for
  // writing, so a caller showing progress gets an end for each start.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"+v1", "+v2", "v1:failed", "v2:failed"}));
  EXPECT_EQ(test::readFile(path), oldV2 + audio + oldV1);

  update.id3v1 = TagChange::keep;
  Mp3File readOnly = openMp3File(path, Mp3Access::read);
  // Here the caller's own handle is used and no progress is given. The tag to be kept stays
  // notAsked; the failure touches only the step that was asked for.
  const TagUpdateOutcome throughReader = updateTags(readOnly, update);
  EXPECT_EQ(throughReader.id3v1, StepOutcome::notAsked);
  EXPECT_EQ(throughReader.id3v2, StepOutcome::failed);
  EXPECT_EQ(test::readFile(path), oldV2 + audio + oldV1);
}

TEST_F(TagUpdateTest, WhatACodePageCannotHoldIsAskedAboutBeforeAnythingIsWritten) {
  TagUpdate update;
  update.id3v1 = TagChange::write;
  // 𠀀 lies outside the 16-bit range that GBK covers, and the Korean title of the other record is
  // no GBK text either. The space and v1 are ASCII and can be kept.
  update.id3v1Record = titled("𠀀 v1");
  update.id3v2 = TagChange::write;
  update.id3v2Record = titled("한국");
  update.coding.v2Encoding = V2TextEncoding::Legacy;
  std::vector<TagLosses> asked;
  TagUpdateProgress progress;
  progress.confirmLosses = [&](const TagLosses& losses) {
    asked.push_back(losses);
    return false;
  };
  const TagUpdateOutcome declined = updateTags(path, update, progress);
  // One question covers both tags, so the user cannot agree to the losses of one after the other
  // has been written.
  ASSERT_EQ(asked.size(), 1u);
  // A loss names its field by a pointer to the record's member and lists the characters that would
  // go, not the whole text.
  EXPECT_EQ(asked[0].id3v1, (std::vector<TextLoss>{{&TagRecord::title, {"𠀀"}}}));
  EXPECT_EQ(asked[0].id3v2, (std::vector<TextLoss>{{&TagRecord::title, {"한", "국"}}}));
  EXPECT_TRUE(declined.declined);
  EXPECT_FALSE(declined.succeeded());
  // Declining is neither success nor failure: its own flag is set and the steps count as never
  // asked for.
  EXPECT_EQ(declined.id3v1, StepOutcome::notAsked);
  EXPECT_EQ(test::readFile(path), oldV2 + audio + oldV1) << "nothing was written";

  progress.confirmLosses = [](const TagLosses&) { return true; };
  const TagUpdateOutcome written = updateTags(path, update, progress);
  EXPECT_TRUE(written.succeeded());
  EXPECT_EQ(written.losses.id3v2.size(), 1u);
  const Mp3Tags tags = readMp3Tags(path, {}, {});
  // Each lost character becomes one question mark, however many bytes it takes: 𠀀 has four in
  // UTF-8 and still gives a single one.
  EXPECT_EQ(tags.v1->title, "? v1");
  EXPECT_EQ(tags.v2->title, "??");

  // In the default form the ID3v2 text loses nothing, and nobody is asked.
  update.coding.v2Encoding = V2TextEncoding::Unicode;
  // The ID3v1 record still holds the character that would be lost, but a tag that is kept is not
  // written, so it must not raise the question.
  update.id3v1 = TagChange::keep;
  asked.clear();
  progress.confirmLosses = [&](const TagLosses& losses) {
    asked.push_back(losses);
    return true;
  };
  EXPECT_TRUE(updateTags(path, update, progress).losses.empty());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(readMp3Tags(path, {}, {}).v2->title, "한국");
}

TEST_F(TagUpdateTest, ToUnicodeRewritesCodePageTextsOnly) {
  // The tag is 10 + 13 + 20 = 43 bytes. In UTF-16 the title needs 2 bytes more for its mark, 25
  // bytes with both headers, so the new text fits and the padding shrinks from 20 to 18.
  const std::string gbk = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xC6\xDF")) + std::string(20, '\0'));
  test::writeFile(path, gbk + audio + oldV1);
  TagUpdate update;
  update.id3v2 = TagChange::toUnicode;
  Journal journal;
  EXPECT_EQ(updateTags(path, update, journal.progress()).id3v2, StepOutcome::done);
  const std::string repaired = test::readFile(path);
  // The length stays the same since the gain of the title is taken from the padding, and so the
  // audio does not move.
  EXPECT_EQ(repaired.size(), gbk.size() + audio.size() + oldV1.size());
  EXPECT_TRUE(repaired.ends_with(audio + oldV1));
  EXPECT_EQ(readMp3Tags(path, {}, {}).v2->title, "七");

  // Once more there is nothing to do, and nothing is written.
  EXPECT_EQ(updateTags(path, update).id3v2, StepOutcome::unchanged);
  test::writeFile(path, audio);
  // Converting must not give a tag to a file that has none; the comparison below would show it.
  EXPECT_EQ(updateTags(path, update).id3v2, StepOutcome::unchanged) << "a file without an ID3v2 tag";
  EXPECT_EQ(test::readFile(path), audio);
}

// Every route keeps what is attached to the file; the routes in place keep the file itself,
// so that every name of it sees the new tags.
TEST_F(TagUpdateTest, TheFileStaysTheSameFile) {
  const test::TempDir saved;
  const struct {
    const char* label;
    bool inPlace;
    bool secondName;
  } cases[] = {
      {"replaced by a new file", false, false},
      {"in place by choice", true, false},
      {"in place for its second name", false, true},
  };
  for (const auto& c : cases) {
    SetUp();
    const std::string other = dir.file("other name.mp3");
    // The second name has to go before each case: link fails on a name that exists, and a file
    // with two names would be written in place whatever the case asks for.
    std::filesystem::remove(other);
    if (c.secondName) {
      ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    }
    // The mode is set before the access list, since a later chmod would also change the mask
    // inside the list.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Some file systems take no user attributes. The test is then skipped, as it could not tell a
    // lost attribute from one that was never stored.
    if (!test::setAttribute(path, "user.rating", "5")) GTEST_SKIP() << "no user attributes here";
    const std::string acl = test::aclGivingUser(4242);
    ASSERT_TRUE(test::setAttribute(path, "system.posix_acl_access", acl));
    const ino_t inode = test::inodeOf(path);

    TagUpdate update;
    update.id3v1 = TagChange::write;
    update.id3v1Record = titled("new v1");
    update.id3v2 = TagChange::write;
    update.id3v2Record = titled("new v2");
    update.writing = {c.inPlace, saved.path()};
    ASSERT_TRUE(updateTags(path, update).succeeded()) << c.label;

    // Reading through the other name shows that the write reached the file both names share, and
    // did not leave that name with the old tags.
    const Mp3Tags tags = readMp3Tags(c.secondName ? other : path, {}, {});
    ASSERT_TRUE(tags.v1 && tags.v2) << c.label;
    EXPECT_EQ(tags.v1->title, "new v1") << c.label;
    EXPECT_EQ(tags.v2->title, "new v2") << c.label;
    // The inode is kept exactly in the two cases that write in place; the first case must give the
    // path a new one, or it would not test the route through a new file.
    EXPECT_EQ(test::inodeOf(path) == inode, c.inPlace || c.secondName) << c.label;
    EXPECT_EQ(test::attribute(path, "user.rating"), "5") << c.label;
    EXPECT_EQ(test::attribute(path, "system.posix_acl_access"), acl) << c.label;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << c.label;
    // The three cases share this folder and the count stays at one, so the journal of a new write
    // takes the place of the one before instead of adding to it.
    EXPECT_EQ(listJournals(saved.path()).size(), 1u) << c.label << ": the journal of the write, its undo";
  }
}

TEST_F(TagUpdateTest, AFileWithTwoNamesIsNotWrittenWithoutAPlaceForItsOldBytes) {
  const std::string other = dir.file("other name.mp3");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  TagUpdate update;
  update.id3v2 = TagChange::remove;
  // No folder for saved bytes is given. A new file would part the two names, and writing in place
  // needs the old bytes kept first, so neither route is open.
  const TagUpdateOutcome outcome = updateTags(path, update);
  EXPECT_EQ(outcome.id3v2, StepOutcome::failed);
  EXPECT_EQ(outcome.id3v2Fault.file.action, FileAction::noSavedBytes);
  EXPECT_EQ(test::readFile(other), oldV2 + audio + oldV1);
}

// The ID3v1 block is rewritten in place once its old bytes are in the journal; where they
// cannot be saved, nothing is written.
TEST_F(TagUpdateTest, AnId3v1BlockAloneIsWrittenInPlaceOnlyWhereItsOldBytesCanBeSaved) {
  const test::TempDir saved;
  // An ordinary file under this name makes the path used below impossible as a folder, so saving
  // fails for root as well, whom permissions would not stop.
  test::writeFile(dir.file("not a folder"), "");
  for (const bool canSave : {true, false}) {
    SetUp();
    const ino_t inode = test::inodeOf(path);
    TagUpdate update;
    update.id3v1 = TagChange::write;
    update.id3v1Record = titled("new v1");
    update.writing.savedDirectory = canSave ? saved.path() : dir.file("not a folder/");
    const TagUpdateOutcome outcome = updateTags(path, update);
    EXPECT_EQ(outcome.succeeded(), canSave);
    EXPECT_EQ(readMp3Tags(path, {}, {}).v1->title, canSave ? "new v1" : "old v1") << canSave;
    // The inode is the same in both cases: written in place in the one, not touched in the other.
    // A failed save must not lead to a new file instead.
    EXPECT_EQ(test::inodeOf(path), inode);
    if (!canSave) {
      // saveOldBytes tells of a folder that was named but could not be used; with no folder named
      // at all, the fault in the test above is noSavedBytes.
      EXPECT_EQ(outcome.id3v1Fault.file.action, FileAction::saveOldBytes);
    }
  }
}

// A tag that must grow takes its file through a new one, with room for the next edits to
// fit: the next edit of a few bytes more is made in place.
TEST_F(TagUpdateTest, ATagThatGrowsTakesPaddingAlong) {
  const test::TempDir saved;
  const ino_t inode = test::inodeOf(path);
  TagUpdate update;
  update.id3v2 = TagChange::write;
  update.id3v2Record = titled(std::string(3000, 'x'));
  update.writing.savedDirectory = saved.path();
  ASSERT_TRUE(updateTags(path, update).succeeded());
  const ino_t grown = test::inodeOf(path);
  EXPECT_NE(grown, inode) << "replaced";
  const std::string written = test::readFile(path);
  // What is left after taking off the 432 bytes of audio and the 128 of ID3v1 is the tag with its
  // padding. The length read from the tag itself has to agree with it.
  const std::int64_t tagLength = std::int64_t(written.size() - audio.size() - oldV1.size());
  // This reader stays open during the second update, which must succeed all the same.
  const Mp3File file = openMp3File(path, Mp3Access::read);
  const std::optional<std::string> tag = readId3v2Bytes(file);
  ASSERT_TRUE(tag);
  EXPECT_EQ(std::int64_t(tag->size()), tagLength);
  // The index of the last byte that is not zero, taken from the size less one, gives the number of
  // zeros at the end. The next title is 500 bytes longer, well within 2000.
  EXPECT_GE(tag->size() - tag->find_last_not_of('\0') - 1, 2000u) << "padding for the next edit";

  update.id3v2Record = titled(std::string(3500, 'y'));
  ASSERT_TRUE(updateTags(path, update).succeeded());
  EXPECT_EQ(test::inodeOf(path), grown) << "the next edit fits: in place";
  EXPECT_EQ(test::readFile(path).size(), written.size());
  EXPECT_EQ(readMp3Tags(path, {}, {}).v2->title, std::string(3500, 'y'));
}

// A new tag that fits takes the old tag's room, so that only the two ends of the file are
// rewritten, in place: a tag built anew, whose untouched field keeps its old frame, and a tag
// repaired to Unicode alike.
TEST_F(TagUpdateTest, InPlaceANewTagThatFitsTakesTheOldTagsRoom) {
  const test::TempDir saved;
  // An encoding byte of 1, the mark FF FE and two characters with the low byte first: 68 54 is
  // U+5468 and 70 67 is U+6770. The frame takes 17 bytes.
  const std::string utf16Artist = test::v23Frame("TPE1", bytes("\x01\xFF\xFE\x68\x54\x70\x67"));  // 周杰
  // GBK texts, the album long enough that the repair's frames fill more of the room than
  // the padding of a tag built anew would leave.
  std::string album(1, '\0');
  // 440 characters of 2 bytes take 880 bytes in GBK and in UTF-16 alike, so the repair adds just a
  // mark of 2 bytes to the title and to the album. The 100 bytes of padding shrink to 96, in a tag
  // of 1031.
  for (int i = 0; i < 440; ++i) album += "\xC6\xDF";
  const std::string roomy = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xC6\xDF")) + utf16Artist +
                                                  test::v23Frame("TALB", album) + std::string(100, '\0'));
  // In place by choice or not: a tag that fits goes in place either way.
  for (const auto& [change, inPlace] :
       {std::pair{TagChange::write, true}, std::pair{TagChange::toUnicode, true}, std::pair{TagChange::write, false}}) {
    const bool write = change == TagChange::write;
    test::writeFile(path, roomy + audio + oldV1);
    const ino_t inode = test::inodeOf(path);
    TagUpdate update;
    update.id3v2 = change;
    update.id3v2Record = titled("new v2");
    // The same artist as in the file: the field counts as untouched, and so its old frame is to be
    // kept.
    update.id3v2Record.artist = "周杰";
    update.writing = {inPlace, saved.path()};
    ASSERT_TRUE(updateTags(path, update).succeeded()) << write;
    const std::string written = test::readFile(path);
    ASSERT_EQ(written.size(), roomy.size() + audio.size() + oldV1.size()) << write << ": the tag kept its length";
    // Everything behind the tag is compared, which shows that neither the audio nor the ID3v1
    // block moved or changed.
    EXPECT_EQ(written.substr(roomy.size()), audio + oldV1) << write;
    EXPECT_EQ(test::inodeOf(path), inode) << write;
    const Mp3Tags tags = readMp3Tags(path, {}, {});
    EXPECT_EQ(tags.v2->title, write ? "new v2" : "七") << write;
    EXPECT_EQ(tags.v2->artist, "周杰") << write;
    std::string repairedAlbum;
    for (int i = 0; i < 440; ++i) repairedAlbum += "七";
    // A tag built anew has no album because the record leaves it empty; the repair keeps it. The
    // plain comparison makes a failure print the length instead of two texts of 1320 bytes.
    EXPECT_TRUE(tags.v2->album == (write ? "" : repairedAlbum)) << write << ": an album of " << tags.v2->album.size();
    // The search is for the whole frame, header included, so an artist encoded anew in another
    // form would fail here even though it reads the same.
    EXPECT_NE(written.substr(0, roomy.size()).find(utf16Artist), std::string::npos) << write << ": kept as it was";
  }
}

}  // namespace
}  // namespace lumo
