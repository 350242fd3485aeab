// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tags/id3/id3v2_reader.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::bytes;
using test::id3v2Tag;
using test::v22Frame;
using test::v23Frame;
using test::v24Frame;

// Checks the ID3v2 reader on tags built in memory, from the ten header bytes to the finished
// record. The helpers wrap data into frames and frames into a tag; parseId3v2 reads the result
// into a TagRecord, and a test compares one field or the whole record. Later tests build on what
// the earlier ones establish: header first, then text encodings, the walk over the frames, broken
// tags, code pages and genres. Most cases sit in tables, and their names appear in the failure
// messages.
TEST(Id3v2Header, TagLengthFromSizeBytes) {
  struct Case {
    std::string size;
    std::int32_t length;
  };
  // Each size byte carries seven bits, and the ten header bytes are added. 00 00 07 76 is 7 * 128
  // + 118 = 1014, so the length is 1024. Four bytes of 7F give the largest size, 2^28 - 1.
  const Case cases[] = {{bytes("\x00\x00\x07\x76"), 1024},
                        {bytes("\x00\x01\x00\x00"), 16394},
                        {bytes("\x00\x00\x02\x01"), 267},
                        {bytes("\x00\x00\x00\x00"), 10},
                        {bytes("\x7F\x7F\x7F\x7F"), 268435455 + 10}};
  for (const Case& c : cases) {
    const std::string header = bytes("ID3\x03\x00\x00") + c.size;
    ASSERT_TRUE(isId3v2Header(header));
    EXPECT_EQ(id3v2TagLength(header), c.length);
  }
}

