// SPDX-License-Identifier: GPL-3.0-or-later
// Files made by real taggers (tests/data/README.md says which and how): each reads as the
// tagger wrote it, and keeps its other frames and its audio through a write.

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_file.h"
#include "tags/tag_update.h"

namespace lumo {
namespace {

// One fixture and what reading it must give. An empty optional is an expectation too: the file
// must then give no tag of that kind.
struct RealFile {
  const char* name;
  std::optional<TagRecord> v1;
  std::optional<TagRecord> v2;
  LegacyTextReading reading;  // the code page the file needs
};

// ID3v1 gives its genre byte as a decimal number, 255 included, while the ID3v2 rows hold a name:
// big5-both.mp3 expects 13 in one tag and Pop in the other. The comment in id3v1-v10.mp3 fills all
// thirty bytes, the last of which ID3v1.1 uses for a track number, so its track is empty. Only the
// Windows-1252 and Big5 rows have to name a code page.
const RealFile realFiles[] = {
    {"v23-utf16-chinese.mp3",
     std::nullopt,
     TagRecord{"七里香", "周杰伦", "七里香", "03/10", "2004", "Pop", "好听的歌", "", "", "", "", ""},
     {}},
    {"v24-utf8-tdrc.mp3",
     std::nullopt,
     TagRecord{"Ünïcode 歌", "Artist A", "专辑", "3/10", "2004", "Rock", "UTF-8 comment 评论", "作曲 One", "", "", "",
               ""},
     {}},
    {"gbk-encoding0.mp3",
     std::nullopt,
     TagRecord{"七里香", "周杰伦", "专辑名", "3", "2004", "Pop", "评论", "", "", "", "", ""},
     {}},
    {"apic-uslt.mp3", std::nullopt, TagRecord{"Cover", "Lyricist", "", "", "", "", "", "", "", "", "", ""}, {}},
    {"v22.mp3",
     std::nullopt,
     TagRecord{"Title 2.2", "周杰伦", "Album", "5/9", "1999", "Pop", "comment 2.2", "", "", "", "", ""},
     {}},
    {"id3v1-gbk.mp3",
     TagRecord{"七里香", "周杰伦", "专辑", "7", "2004", "17", "好听", "", "", "", "", ""},
     std::nullopt,
     {}},
    {"id3v1-v10.mp3",
     TagRecord{"Padded Title", "Artist", "", "", "1999", "255", "a comment of thirty bytes long", "", "", "", "", ""},
     std::nullopt,
     {}},
    {"id3v1-ffmpeg-utf8.mp3",
     TagRecord{"七里香", "周杰伦", "Café", "7", "2004", "13", "好听", "", "", "", "", ""},
     std::nullopt,
     {}},
    {"id3v1-windows1252.mp3",
     TagRecord{"Café Müller", "Björk", "Señor Coconut", "4", "1999", "8", "Grüße, œuvre", "", "", "", "", ""},
     std::nullopt,
     {"WINDOWS-1252", true}},
    {"big5-both.mp3",
     TagRecord{"七里香", "周杰倫", "葉惠美", "3", "2004", "13", "好聽", "", "", "", "", ""},
     TagRecord{"七里香", "周杰倫", "葉惠美", "3", "2004", "Pop", "好聽", "", "", "", "", ""},
     {"BIG5", true}},
};

TEST(RealFiles, ReadAsWritten) {
  for (const RealFile& real : realFiles) {
    // The folder and the name are joined as they stand, so LUMO_TEST_DATA_DIR has to end in a
    // separator. The empty last argument means there are no cut-short edits to settle before
    // reading.
    const Mp3Tags tags = readMp3Tags(LUMO_TEST_DATA_DIR + std::string(real.name), real.reading, {});
    ASSERT_TRUE(tags.opened) << real.name;
    EXPECT_EQ(tags.v1, real.v1) << real.name;
    EXPECT_EQ(tags.v2, real.v2) << real.name;
  }
}

// The frames of a file's tag other than the twelve fields' own.
std::vector<Id3v2Frame> otherFrames(const std::string& contents) {
  // framesToCarry() gives the ID3v2.3 form of frames from any of the versions read here, so a 2.2
  // or 2.4 original can be compared with the 2.3 tag written over it. Contents without a readable
  // tag give an empty list, just as a tag with nothing but the fields does.
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(contents);
  return tag ? framesToCarry(*tag) : std::vector<Id3v2Frame>{};
}

TEST(RealFiles, WriteKeepsOtherFramesAndAudio) {
  const std::string audio = test::silentAudio();
  for (const RealFile& real : realFiles) {
    // Rows without an ID3v2 tag have no record to start from.
    if (!real.v2) continue;
    test::TempDir dir;
    const std::string path = dir.file(real.name);
    const std::string original = test::readFixture(real.name);
    test::writeFile(path, original);
    // The edit starts from the expected record, so the later comparison also covers the ten fields
    // left alone. The URL is empty in each ID3v2 row, so this write has to fill a field as well as
    // lengthen one.
    TagRecord record = *real.v2;
    record.title += " (new)";
    record.url = "http://example.org/";
    {
      // The inner block ends the file object's life before the path is read again by name.
      Mp3File file = openMp3File(path, Mp3Access::readWrite);
      ASSERT_TRUE(writeId3v2(file, record, {real.reading})) << real.name;
    }
    const std::string written = test::readFile(path);
    EXPECT_TRUE(written.find(audio) != std::string::npos) << real.name;
    EXPECT_EQ(readMp3Tags(path, real.reading, {}).v2, record) << real.name;
    const std::vector<Id3v2Frame> before = otherFrames(original);
    const std::vector<Id3v2Frame> after = otherFrames(written);
    EXPECT_EQ(after, before) << real.name << ": carried frames are taken over unchanged once in ID3v2.3 form";
  }
}

// The record holds a title only, so whatever picture, lyrics or TXXX the new tag has can only come
// from the old one.
TEST(RealFiles, PictureAndLyricsSurviveByteForByte) {
  test::TempDir dir;
  const std::string path = dir.file("apic-uslt.mp3");
  const std::string original = test::readFixture("apic-uslt.mp3");
  test::writeFile(path, original);
  {
    Mp3File file = openMp3File(path, Mp3Access::readWrite);
    TagRecord record;
    record.title = "七里香";
    ASSERT_TRUE(writeId3v2(file, record));
  }
  const std::optional<Id3v2Tag> before = parseId3v2Frames(original);
  const std::optional<Id3v2Tag> after = parseId3v2Frames(test::readFile(path));
  ASSERT_TRUE(before && after);
  for (const char* id : {"APIC", "USLT", "TXXX"}) {
    // Gives the first frame with the id, or an empty frame if there is none. Two empty frames
    // would compare equal, so the check for data in the old tag has to stand beside the
    // comparison.
    auto find = [&](const Id3v2Tag& tag) {
      for (const Id3v2Frame& frame : tag.frames)
        if (frame.id == id) return frame;
      return Id3v2Frame{};
    };
    EXPECT_FALSE(find(*before).data.empty()) << id;
    EXPECT_EQ(find(*after), find(*before)) << id;
  }
}

TEST(RealFiles, Version22PictureBecomesApic) {
  test::TempDir dir;
  const std::string path = dir.file("v22.mp3");
  test::writeFile(path, test::readFixture("v22.mp3"));
  {
    Mp3File file = openMp3File(path, Mp3Access::readWrite);
    TagRecord record;
    // One short title is enough: the other eleven fields are still written, as empty frames, which
    // the list of ids below relies on.
    record.title = "t";
    ASSERT_TRUE(writeId3v2(file, record));
  }
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(test::readFile(path));
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->version, 3);
  std::vector<std::string> ids;
  for (const Id3v2Frame& frame : tag->frames) ids.push_back(frame.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"TRCK", "TENC", "WXXX", "TCOP", "TOPE", "TCOM", "COMM", "TCON", "TYER",
                                           "TALB", "TPE1", "TIT2", "APIC", "USLT"}));
  // Index 12 is the first frame after the twelve fields. Its data is encoding 0, the MIME type,
  // picture type 3, an empty description and then the picture's bytes.
  EXPECT_EQ(tag->frames[12].data, test::bytes("\0image/png\0\x03\0\x89PNG-not-really"));
}

