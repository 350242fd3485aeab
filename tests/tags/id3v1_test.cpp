/*
 * Checks the 128-byte ID3v1 block that stands at the end of an MP3 file. The first tests work on
 * strings: blocks made by hand are parsed into a record, and records are built into blocks whose
 * bytes are compared. The later ones go through an open file, where the block is found, appended,
 * replaced or removed. They read the result back by path while the handle is still open, so a
 * change must have reached the file when the call returns.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tag_bytes.h"
#include "tags/id3v1.h"
#include "tags/mp3_tags.h"
#include "tags/tag_file.h"
#include "tags/tag_update.h"
#include "text/gbk.h"

namespace lumo {
namespace {

using test::bytes;

// A block from its parts; unset parts are zero.
std::string block(std::string_view title, std::string_view year = {}, std::string_view comment = {},
                  unsigned char byte125 = 0, unsigned char track = 0, unsigned char genre = 0) {
  // Replacing as many bytes as the part is long keeps the block at 128. The lengths are not
  // checked: a title over 30 bytes would run into the artist's slot at 33, and a comment over 28
  // would be overwritten by the bytes set last.
  std::string b(128, '\0');
  b.replace(0, 3, "TAG");
  b.replace(3, title.size(), title);
  b.replace(93, year.size(), year);
  b.replace(97, comment.size(), comment);
  b[125] = static_cast<char>(byte125);
  b[126] = static_cast<char>(track);
  b[127] = static_cast<char>(genre);
  return b;
}

TEST(Id3v1Parse, Cases) {
  struct Case {
    const char* name;
    std::string block;
    std::string title, year, comment, track, genre;
  };
  const std::string thirty(30, 'x');
  // Byte 125 decides how the end is read. If it is zero, byte 126 is the track, and a track of 0
  // reads as empty. Otherwise both belong to the comment, so 28 times c, d and e give 30
  // characters. The genre comes back as its number in text, also for 0 and 255.
  const Case cases[] = {
      {"v11/track-and-genre", block("Song", "2004", "nice", 0, 7, 17), "Song", "2004", "nice", "7", "17"},
      {"v11/track-zero-is-empty", block("Song", {}, std::string(28, 'c'), 0, 0, 0), "Song", "", std::string(28, 'c'),
       "", "0"},
      {"v10/comment-takes-30-bytes", block("Song", {}, std::string(28, 'c'), 'd', 'e', 255), "Song", "",
       std::string(28, 'c') + "de", "", "255"},
      {"slot-without-zero-reads-whole", block(thirty), thirty, "", "", "", "0"},
      {"spaces-trimmed-in-title-only", block("  Song  ", " 99 ", " c "), "Song", " 99 ", " c ", "", "0"},
      {"gbk-decoded", block(bytes("\xC6\xDF\xC0\xEF\xCF\xE3")), "七里香", "", "", "", "0"},
  };
  for (const Case& c : cases) {
    TagRecord record;
    // The block has no place for these two fields, so parsing must leave them as they were.
    record.composer = "kept";
    record.url = "kept too";
    ASSERT_TRUE(parseId3v1(c.block, record)) << c.name;
    EXPECT_EQ(record.title, c.title) << c.name;
    EXPECT_EQ(record.year, c.year) << c.name;
    EXPECT_EQ(record.comment, c.comment) << c.name;
    EXPECT_EQ(record.track, c.track) << c.name;
    EXPECT_EQ(record.genre, c.genre) << c.name;
    EXPECT_EQ(record.composer, "kept") << c.name;
    EXPECT_EQ(record.url, "kept too") << c.name;
  }
}

TEST(Id3v1Parse, NoTagLeavesRecordUntouched) {
  TagRecord record;
  record.title = "before";
  std::string lower = block("Song");
  lower.replace(0, 3, "tag");
  // The mark in lower case, a block one byte short, a block of zeros and no bytes at all are all
  // refused.
  for (const std::string& notATag : {lower, block("Song").substr(1), std::string(128, '\0'), std::string()}) {
    EXPECT_FALSE(parseId3v1(notATag, record));
    EXPECT_EQ(record.title, "before");
  }
}

TEST(Id3v1Build, Layout) {
  TagRecord record;
  record.title = "Song";
  record.artist = "周杰伦";
  record.year = "200412";
  record.comment = std::string(30, 'c');
  record.track = "3/12";
  record.genre = "99";  // not used: the genre number is given apart
  // The year is cut to four bytes and the comment to 28, so that byte 125 stays zero and marks
  // byte 126 as the track. Of "3/12" the number before the slash is kept.
  const std::string b = buildId3v1Block(record, 17);
  ASSERT_EQ(b.size(), 128u);
  EXPECT_EQ(b.substr(0, 7), "TAGSong");
  EXPECT_EQ(b.substr(33, 7), bytes("\xD6\xDC\xBD\xDC\xC2\xD7\0"));
  EXPECT_EQ(b.substr(93, 4), "2004");
  EXPECT_EQ(b.substr(97, 28), std::string(28, 'c'));
  EXPECT_EQ(b[125], '\0');
  EXPECT_EQ(b[126], '\3');
  EXPECT_EQ(b[127], '\x11');
}

TEST(Id3v1Build, TrackAndGenreNumbers) {
  struct Case {
    const char* track;
    std::int32_t genre;
    unsigned char trackByte, genreByte;
  };
  // A track counts up to its first non-digit, and without a leading number it is 0. Both numbers
  // keep their low byte: 300 gives 300 - 256 = 44, 383 gives 127 and -1 gives 255.
  const Case cases[] = {{"", 0, 0, 0},        {"7", 255, 7, 255},   {"7a", 256, 7, 0},
                        {"300", -1, 44, 255}, {"abc", 126, 0, 126}, {"-1", 383, 255, 127}};
  for (const Case& c : cases) {
    TagRecord record;
    record.track = c.track;
    const std::string b = buildId3v1Block(record, c.genre);
    EXPECT_EQ(static_cast<unsigned char>(b[126]), c.trackByte) << c.track;
    EXPECT_EQ(static_cast<unsigned char>(b[127]), c.genreByte) << c.genre;
  }
}

TEST(Id3v1Build, CutNeverSplitsACharacter) {
  TagRecord record;
  record.title = "a" + std::string("七里香七里香七里香七里香七里香");  // 1 + 30 bytes in GBK
  record.comment = "ö";                                                // not in GBK
  const std::string b = buildId3v1Block(record, 0);
  // Cutting at 30 bytes would leave half of the fifteenth character. The cut falls back to 1 + 14
  // * 2 = 29 bytes, and a zero fills the slot.
  EXPECT_EQ(b.substr(3, 30), "a" + *utf8ToGbk("七里香七里香七里香七里香七里") + '\0');
  EXPECT_EQ(b.substr(97, 2), bytes("?\0"));
}

TEST(Id3v1Build, RoundTrips) {
  TagRecord record;
  record.title = "七里香";
  record.artist = "Jay";
  // Thirty bytes fill the slot with no zero after them, so the reader must stop at the slot's end.
  record.album = std::string(30, 'a');
  record.year = "2004";
  record.comment = "好听";
  record.track = "12";
  TagRecord read;
  ASSERT_TRUE(parseId3v1(buildId3v1Block(record, 13), read));
  // The genre is set only now, because building takes it as a number of its own and not from the
  // record.
  record.genre = "13";
  EXPECT_EQ(read, record);
}

class Id3v1File : public ::testing::Test {
 protected:
  test::TempDir dir;
  // The path is made from dir, so it must be declared after it: members are initialised in the
  // order of their declaration.
  std::string path = dir.file("song.mp3");

  Mp3File open() { return openMp3File(path, Mp3Access::readWrite); }
};

TEST_F(Id3v1File, ExactlyOneBlock) {
  test::writeFile(path, block("Song"));
  Mp3File file = open();
  EXPECT_TRUE(readMp3Tags(file).v1);
  EXPECT_TRUE(removeId3v1(file));
  EXPECT_EQ(test::readFile(path), "");
  EXPECT_TRUE(removeId3v1(file));  // no block left: nothing to do
}

TEST_F(Id3v1File, ShortFileGetsAppendedBlockOnce) {
  // With one byte less than a block, there is no full block to look for at the end. The first
  // write appends, 127 + 128 = 255, and the second must replace that block.
  test::writeFile(path, std::string(127, 'a'));
  Mp3File file = open();
  EXPECT_FALSE(readMp3Tags(file).v1);
  TagRecord record;
  EXPECT_FALSE(readId3v1(file, record));
  record.title = "First";
  ASSERT_TRUE(writeId3v1(file, record, 17));
  EXPECT_EQ(test::readFile(path).size(), 255u);
  record.title = "Second";
  ASSERT_TRUE(writeId3v1(file, record, 17));
  const std::string contents = test::readFile(path);
  EXPECT_EQ(contents.size(), 255u);
  EXPECT_EQ(contents.substr(0, 127), std::string(127, 'a'));
  TagRecord read;
  ASSERT_TRUE(readId3v1(file, read));
  EXPECT_EQ(read.title, "Second");
  EXPECT_EQ(read.genre, "17");
}

TEST_F(Id3v1File, RemoveKeepsEverythingBefore) {
  const std::string audio = test::silentAudio();
  test::writeFile(path, audio + block("Song"));
  Mp3File file = open();
  ASSERT_TRUE(removeId3v1(file));
  EXPECT_EQ(test::readFile(path), audio);
}

TEST_F(Id3v1File, ReadOnlyHandleCannotWriteOrRemove) {
  test::writeFile(path, block("Song"));
  Mp3File file = openMp3File(path, Mp3Access::read);
  // Without this check the refusals below could come from a file that never opened.
  ASSERT_TRUE(file.isOpen());
  EXPECT_FALSE(writeId3v1(file, TagRecord{}, 0));
  EXPECT_FALSE(removeId3v1(file));
  Mp3File closed;
  EXPECT_FALSE(removeId3v1(closed));
  EXPECT_EQ(test::readFile(path), block("Song"));
}

}  // namespace
}  // namespace lumo