TEST(Id3v2Header, Tests) {
  struct Case {
    const char* name;
    std::string header;
    bool valid;
  };
  // FF is refused as version, revision or flags, though FE passes as flags. A size byte of 80 or
  // more is refused because its top bit must be clear. Nine bytes are one too few for a header.
  const Case cases[] = {
      {"v2.3", bytes("ID3\x03\x00\x00\x00\x00\x07\x76"), true},
      {"v2.2", bytes("ID3\x02\x00\x00\x00\x00\x07\x76"), true},
      {"v2.4-all-flags", bytes("ID3\x04\x00\xFE\x00\x00\x07\x76"), true},
      {"version-ff", bytes("ID3\xFF\x00\x00\x00\x00\x07\x76"), false},
      {"revision-ff", bytes("ID3\x03\xFF\x00\x00\x00\x07\x76"), false},
      {"flags-ff", bytes("ID3\x03\x00\xFF\x00\x00\x07\x76"), false},
      {"size-byte-80", bytes("ID3\x03\x00\x00\x80\x00\x07\x76"), false},
      {"size-byte-ff", bytes("ID3\x03\x00\x00\x00\x00\x07\xFF"), false},
      {"lower-case", bytes("id3\x03\x00\x00\x00\x00\x07\x76"), false},
      {"nine-bytes", bytes("ID3\x03\x00\x00\x00\x00\x07"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isId3v2Header(c.header), c.valid) << c.name;
  TagRecord record;
  record.title = "kept";
  // The frame behind the bad header is sound, but the refusal comes first and the record keeps its
  // title. A tag that is accepted overwrites every field instead.
  EXPECT_FALSE(parseId3v2(bytes("ID3\xFF\x00\x00\x00\x00\x00\x10") + v23Frame("TIT2", bytes("\0x")), record));
  EXPECT_EQ(record.title, "kept");
}

TEST(Id3v2Header, FooterCountsTowardTheExtentFromVersion4) {
  // The size of 16 leaves out the header and the footer, ten bytes each, so the extent is 36. In
  // version 3 the same flag bit adds nothing and the extent is 26.
  EXPECT_EQ(id3v2TagExtent(bytes("ID3\x04\x00\x10\x00\x00\x00\x10")), 16 + 10 + 10);
  EXPECT_EQ(id3v2TagExtent(bytes("ID3\x05\x00\x10\x00\x00\x00\x10")), 16 + 10 + 10);
  EXPECT_EQ(id3v2TagExtent(bytes("ID3\x03\x00\x10\x00\x00\x00\x10")), 16 + 10);
}

// What a field of the tag reads as: the tag's body and which field.
struct FieldCase {
  const char* name;
  std::string tag;
  // A pointer to a member lets one table check a different field in each case.
  std::string TagRecord::*field;
  std::string expected;
};

void expectFields(const std::vector<FieldCase>& cases) {
  for (const FieldCase& c : cases) {
    // A fresh record for each case keeps a field that the parser failed to set from passing with
    // the text of the case before. A failed ASSERT leaves this helper only, so the remaining cases
    // of its table are skipped but the calling test goes on.
    TagRecord record;
    ASSERT_TRUE(parseId3v2(c.tag, record)) << c.name;
    EXPECT_EQ(record.*c.field, c.expected) << c.name;
  }
}

// The first byte of a frame's data names the encoding: 0 for the code page, 1 for UTF-16 with a
// byte order mark, 2 for big-endian UTF-16 without one, 3 for UTF-8.
TEST(Id3v2Read, TextEncodings) {
  // In UTF-16 a text ends at a zero code unit, not at a zero byte, or "A" (41 00) would end
  // itself. D83C with DFB5 forms one character outside the basic plane; D83C followed by "A"
  // becomes U+FFFD, and the "A" survives.
  expectFields({
      {"gbk", id3v2Tag(3, v23Frame("TIT2", bytes("\x00\xC6\xDF\xC0\xEF\xCF\xE3"))), &TagRecord::title, "七里香"},
      {"gbk/ends-at-zero", id3v2Tag(3, v23Frame("TIT2", bytes("\x00\x41\x00\x42"))), &TagRecord::title, "A"},
      {"utf16-le-bom", id3v2Tag(3, v23Frame("TIT2", bytes("\x01\xFF\xFE\x41\x00\x42\x00"))), &TagRecord::title, "AB"},
      {"utf16-be-bom", id3v2Tag(3, v23Frame("TIT2", bytes("\x01\xFE\xFF\x4E\x03\x91\xCC"))), &TagRecord::title, "七里"},
      {"utf16-chinese-terminated", id3v2Tag(3, v23Frame("TIT2", bytes("\x01\xFF\xFE\x03\x4E\x00\x00\x41\x00"))),
       &TagRecord::title, "七"},
      {"utf16-surrogate-pair", id3v2Tag(3, v23Frame("TIT2", bytes("\x01\xFF\xFE\x3C\xD8\xB5\xDF"))), &TagRecord::title,
       "\xF0\x9F\x8E\xB5"},
      {"utf16be", id3v2Tag(4, v24Frame("TIT2", bytes("\x02\x4E\x03\x00\x41"))), &TagRecord::title, "七A"},
      {"utf8", id3v2Tag(4, v24Frame("TIT2", bytes("\x03\xE4\xB8\x83\x00"))), &TagRecord::title, "七"},
      // Tolerances: writers that forget the byte order mark write little-endian.
      {"utf16-no-bom", id3v2Tag(3, v23Frame("TIT2", bytes("\x01\x41\x00\x42\x00"))), &TagRecord::title, "AB"},
      {"utf16-odd-byte-dropped", id3v2Tag(3, v23Frame("TIT2", bytes("\x01\xFF\xFE\x41\x00\x42"))), &TagRecord::title,
       "A"},
      {"utf16-lone-surrogate", id3v2Tag(3, v23Frame("TIT2", bytes("\x01\xFF\xFE\x3C\xD8\x41\x00"))), &TagRecord::title,
       "\xEF\xBF\xBD"
       "A"},
      // GBK bytes labelled as UTF-8 by Chinese taggers.
      {"utf8-not-utf8-is-gbk", id3v2Tag(4, v24Frame("TIT2", bytes("\x03\xC6\xDF"))), &TagRecord::title, "七"},
  });
}

// The data of COMM is the encoding byte, three letters of language, a description with its
// terminator, then the text. WXXX has no language. In UTF-16 both parts carry their own byte order
// mark, but the URL is normally single bytes whatever the encoding byte says.
TEST(Id3v2Read, CommentsAndUrls) {
  const std::string gbk = bytes("\xBA\xC3\xCC\xFD");  // 好听
  // A comment with an empty description beats one that stands earlier with a description, which
  // keeps player data such as iTunNORM out of the field. If all have descriptions, the first wins.
  // The literals are split after "\x00" because a hex escape takes all hex digits that follow: the
  // "e" of "eng" would become part of it.
  expectFields({
      {"comm/gbk-chs",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "CHS\x00") +
                                        gbk)),
       &TagRecord::comment, "好听"},
      {"comm/gbk-eng",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "eng\x00") +
                                        gbk)),
       &TagRecord::comment, "好听"},
      {"comm/description-skipped",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "engdesc\x00text"))),
       &TagRecord::comment, "text"},
      {"comm/utf16-two-boms",
       id3v2Tag(3, v23Frame("COMM", bytes("\x01"
                                          "eng\xFF\xFE\x64\x00\x00\x00\xFF\xFE\x41\x00\x42\x00"))),
       &TagRecord::comment, "AB"},
      {"comm/utf16-empty-description",
       id3v2Tag(3, v23Frame("COMM", bytes("\x01"
                                          "eng\x00\x00\xFF\xFE\x41\x00"))),
       &TagRecord::comment, "A"},
      {"comm/empty-description-wins",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "engiTunNORM\x00 0000031C")) +
                       v23Frame("COMM", bytes("\x00"
                                              "eng\x00mine"))),
       &TagRecord::comment, "mine"},
      {"comm/else-first",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "enga\x00one")) +
                       v23Frame("COMM", bytes("\x00"
                                              "engb\x00two"))),
       &TagRecord::comment, "one"},
      // Writers that leave out the empty description: the bytes after the language are the text.
      {"comm/no-terminator",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "enghello"))),
       &TagRecord::comment, "hello"},
      {"comm/too-short-skipped",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "en"))),
       &TagRecord::comment, ""},
      {"wxxx/empty-description", id3v2Tag(3, v23Frame("WXXX", bytes("\x00\x00http://a.b/"))), &TagRecord::url,
       "http://a.b/"},
      {"wxxx/utf16-description-latin-url",
       id3v2Tag(3, v23Frame("WXXX", bytes("\x01\xFF\xFE\x64\x00\x00\x00http://a.b/"))), &TagRecord::url, "http://a.b/"},
      // Writers that encode the URL like the description.
      {"wxxx/utf16-url", id3v2Tag(3, v23Frame("WXXX", bytes("\x01\x00\x00\xFF\xFE\x68\x00\x3A\x00"))), &TagRecord::url,
       "h:"},
  });
}

