// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tags/id3/id3v1.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_file.h"
#include "tags/tag_update.h"
#include "text/gbk.h"

namespace lumo {
namespace {

using test::bytes;

// A block from its parts; unset parts are zero.
std::string block(std::string_view title, std::string_view year = {}, std::string_view comment = {},
                  unsigned char byte125 = 0, unsigned char track = 0, unsigned char genre = 0) {
  // The block starts at its full 128 bytes, and each replace swaps as many bytes as it writes, so
  // the offsets below stay right. A text longer than its slot would run into the next one: the
  // title has 30 bytes, from 3 to 32.
  std::string b(128, '\0');
  b.replace(0, 3, "TAG");
  b.replace(3, title.size(), title);
  b.replace(93, year.size(), year);
  b.replace(97, comment.size(), comment);
  // Bytes 125 and 126 have two uses. A zero followed by a nonzero byte is a track number;
  // otherwise both belong to a 30-byte comment.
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
  // With 'd' and 'e' in bytes 125 and 126 the comment grows from 28 to 30 bytes and there is no
  // track. A track byte of 0 reads as an empty text, while a genre byte of 0 reads as "0", since 0
  // is a genre of its own.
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
    // The block has no slot for a composer or a URL, so parsing must leave both as the caller set
    // them.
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
  // In turn: the wrong letter case, a block one byte short that starts with "AG", a full block
  // without the marker, and no bytes.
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
  const std::string b = buildId3v1Block(record, 17).bytes;
  ASSERT_EQ(b.size(), 128u);
  EXPECT_EQ(b.substr(0, 7), "TAGSong");
  // The artist slot starts at 33, after the 3 marker bytes and the 30 of the title. Three
  // characters take six bytes in GBK, and the seventh is already the zero fill.
  EXPECT_EQ(b.substr(33, 7), bytes("\xD6\xDC\xBD\xDC\xC2\xD7\0"));
  EXPECT_EQ(b.substr(93, 4), "2004");
  // The track takes the last two comment bytes, so 28 of the 30 letters remain. Of "3/12" the
  // number before the slash is stored, and the last byte is the 17 passed in.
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
  // Leading digits count and the rest is ignored, so "7a" is 7 and "abc" is 0. Numbers too big for
  // a byte keep their low eight bits: track 300 becomes 300 - 256 = 44, genre 383 becomes 127, and
  // -1 becomes 255.
  const Case cases[] = {{"", 0, 0, 0},        {"7", 255, 7, 255},   {"7a", 256, 7, 0},
                        {"300", -1, 44, 255}, {"abc", 126, 0, 126}, {"-1", 383, 255, 127}};
  for (const Case& c : cases) {
    TagRecord record;
    record.track = c.track;
    const std::string b = buildId3v1Block(record, c.genre).bytes;
    EXPECT_EQ(static_cast<unsigned char>(b[126]), c.trackByte) << c.track;
    EXPECT_EQ(static_cast<unsigned char>(b[127]), c.genreByte) << c.genre;
  }
}

TEST(Id3v1Build, CutNeverSplitsACharacter) {
  TagRecord record;
  record.title = "a" + std::string("七里香七里香七里香七里香七里香");  // 1 + 30 bytes in GBK
  record.comment = "ö";                                                // not in GBK
  const std::string b = buildId3v1Block(record, 0, {"GBK", true}).bytes;
  // The slot holds "a" and 14 two-byte characters, 29 bytes. The fifteenth character would need
  // two bytes where one is left, so that byte stays zero instead of taking half a character.
  EXPECT_EQ(b.substr(3, 30), "a" + *utf8ToGbk("七里香七里香七里香七里香七里") + '\0');
  EXPECT_EQ(b.substr(97, 2), bytes("?\0"));
}

TEST(Id3v1Build, RoundTrips) {
  TagRecord record;
  record.title = "七里香";
  record.artist = "Jay";
  record.album = std::string(30, 'a');
  record.year = "2004";
  record.comment = "好听";
  record.track = "12";
  TagRecord read;
  ASSERT_TRUE(parseId3v1(buildId3v1Block(record, 13).bytes, read));
  // The build takes the genre as a number and ignores the field, but parsing fills the field with
  // that number as text. It is set only now so that the whole records compare equal.
  record.genre = "13";
  EXPECT_EQ(read, record);
}

// The texts of a block in the chosen code page, or as UTF-8 when they are UTF-8 and the
// detection is on.
TEST(Id3v1Parse, CodePages) {
  struct Case {
    const char* name;
    std::string title;  // the slot's bytes
    LegacyTextReading reading;
    std::string expected;
  };
  // An empty reading means GBK with the UTF-8 detection on. C6 DF cannot start a UTF-8 text,
  // because DF is no continuation byte, so the first case falls through to GBK. A lone E9 is no
  // complete GBK character and is kept as the Latin-1 letter.
  const Case cases[] = {
      {"gbk", bytes("\xC6\xDF\xC0\xEF\xCF\xE3"), {}, "七里香"},
      {"utf8-detected", "七里香", {}, "七里香"},
      {"utf8-not-detected", "七", {"GBK", false}, "涓\xC2\x83"},  // E4 B8 as GBK, then 83 as Latin-1
      {"windows-1252", bytes("Caf\xE9"), {"WINDOWS-1252", true}, "Café"},
      {"latin1-in-gbk-keeps-every-byte", bytes("Caf\xE9"), {}, "Caf\xC3\xA9"},
      {"big5", bytes("\xA4\x43\xA8\xBD\xAD\xBB"), {"BIG5", true}, "七里香"},
      {"shift-jis", bytes("\x83\x65\x83\x58\x83\x67"), {"SHIFT_JIS", true}, "テスト"},
  };
  for (const Case& c : cases) {
    TagRecord record;
    ASSERT_TRUE(parseId3v1(block(c.title), record, c.reading)) << c.name;
    EXPECT_EQ(record.title, c.expected) << c.name;
  }
}

TEST(Id3v1Build, InTheCodePageWithTheCharactersItLacksNamed) {
  TagRecord record;
  record.title = "Café";
  record.artist = "七里香";
  const NewId3v1Block latin = buildId3v1Block(record, 0, {"WINDOWS-1252", true});
  EXPECT_EQ(latin.bytes.substr(3, 5), bytes("Caf\xE9\0"));
  EXPECT_EQ(latin.bytes.substr(33, 4), bytes("???\0"));
  // Each character the code page lacks is written as one "?" and listed under its field. The title
  // fits Windows-1252, so it has no entry.
  EXPECT_EQ(latin.losses, (std::vector<TextLoss>{{&TagRecord::artist, {"七", "里", "香"}}}));
  // A cut counts the bytes of the code page: thirty "é" fill the slot in Windows-1252.
  record.title.clear();
  for (int i = 0; i < 31; ++i) record.title += "é";
  EXPECT_EQ(buildId3v1Block(record, 0, {"WINDOWS-1252", true}).bytes.substr(3, 30), std::string(30, '\xE9'));
  // In GBK "é" takes two bytes, so 15 of them fill the slot. It takes two bytes in UTF-8 as well,
  // which is why 15 * 2 bytes of the title are the same 15 letters.
  EXPECT_EQ(buildId3v1Block(record, 0).bytes.substr(3, 30), *utf8ToGbk(record.title.substr(0, 15 * 2)));
  EXPECT_TRUE(buildId3v1Block(record, 0).losses.empty()) << "what a cut drops is no loss of the code page";
}

// A text whose code-page bytes happen to be well-formed UTF-8 would read back as other
// characters where UTF-8 is detected; it goes in as UTF-8 when that fits the slot.
TEST(Id3v1Build, WhatIsWrittenReadsBackAsWritten) {
  const auto titleSlot = [](const std::string& block) {
    const std::string_view slot = std::string_view(block).substr(3, 30);
    // A text that fills the slot has no zero behind it; find then returns npos and substr keeps
    // all 30 bytes.
    return std::string(slot.substr(0, slot.find('\0')));
  };
  const struct {
    const char* name;
    std::string title;
    LegacyTextReading coding;
    std::string bytes;
  } cases[] = {
      {"gbk-looks-like-utf8", "逎", {}, "逎"},  // GBK DE 9D would read as UTF-8's ޝ
      {"gbk-without-detection", "逎", {"GBK", false}, bytes("\xDE\x9D")},
      {"gbk-that-is-no-utf8", "七里香", {}, bytes("\xC6\xDF\xC0\xEF\xCF\xE3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TagRecord record;
    record.title = c.title;
    const std::string block = buildId3v1Block(record, 0, c.coding).bytes;
    EXPECT_EQ(titleSlot(block), c.bytes);
    TagRecord read;
    ASSERT_TRUE(parseId3v1(block, read, c.coding));
    EXPECT_EQ(read.title, c.title);
  }
  // Fifteen 逎 fill the slot in GBK but take 45 bytes in UTF-8: they stay GBK, the one form
  // the slot holds whole.
  TagRecord record;
  for (int i = 0; i < 15; ++i) record.title += "逎";
  EXPECT_EQ(titleSlot(buildId3v1Block(record, 0).bytes), *utf8ToGbk(record.title));
}

// Over the file's block, a text that is what the block reads as keeps its bytes, also bytes
// the code page cannot decode and spaces the reading trims.
TEST(Id3v1Build, UnchangedTextsKeepTheirBytes) {
  const std::string latin = bytes("  Caf\xE9 ");  // Latin-1, read in GBK
  std::string old = block(latin, "2004", "old comment", 0, 7, 200);
  old.replace(33, 7, bytes("\xC6\xDF\0junk"));  // bytes behind the text's end
  TagRecord record;
  ASSERT_TRUE(parseId3v1(old, record));
  // The reading has trimmed the spaces and turned E9 into "é". Encoding this text afresh could not
  // give the old slot back, so the equality below shows that the old bytes were copied.
  ASSERT_EQ(record.title, "Caf\xC3\xA9");
  // The genre byte comes from the argument, not from the old block, so 200 must be passed again to
  // get the same bytes.
  EXPECT_EQ(buildId3v1Block(record, 200, {}, old).bytes, old);

  record.album = "new";
  const std::string changed = buildId3v1Block(record, 200, {}, old).bytes;
  // The marker, title and artist take 3 + 30 + 30 = 63 bytes, the junk behind the artist included.
  // The album fills 63 to 92, and the year begins at 93.
  EXPECT_EQ(changed.substr(0, 63), old.substr(0, 63));
  EXPECT_EQ(changed.substr(63, 4), bytes("new\0"));
  EXPECT_EQ(changed.substr(93), old.substr(93));

  // An ID3v1.0 comment stays one as long as neither comment nor track changes.
  const std::string v10 = block("Song", {}, std::string(28, 'c'), 'd', 'e');
  ASSERT_TRUE(parseId3v1(v10, record));
  record.title = "Other";
  EXPECT_EQ(buildId3v1Block(record, 0, {}, v10).bytes.substr(97), v10.substr(97));
  record.track = "3";
  const std::string v11 = buildId3v1Block(record, 0, {}, v10).bytes;
  // A track needs bytes 125 and 126, so setting one turns the block into ID3v1.1 and the comment
  // loses its last two letters, "de".
  EXPECT_EQ(v11.substr(97, 30), std::string(28, 'c') + bytes("\0\x03"));
}

class Id3v1File : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Members are initialised in the order of their declaration, so dir must stay above path.
  std::string path = dir.file("song.mp3");

  Mp3File open() { return openMp3File(path, Mp3Access::readWrite); }
};

TEST_F(Id3v1File, ExactlyOneBlock) {
  test::writeFile(path, block("Song"));
  Mp3File file = open();
  EXPECT_TRUE(readMp3Tags(file, {}).v1);
  EXPECT_TRUE(removeId3v1(file));
  EXPECT_EQ(test::readFile(path), "");
  // Removing succeeds when the file ends without a block, so callers need not look for one first.
  EXPECT_TRUE(removeId3v1(file));  // no block left: nothing to do
}

TEST_F(Id3v1File, ShortFileGetsAppendedBlockOnce) {
  // One byte less than a block: nothing can be read as a tag, and the first write must append.
  test::writeFile(path, std::string(127, 'a'));
  Mp3File file = open();
  EXPECT_FALSE(readMp3Tags(file, {}).v1);
  TagRecord record;
  EXPECT_FALSE(readId3v1(file, record));
  record.title = "First";
  ASSERT_TRUE(writeId3v1(file, record, 17));
  EXPECT_EQ(test::readFile(path).size(), 255u);
  record.title = "Second";
  // The file now ends in a block, so the second write replaces it and the size stays 127 + 128 =
  // 255.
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
  ASSERT_TRUE(file.isOpen());
  EXPECT_FALSE(writeId3v1(file, TagRecord{}, 0));
  // Unlike removal from a file without a block, a handle that cannot write reports failure. So
  // does one that was never opened.
  EXPECT_FALSE(removeId3v1(file));
  Mp3File closed;
  EXPECT_FALSE(removeId3v1(closed));
  EXPECT_EQ(test::readFile(path), block("Song"));
}

}  // namespace
}  // namespace lumo