// The tag window's update after no edit, in the code page the file needs and in one it does
// not (whose undecodable bytes are read as Latin-1 characters): the ID3v1 block stays byte
// for byte, and each field of an ID3v2.3 tag keeps its frame's data.
TEST(RealFiles, AnUpdateWithoutEditsKeepsTheStoredBytes) {
  for (const RealFile& real : realFiles) {
    // Rows whose own reading is the default run twice with the same one; for the others the second
    // pass misreads the texts, and the stored bytes must still survive.
    for (const LegacyTextReading& reading : {real.reading, LegacyTextReading{}}) {
      SCOPED_TRACE(std::string(real.name) + " in " + reading.codePage);
      test::TempDir dir;
      const std::string path = dir.file(real.name);
      const std::string original = test::readFixture(real.name);
      test::writeFile(path, original);
      const Mp3Tags before = readMp3Tags(path, reading, {});
      TagUpdate update;
      // The update gets the reading that produced the records, so a misread text is still
      // recognisable as unedited. Unicode is asked for, yet a frame stored in another encoding
      // must keep its data.
      update.coding = {reading, V2TextEncoding::Unicode};
      if (before.v1) {
        update.id3v1 = TagChange::write;
        update.id3v1Record = *before.v1;
        // The genre goes in as a number beside the record. std::stoi throws on text without a
        // leading number, which holds here because ID3v1 genres are read as decimal numbers.
        update.id3v1Genre = std::stoi(before.v1->genre);
      }
      if (before.v2) {
        update.id3v2 = TagChange::write;
        update.id3v2Record = *before.v2;
      }
      const TagUpdateOutcome outcome = updateTags(path, update);
      ASSERT_TRUE(outcome.succeeded());
      EXPECT_TRUE(outcome.losses.empty());
      const std::string written = test::readFile(path);
      if (before.v1) {
        // An ID3v1 block is the last 128 bytes of a file, so counting from each end finds it even
        // if the ID3v2 tag before it changed the file's length.
        EXPECT_EQ(written.substr(written.size() - 128), original.substr(original.size() - 128));
      }
      // This also holds for files without an ID3v2 tag: the update must not add one.
      EXPECT_EQ(readMp3Tags(path, reading, {}).v2, before.v2);
      const std::optional<Id3v2Tag> oldTag = parseId3v2Frames(original);
      // Frames of 2.2 and 2.4 tags change form when written as 2.3, so only a 2.3 original can be
      // compared by data. The others are covered by the record comparison above.
      if (!oldTag || oldTag->version != 3) continue;
      const std::optional<Id3v2Tag> newTag = parseId3v2Frames(written);
      ASSERT_TRUE(newTag);
      for (const FieldFrame& field : fieldFrames) {
        const Id3v2Frame* oldFrame = findFieldFrame(*oldTag, field);
        // A field the old tag had no frame for has no stored bytes to keep.
        if (!oldFrame) continue;
        const Id3v2Frame* newFrame = findFieldFrame(*newTag, field);
        ASSERT_NE(newFrame, nullptr) << field.id;
        EXPECT_EQ(newFrame->data, oldFrame->data) << field.id;
      }
    }
  }
}

}  // namespace
}  // namespace lumo