// The walk goes from frame to frame by their sizes and does not search for IDs, so "TIT2" spelled
// inside a comment is passed over. The size has to be read by the version's rule: the 201 bytes of
// TXXX are stored sync-safe as 01 49, which as a plain number would be 329 and overshoot the
// title.
TEST(Id3v2Read, FrameWalk) {
  // From version 2.4 a text frame may hold several values; they are joined with "/" and empty ones
  // are dropped. The extended header counts differently: 6 in version 2.3 leaves out the four size
  // bytes, so ten bytes are skipped, while 6 in version 2.4 is the whole length. One that claims
  // more than the tag holds leaves no frames to read, yet the tag is still accepted. Flagged
  // extras, a group byte or a four-byte data length, stand before the encoding byte.
  expectFields({
      // The four letters inside another frame's data are not a frame.
      {"id-inside-data",
       id3v2Tag(3, v23Frame("COMM", bytes("\x00"
                                          "eng\x00TIT2\x00\x00\x00\x05\x00\x00\x00wrong")) +
                       v23Frame("TIT2", bytes("\x00right"))),
       &TagRecord::title, "right"},
      {"v2.2-ids",
       id3v2Tag(2, v22Frame("TT2", bytes("\x00title")) + v22Frame("TP1", bytes("\x00"
                                                                               "artist"))),
       &TagRecord::artist, "artist"},
      {"v2.2-comment",
       id3v2Tag(2, v22Frame("COM", bytes("\x00"
                                         "eng\x00"
                                         "c"))),
       &TagRecord::comment, "c"},
      {"v2.2-no-four-letter-ids", id3v2Tag(2, v23Frame("TIT2", bytes("\x00title"))), &TagRecord::title, ""},
      {"v2.4-syncsafe-size",
       id3v2Tag(4, v24Frame("TXXX", bytes("\x00") + std::string(200, 'x')) + v24Frame("TIT2", bytes("\x00title"))),
       &TagRecord::title, "title"},
      {"v2.4-list",
       id3v2Tag(4, v24Frame("TPE1", bytes("\x03"
                                          "A\x00"
                                          "B\x00\x00"
                                          "C\x00"))),
       &TagRecord::artist, "A/B/C"},
      {"v2.4-utf16-list", id3v2Tag(4, v24Frame("TPE1", bytes("\x01\xFF\xFE\x41\x00\x00\x00\xFE\xFF\x00\x42"))),
       &TagRecord::artist, "A/B"},
      {"v2.3-first-value-only",
       id3v2Tag(3, v23Frame("TPE1", bytes("\x00"
                                          "A\x00"
                                          "B"))),
       &TagRecord::artist, "A"},
      {"v2.4-tdrc-year",
       id3v2Tag(4, v24Frame("TDRC", bytes("\x03"
                                          "2004-08-03"))),
       &TagRecord::year, "2004"},
      {"tyer-wins-over-tdrc",
       id3v2Tag(4, v24Frame("TDRC", bytes("\x03"
                                          "2004")) +
                       v24Frame("TYER", bytes("\x03"
                                              "1999"))),
       &TagRecord::year, "1999"},
      {"tdrc-short",
       id3v2Tag(4, v24Frame("TDRC", bytes("\x03"
                                          "99"))),
       &TagRecord::year, "99"},
      {"extended-header-v2.3",
       id3v2Tag(3, bytes("\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00") + v23Frame("TIT2", bytes("\x00t")), 0x40),
       &TagRecord::title, "t"},
      {"extended-header-v2.4", id3v2Tag(4, bytes("\x00\x00\x00\x06\x01\x00") + v24Frame("TIT2", bytes("\x00t")), 0x40),
       &TagRecord::title, "t"},
      {"extended-header-too-long",
       id3v2Tag(4, bytes("\x00\x00\x7F\x7F\x01\x00") + v24Frame("TIT2", bytes("\x00t")), 0x40), &TagRecord::title, ""},
      {"grouped-frame-v2.3", id3v2Tag(3, v23Frame("TIT2", bytes("\x07\x00t"), bytes("\x00\x20"))), &TagRecord::title,
       "t"},
      {"data-length-v2.4", id3v2Tag(4, v24Frame("TIT2", bytes("\x00\x00\x00\x02\x00t"), bytes("\x00\x01"))),
       &TagRecord::title, "t"},
      {"unknown-version-has-no-frames", id3v2Tag(1, v24Frame("TIT2", bytes("\x00t"))), &TagRecord::title, ""},
      // Later versions are read with the rules of 2.4: sync-safe frame sizes, UTF-8.
      {"version-5-reads-as-2.4",
       id3v2Tag(5, v24Frame("TXXX", bytes("\x00") + std::string(200, 'x')) +
                       v24Frame("TIT2", bytes("\x03\xE4\xB8\x83\xE9\x87\x8C\xE9\xA6\x99"))),
       &TagRecord::title, "七里香"},
      {"version-9-reads-as-2.4",
       id3v2Tag(9, v24Frame("TDRC", bytes("\x03"
                                          "2004-08-03"))),
       &TagRecord::year, "2004"},
  });
}

TEST(Id3v2Read, Unsynchronisation) {
  // The title bytes FF E0 ("ÿà", not GBK) are stored unsynchronised as FF 00 E0.
  const std::string stored = bytes("\x00\xFF\x00\xE0");
  // The frame sizes differ on purpose. In version 2.3 the whole tag is restored before the walk,
  // so the size is 3: the encoding byte, FF and E0. In version 2.4 the size counts the four stored
  // bytes and each frame is restored by itself. The last case leaves the frame's own flag clear,
  // so the flag in the tag header must be enough.
  expectFields({
      {"tag-level-v2.3", id3v2Tag(3, bytes("TIT2\x00\x00\x00\x03\x00\x00") + stored, 0x80), &TagRecord::title,
       "\xC3\xBF\xC3\xA0"},
      {"frame-level-v2.4", id3v2Tag(4, bytes("TIT2") + test::syncSafe(4) + bytes("\x00\x02") + stored),
       &TagRecord::title, "\xC3\xBF\xC3\xA0"},
      {"tag-flag-covers-v2.4-frames", id3v2Tag(4, bytes("TIT2") + test::syncSafe(4) + bytes("\x00\x00") + stored, 0x80),
       &TagRecord::title, "\xC3\xBF\xC3\xA0"},
  });
}

// The policy for broken tags, one fixture each.
TEST(Id3v2Read, Tolerances) {
  // A version 2.4 frame size is tried as sync-safe first. The plain size 200 is C8, whose top bit
  // rules that out. The plain size 256 is 01 00, which is also a valid sync-safe 128, but 128
  // bytes on there are only x's and no frame, so the plain number is taken. Four zero bytes are
  // padding and end the walk even with a good frame behind them.
  expectFields({
      // A file cut inside its tag: the last frame keeps the bytes that are there.
      {"size-past-data",
       bytes("ID3\x03\x00\x00\x00\x00\x01\x00") + bytes("TIT2\x00\x00\x01\x00\x00\x00\x00"
                                                        "cut"),
       &TagRecord::title, "cut"},
      {"declared-length-past-file",
       id3v2Tag(3, v23Frame("TIT2", bytes("\x00t"))).replace(6, 4, bytes("\x00\x01\x00\x00")), &TagRecord::title, "t"},
      // Empty frames some taggers write are skipped; the walk goes on behind them.
      {"zero-size-frame", id3v2Tag(3, v23Frame("TALB", "") + v23Frame("TIT2", bytes("\x00t"))), &TagRecord::title, "t"},
      // Garbage after the last frame ends the walk.
      {"garbage-ends-walk",
       id3v2Tag(3, v23Frame("TIT2", bytes("\x00t")) + "xyz\x01TPE1" +
                       v23Frame("TPE1", bytes("\x00"
                                              "a"))),
       &TagRecord::artist, ""},
      {"padding-ends-walk",
       id3v2Tag(3, v23Frame("TIT2", bytes("\x00t")) + std::string(4, '\0') +
                       v23Frame("TPE1", bytes("\x00"
                                              "a"))),
       &TagRecord::artist, ""},
      // A frame that cannot be read gives way to the next frame of its ID.
      {"unknown-encoding", id3v2Tag(3, v23Frame("TIT2", bytes("\x09t")) + v23Frame("TIT2", bytes("\x00ok"))),
       &TagRecord::title, "ok"},
      {"compressed-skipped", id3v2Tag(3, v23Frame("TIT2", bytes("\x00\x00\x00\x02xx"), bytes("\x00\x80"))),
       &TagRecord::title, ""},
      // ID3v2.4 tags written with ID3v2.3 frame sizes: not sync-safe, or landing on no frame.
      {"v2.4-plain-size-not-syncsafe",
       id3v2Tag(4, v23Frame("TXXX", bytes("\x00") + std::string(199, 'x')) + v24Frame("TIT2", bytes("\x00t"))),
       &TagRecord::title, "t"},
      {"v2.4-plain-size-lands-on-frame",
       id3v2Tag(4, v23Frame("TXXX", bytes("\x00") + std::string(255, 'x')) + v24Frame("TIT2", bytes("\x00t"))),
       &TagRecord::title, "t"},
  });
}

TEST(Id3v2Read, AllFieldsAndGenre) {
  const std::string body = v23Frame("TIT2", bytes("\0title")) +
                           v23Frame("TPE1", bytes("\0"
                                                  "artist")) +
                           v23Frame("TALB", bytes("\0"
                                                  "album")) +
                           v23Frame("TYER", bytes("\0"
                                                  "2004")) +
                           v23Frame("TRCK", bytes("\0"
                                                  "3/12")) +
                           v23Frame("TCON", bytes("\0(17)Rock")) +
                           v23Frame("COMM", bytes("\0"
                                                  "eng\0"
                                                  "comment")) +
                           v23Frame("TOPE", bytes("\0orig")) + v23Frame("TCOP", bytes("\0(c)")) +
                           v23Frame("TCOM", bytes("\0"
                                                  "composer")) +
                           v23Frame("WXXX", bytes("\0\0http://x/")) +
                           v23Frame("TENC", bytes("\0"
                                                  "enc")) +
                           std::string(100, '\0');
  TagRecord record;
  ASSERT_TRUE(parseId3v2(id3v2Tag(3, body), record));
  // The texts are matched to the fields by position alone. The track stays "3/12" as written,
  // while the genre "(17)Rock" is resolved to its name.
  const TagRecord expected{"title",   "artist",   "album", "3/12", "2004",      "Rock",
                           "comment", "composer", "orig",  "(c)",  "http://x/", "enc"};
  EXPECT_EQ(record, expected);

  // Every field is set: one whose frame is missing becomes empty.
  ASSERT_TRUE(parseId3v2(id3v2Tag(3, v23Frame("TCON", bytes("\0"))), record));
  // The record still held the texts of the first tag, so this shows they were cleared. A frame
  // with nothing but its encoding byte counts as empty.
  EXPECT_EQ(record, TagRecord{});
  ASSERT_TRUE(parseId3v2(id3v2Tag(2, ""), record));
  EXPECT_EQ(record, TagRecord{});
}

// Texts under encoding 0 (and "UTF-8" that is none) in the chosen code page; UTF-8 bytes
// as UTF-8 while the detection is on.
TEST(Id3v2Read, LegacyTextsInTheChosenCodePage) {
  struct Case {
    const char* name;
    std::string tag;
    LegacyTextReading reading;
    std::string expected;
  };
  // Read as Windows-1252, the three bytes E4 B8 83 become three characters, the last of them "ƒ"
  // (C6 92 in UTF-8). The UTF-8 label in the last case does not hold for A4 43, so the chosen code
  // page decides there too.
  const Case cases[] = {
      {"big5", id3v2Tag(3, v23Frame("TIT2", bytes("\0\xA4\x43\xA8\xBD"))), {"BIG5", true}, "七里"},
      {"windows-1252", id3v2Tag(3, v23Frame("TIT2", bytes("\0Caf\xE9"))), {"WINDOWS-1252", true}, "Café"},
      {"utf8-under-encoding-0", id3v2Tag(3, v23Frame("TIT2", bytes("\0\xE4\xB8\x83"))), {}, "七"},
      {"utf8-not-detected",
       id3v2Tag(3, v23Frame("TIT2", bytes("\0\xE4\xB8\x83"))),
       {"WINDOWS-1252", false},
       "ä¸\xC6\x92"},
      {"comment-in-big5", id3v2Tag(3, v23Frame("COMM", bytes("\0chi\0\xA6\x6E"))), {"BIG5", true}, "好"},
      {"utf8-label-over-big5", id3v2Tag(4, v24Frame("TIT2", bytes("\x03\xA4\x43"))), {"BIG5", true}, "七"},
  };
  for (const Case& c : cases) {
    TagRecord record;
    ASSERT_TRUE(parseId3v2(c.tag, record, c.reading)) << c.name;
    // The string_view makes this a comparison of the letters; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(c.name == std::string_view("comment-in-big5") ? record.comment : record.title, c.expected) << c.name;
  }
}

// ID3v2.4 names an ID3v1 genre by its bare number, and lists several; ID3v2.3 does neither.
TEST(Id3v2Read, Version24Genres) {
  // Each value of the list is resolved alone, and RX and CR stand for Remix and Cover. Numbers
  // outside the table, 200 and 1234, stay as text. A zero byte before a digit needs its own
  // literal, because an octal escape takes up to three digits and "\017" would be the single byte
  // 15.
  const std::pair<std::string, std::string> cases[] = {
      {bytes("\0"
             "17"),
       "Rock"},
      {bytes("\0"
             "17\0"
             "18"),
       "Rock/Techno"},
      {bytes("\x03"
             "17\0Chiptune\0"),
       "Rock/Chiptune"},
      {bytes("\0(17)\0RX\0CR"), "Rock/Remix/Cover"},
      {bytes("\0"
             "200"),
       "200"},
      {bytes("\0"
             "1234"),
       "1234"},
  };
  for (const auto& [data, genre] : cases) {
    TagRecord record;
    ASSERT_TRUE(parseId3v2(id3v2Tag(4, v24Frame("TCON", data)), record));
    EXPECT_EQ(record.genre, genre) << data;
  }
  TagRecord record;
  ASSERT_TRUE(parseId3v2(id3v2Tag(3, v23Frame("TCON", bytes("\0"
                                                            "17"))),
                         record));
  EXPECT_EQ(record.genre, "17") << "ID3v2.3 keeps a bare number as it stands";
}

TEST(ResolveGenreReference, Cases) {
  // With several references the last decides, so "(17)(18)" is 18, Techno. A known number beats
  // the name written behind it. For 126 and 255, which are outside the table, the whole text
  // stays. A bare "17" is returned unchanged, so naming bare numbers in version 2.4 is not the
  // work of this call.
  const std::pair<std::string, std::string> cases[] = {
      {"Rock", "Rock"},
      {"(17)", "Rock"},
      {"(17)Rock", "Rock"},
      {"(17)(18)", "Techno"},
      {"17", "17"},
      {"(0)", "Blues"},
      {"(RX)", "Blues"},
      {"()", "Blues"},
      {"Pop (Dance)", ""},
      {"Rock (", ""},
      {"((17))", "Rock"},
      {"(125)", "Dance Hall"},
      {"(255)", "(255)"},
      {"(-1)", "(-1)"},
      {"(126)x", "(126)x"},
      {"(1234)Jazz", "Jazz"},
      {"Pop)", "Blues"},
      {"(17", "17"},
      {"", ""},
      {"(17)七里香", "Rock"},
  };
  for (const auto& [text, resolved] : cases) EXPECT_EQ(resolveGenreReference(text), resolved) << text;
}

}  // namespace
}  // namespace lumo
