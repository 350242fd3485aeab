// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tags/id3/id3v2_reader.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::bytes;
using test::id3v2Tag;
using test::v22Frame;
using test::v23Frame;
using test::v24Frame;

TEST(EncodeSyncSafe, Values) {
  // Each byte holds seven bits, the highest first. 1014 is 7 * 128 + 118, hence 07 76, and 19990
  // is 16384 + 28 * 128 + 22, hence 01 1C 16. The last row is 2^28 - 1, the largest number that
  // four such bytes can hold.
  const std::pair<std::int32_t, std::array<std::uint8_t, 4>> cases[] = {
      {0, {0, 0, 0, 0}},
      {127, {0, 0, 0, 0x7F}},
      {128, {0, 0, 1, 0}},
      {1014, {0, 0, 0x07, 0x76}},
      {16384, {0, 1, 0, 0}},
      {20000 - 10, {0, 1, 0x1C, 0x16}},
      {268435455, {0x7F, 0x7F, 0x7F, 0x7F}},
  };
  for (const auto& [n, encoded] : cases) {
    EXPECT_EQ(encodeSyncSafe(n), encoded) << n;
    const std::string asText(encoded.begin(), encoded.end());
    // Decoding takes text, as it comes out of a tag, so the bytes are copied into a string first.
    EXPECT_EQ(decodeSyncSafe(asText), std::uint32_t(n)) << n;
  }
}

// The tag's bytes, built over the old tag's bytes when given.
std::optional<std::string> tagOf(const TagRecord& record, const TagCoding& coding = {}, const std::string& old = {}) {
  // Bytes that do not parse as a tag lead to a null pointer below, the same as building with no
  // old tag. The parsed tag must live until the build returns, because the build gets only its
  // address.
  const std::optional<Id3v2Tag> oldTag = parseId3v2Frames(old);
  const std::optional<NewId3v2Tag> tag = buildId3v2Tag(record, coding, oldTag ? &*oldTag : nullptr);
  if (!tag) return std::nullopt;
  return tag->bytes;
}

// With this coding texts go under encoding 0 in the code page of the reading, which is GBK for the
// empty one. The default coding writes UTF-16 as soon as a text goes beyond ASCII.
const TagCoding legacyForm{{}, V2TextEncoding::Legacy};

// The twelve frames of an empty record, in order, as the layout table gives them.
std::string emptyFrames() {
  // Twelve headers of ten bytes and 17 bytes of data give 137. Ten frames hold just the encoding
  // byte, WXXX adds the zero that ends its description, and COMM has the encoding byte, the
  // language and that zero. An empty field still gets its frame, so the positions in the tests
  // below can be worked out from the text lengths.
  return v23Frame("TRCK", bytes("\0")) + v23Frame("TENC", bytes("\0"), bytes("\x40\x00")) +
         v23Frame("WXXX", bytes("\0\0")) + v23Frame("TCOP", bytes("\0")) + v23Frame("TOPE", bytes("\0")) +
         v23Frame("TCOM", bytes("\0")) +
         v23Frame("COMM", bytes("\0"
                                "CHS\0")) +
         v23Frame("TCON", bytes("\0")) + v23Frame("TYER", bytes("\0")) + v23Frame("TALB", bytes("\0")) +
         v23Frame("TPE1", bytes("\0")) + v23Frame("TIT2", bytes("\0"));
}

TEST(BuildId3v2Tag, EmptyRecordIs1024Bytes) {
  const std::optional<std::string> tag = tagOf(TagRecord{});
  ASSERT_TRUE(tag);
  ASSERT_EQ(tag->size(), 1024u);
  // The size leaves out the ten bytes of the header itself: 07 76 is 1014, which is 1024 - 10.
  EXPECT_EQ(tag->substr(0, 10), bytes("ID3\x03\x00\x00\x00\x00\x07\x76"));
  EXPECT_EQ(emptyFrames().size(), 137u);
  EXPECT_EQ(tag->substr(10, 137), emptyFrames());
  EXPECT_EQ(tag->substr(10, 11), bytes("TRCK\x00\x00\x00\x01\x00\x00\x00"));
  // TIT2 comes last and takes 11 bytes, so it starts at 10 + 137 - 11 = 136.
  EXPECT_EQ(tag->substr(136, 11), bytes("TIT2\x00\x00\x00\x01\x00\x00\x00"));
  // The padding starts at 10 + 137 = 147, and its 877 zeros fill the tag up to 1024.
  EXPECT_EQ(tag->substr(147), std::string(877, '\0'));
}

TEST(BuildId3v2Tag, TextsGoIntoTheirFrames) {
  TagRecord record;
  record.title = "abc";
  std::optional<std::string> tag = tagOf(record);
  ASSERT_TRUE(tag);
  // The padding is a fixed 877 bytes and does not shrink to hold the total at 1024, so three
  // letters make the tag three bytes longer. The size field follows: 07 79 is 7 * 128 + 121 =
  // 1017.
  EXPECT_EQ(tag->size(), 1027u);
  EXPECT_EQ(tag->substr(6, 4), bytes("\x00\x00\x07\x79"));
  // The frames before the title are unchanged, so it still starts at 136. Its size of 4 counts the
  // encoding byte and "abc".
  EXPECT_EQ(tag->substr(136, 14), bytes("TIT2\x00\x00\x00\x04\x00\x00\x00"
                                        "abc"));
  EXPECT_EQ(tag->substr(150), std::string(877, '\0'));

  record = TagRecord{};
  record.comment = "0123456789";
  tag = tagOf(record);
  ASSERT_TRUE(tag);
  const std::size_t comm = tag->find("COMM");
  // The size 0F is 15: the encoding byte, three letters of language, the zero of the empty
  // description and ten characters. With the frame header that makes the 25 bytes compared.
  EXPECT_EQ(tag->substr(comm, 25), bytes("COMM\x00\x00\x00\x0F\x00\x00\x00"
                                         "CHS\x00"
                                         "0123456789"));

  // The legacy form: texts in the code page under encoding 0, and the frame positions depend
  // only on the text lengths.
  record = TagRecord{};
  record.artist = "周杰伦";
  record.genre = "(17)Rock";
  record.url = "http://a.b/";
  tag = tagOf(record, legacyForm);
  ASSERT_TRUE(tag);
  // The three characters of the artist take two bytes each in GBK, the genre has 8 characters and
  // the URL 11. Nothing else differs from the empty record's tag.
  EXPECT_EQ(tag->size(), 1024u + 6 + 8 + 11);
  EXPECT_NE(tag->find(v23Frame("TPE1", bytes("\0\xD6\xDC\xBD\xDC\xC2\xD7"))), std::string::npos);
  EXPECT_NE(tag->find(v23Frame("TCON", bytes("\0(17)Rock"))), std::string::npos);
  EXPECT_NE(tag->find(v23Frame("WXXX", bytes("\0\0http://a.b/"))), std::string::npos);
}

TEST(BuildId3v2Tag, TextsBeyondAsciiAreUtf16) {
  TagRecord record;
  record.title = "七里香";
  record.artist = "Jay";
  record.comment = "ö";
  record.url = "http://例.com/ö";
  const std::optional<NewId3v2Tag> tag = buildId3v2Tag(record);
  ASSERT_TRUE(tag);
  // UTF-16 can hold these texts and the URL is percent-encoded, so no character is reported as
  // lost.
  EXPECT_TRUE(tag->losses.empty());
  const std::string& b = tag->bytes;
  EXPECT_NE(b.find(v23Frame("TIT2", bytes("\x01\xFF\xFE\x03\x4E\xCC\x91\x99\x99"))), std::string::npos);
  // The form is chosen for each text by itself: a UTF-16 title does not push the artist out of
  // encoding 0.
  EXPECT_NE(b.find(v23Frame("TPE1", bytes("\0Jay"))), std::string::npos) << "ASCII keeps the plain form";
  // Under encoding 1 the empty description needs the wide form as well: its own mark FF FE and a
  // terminator of two zeros, before the mark and the one unit of ö.
  EXPECT_NE(b.find(v23Frame("COMM", bytes("\x01"
                                          "CHS\xFF\xFE\x00\x00\xFF\xFE\xF6\x00"))),
            std::string::npos);
  // A URL stays in a one-byte form: what ASCII cannot hold is percent-encoded UTF-8.
  EXPECT_NE(b.find(v23Frame("WXXX", bytes("\0\0http://%E4%BE%8B.com/%C3%B6"))), std::string::npos);
}

TEST(BuildId3v2Tag, TheLegacyFormWritesQuestionMarksForWhatTheCodePageLacks) {
  TagRecord record;
  record.title = "한국";
  record.artist = "周杰伦";
  record.url = "http://例.com/ö";
  const std::optional<NewId3v2Tag> tag = buildId3v2Tag(record, legacyForm);
  ASSERT_TRUE(tag);
  // One question mark stands for one character, not for each of its bytes.
  EXPECT_NE(tag->bytes.find(v23Frame("TIT2", bytes("\0??"))), std::string::npos);
  // A loss names the field by its member pointer and lists the missing characters in their order.
  // The artist has no entry, because GBK holds all of it.
  EXPECT_EQ(tag->losses, (std::vector<TextLoss>{{&TagRecord::title, {"한", "국"}}}));
  // A URL loses nothing: what the code page lacks is percent-encoded.
  EXPECT_NE(tag->bytes.find(v23Frame("WXXX", bytes("\0\0http://\xC0\xFD.com/%C3%B6"))), std::string::npos);

  const TagCoding big5{{"BIG5", true}, V2TextEncoding::Legacy};
  record.title = "七里香";
  // The record still has the artist and the URL from above. The new title fits into Big5, so the
  // artist's last character is the one loss, and the URL again adds none.
  const std::optional<NewId3v2Tag> inBig5 = buildId3v2Tag(record, big5);
  ASSERT_TRUE(inBig5);
  EXPECT_NE(inBig5->bytes.find(v23Frame("TIT2", bytes("\0") + *encodeExactly("七里香", "BIG5"))), std::string::npos);
  EXPECT_EQ(inBig5->losses, (std::vector<TextLoss>{{&TagRecord::artist, {"伦"}}}))
      << "Big5 has no simplified form of 倫";
}

TEST(BuildId3v2Tag, ReadsBackFieldForField) {
  // The values follow the order of the record's fields. Among them are a comment with a line
  // break, a character beyond the 16-bit range that takes two units in UTF-16, and a genre with an
  // unclosed parenthesis, which must not be mistaken for a reference.
  const TagRecord records[] = {
      {"title", "artist", "album", "3/12", "2004", "(17)Rock", "comment", "composer", "orig", "(c) 2004", "http://x/",
       "enc"},
      {"七里香", "周杰伦", "专辑", "", "", "", "好听的歌\n第二行", "作曲", "", "", "", ""},
      {"한국어", "Ünïcode", "\xF0\x9F\x8E\xB5", "1", "", "Pop (Dance", "ö comment", "", "", "", "", "ß"},
  };
  for (const TagRecord& record : records) {
    for (const TagCoding& coding : {TagCoding{}, legacyForm}) {
      const std::optional<NewId3v2Tag> tag = buildId3v2Tag(record, coding);
      ASSERT_TRUE(tag);
      if (!tag->losses.empty()) continue;  // the legacy form of texts GBK lacks
      TagRecord read;
      ASSERT_TRUE(parseId3v2(tag->bytes, read));
      TagRecord expected = record;
      // The reader resolves genre references, so the genre to expect is the resolved one rather
      // than the text that was written. An empty genre must stay empty and is not passed to the
      // resolver.
      expected.genre = expected.genre.empty() ? "" : resolveGenreReference(record.genre);
      EXPECT_EQ(read, expected) << record.title;
    }
  }
}

// A field whose text is what the old tag gives keeps the old frame's bytes; a changed one is
// written anew. Each row: the old frame (in a tag of its version), the record's text for it.
TEST(BuildId3v2Tag, AnUntouchedFieldKeepsItsFrame) {
  struct Case {
    const char* name;
    int version;
    std::string oldFrame;
    // The member pointer lets one loop set and check a different field for each row.
    std::string TagRecord::*field;
    std::string text;      // the record's text for the field
    std::string newFrame;  // the frame the new tag holds
  };
  const std::string gbkTitle = v23Frame("TIT2", bytes("\0\xC6\xDF\xC0\xEF\xCF\xE3"));
  // Keeping a frame depends on what the old one reads as, not on its bytes: (17) counts as
  // unchanged for both "Rock" and "(17)Rock". Once a single "!" is added, the whole title is
  // written anew as UTF-16. ID3v2.3 has no UTF-8 encoding and puts genre numbers in parentheses,
  // so the ID3v2.4 title becomes UTF-16 and the bare 17 becomes the name. The ID3v2.2 title
  // changes its identifier and keeps its GBK bytes.
  const Case cases[] = {
      {"gbk-untouched", 3, gbkTitle, &TagRecord::title, "七里香", gbkTitle},
      {"gbk-changed", 3, gbkTitle, &TagRecord::title, "七里香!",
       v23Frame("TIT2", bytes("\x01\xFF\xFE\x03\x4E\xCC\x91\x99\x99!\0"))},
      // Bytes GBK cannot decode (Latin-1 "Café") come back as they were.
      {"undecodable", 3, v23Frame("TALB", bytes("\0Caf\xE9")), &TagRecord::album, "Caf\xC3\xA9",
       v23Frame("TALB", bytes("\0Caf\xE9"))},
      {"flags-kept", 3, v23Frame("TPE1", bytes("\0\xD6\xDC"), bytes("\x20\x00")), &TagRecord::artist, "周",
       v23Frame("TPE1", bytes("\0\xD6\xDC"), bytes("\x20\x00"))},
      {"comment-with-its-language", 3, v23Frame("COMM", bytes("\0chi\0\xBA\xC3")), &TagRecord::comment, "好",
       v23Frame("COMM", bytes("\0chi\0\xBA\xC3"))},
      {"genre-reference-read-as-its-name", 3, v23Frame("TCON", bytes("\0(17)")), &TagRecord::genre, "Rock",
       v23Frame("TCON", bytes("\0(17)"))},
      {"genre-as-the-window-writes-it", 3, v23Frame("TCON", bytes("\0(17)")), &TagRecord::genre, "(17)Rock",
       v23Frame("TCON", bytes("\0(17)"))},
      // ID3v2.4 frames take their ID3v2.3 form, where it reads the same.
      {"v24-utf8", 4, v24Frame("TIT2", bytes("\x03\xE4\xB8\x83")), &TagRecord::title, "七",
       v23Frame("TIT2", bytes("\x01\xFF\xFE\x03\x4E"))},
      {"v24-bare-genre-number", 4,
       v24Frame("TCON", bytes("\0"
                              "17")),
       &TagRecord::genre, "Rock", v23Frame("TCON", bytes("\0Rock"))},
      {"v22", 2, v22Frame("TT2", bytes("\0\xC6\xDF")), &TagRecord::title, "七", v23Frame("TIT2", bytes("\0\xC6\xDF"))},
  };
  for (const Case& c : cases) {
    TagRecord record;
    // The dot binds tighter than the member access, so this is the record's member that c.field
    // points to. The other fields stay empty.
    record.*c.field = c.text;
    const std::optional<std::string> tag = tagOf(record, {}, id3v2Tag(c.version, c.oldFrame));
    ASSERT_TRUE(tag) << c.name;
    // The search is for the whole frame with its header, so a wrong size or flag fails here as
    // well.
    EXPECT_NE(tag->find(c.newFrame), std::string::npos) << c.name;
    TagRecord read;
    ASSERT_TRUE(parseId3v2(*tag, read)) << c.name;
    // The texts of the genre rows differ, but they all read back as the resolved name.
    EXPECT_EQ(read.*c.field, c.field == &TagRecord::genre ? "Rock" : c.text) << c.name;
  }
}

TEST(FramesToCarry, Id3v23FramesOtherThanTheFieldsStayByteForByte) {
  const std::string apic = v23Frame("APIC", bytes("\0image/png\0\x03\0\x89PNG\xFF\x00\x01"));
  const std::string uslt = v23Frame("USLT", bytes("\x01"
                                                  "chi\xFF\xFE\x00\x00\xFF\xFE\x2C\x7B"));
  const std::string txxx = v23Frame("TXXX", bytes("\0mood\0happy"));
  const std::string popm = v23Frame("POPM", bytes("a@b\0\xC4\0\0\0\x07"), bytes("\x00\x20"));
  // This comment has a description, so it is not the comment field and must be carried. The two
  // COMM frames with an empty description count as the field, whatever their language, and are
  // left out.
  const std::string itunes = v23Frame("COMM", bytes("\0engiTunNORM\0 0000"));
  // Frames of the fields and frames to carry are mixed, so the result also shows that the order is
  // kept. Of the two WXXX frames only the one without a description is the URL field.
  const std::string body = v23Frame("TIT2", bytes("\0old")) + apic + v23Frame("COMM", bytes("\0eng\0old")) + uslt +
                           v23Frame("COMM", bytes("\0fra\0vieux")) + txxx + itunes + popm +
                           v23Frame("WXXX", bytes("\0\0http://old/")) + v23Frame("WXXX", bytes("\0shop\0http://s/")) +
                           v23Frame("TPE2", bytes("\0band")) + std::string(50, '\0');
  const std::optional<Id3v2Tag> old = parseId3v2Frames(id3v2Tag(3, body));
  ASSERT_TRUE(old);
  std::string carried;
  // Each frame is put together again from its identifier, data and both flag bytes, so that the
  // comparison covers the flags too.
  for (const Id3v2Frame& frame : framesToCarry(*old))
    carried += v23Frame(frame.id, frame.data, std::string{char(frame.statusFlags), char(frame.formatFlags)});
  EXPECT_EQ(carried, apic + uslt + txxx + itunes + popm + v23Frame("WXXX", bytes("\0shop\0http://s/")) +
                         v23Frame("TPE2", bytes("\0band")));
}

std::vector<Id3v2Frame> carriedFrom(const std::string& tag) {
  const std::optional<Id3v2Tag> old = parseId3v2Frames(tag);
  // Bytes that are no tag give an empty list, just like a tag with nothing to carry, so a test
  // must expect at least one frame to tell them apart.
  return old ? framesToCarry(*old) : std::vector<Id3v2Frame>{};
}

TEST(FramesToCarry, Id3v24FramesAreConverted) {
  const std::string body =
      v24Frame("TDRC", bytes("\x03"
                             "2004-08-03")) +
      v24Frame("TPE2", bytes("\x03"
                             "A\0B\0")) +
      v24Frame("TXXX", bytes("\x03"
                             "m\0\xE4\xB8\x83")) +
      v24Frame("TSOP", bytes("\x00"
                             "Sort\0")) +
      v24Frame("APIC", bytes("\x03image/png\0\x03\xE4\xB8\x83\0\x89PNG")) +
      v24Frame("USLT", bytes("\x00"
                             "eng\0lyrics")) +
      v24Frame("SEEK", bytes("\0\0\x10\0")) +
      v24Frame("PRIV", bytes("owner\0\x01\x02"), bytes("\x60\x40")) +  // status bits and a group byte
      bytes("GEOB") + test::syncSafe(9) + bytes("\x00\x01") + bytes("\0\0\0\x05\x00\0\0\0\x01") +  // length indicator
      v24Frame("TIT3", bytes("\x00zz"), bytes("\x00\x08"));                                        // compressed
  const std::vector<Id3v2Frame> carried = carriedFrom(id3v2Tag(4, body));
  // TDRC is left out as the year field, SEEK and the compressed TIT3 are dropped. The list A, B
  // becomes one text with a slash, and closing zeros go. UTF-8 turns into UTF-16 even where it is
  // plain ASCII, while encoding 0 stays. The flags of PRIV move to their ID3v2.3 places: status 60
  // becomes C0 and format 40 becomes 20. GEOB loses its four bytes of length indicator together
  // with the flag, so nine bytes become five.
  const std::vector<Id3v2Frame> expected = {
      {"TPE2", 0, 0,
       bytes("\x01\xFF\xFE"
             "A\0/\0B\0")},
      {"TXXX", 0, 0, bytes("\x01\xFF\xFEm\0\0\0\xFF\xFE\x03\x4E")},
      {"TSOP", 0, 0,
       bytes("\x00"
             "Sort")},
      {"APIC", 0, 0, bytes("\x01image/png\0\x03\xFF\xFE\x03\x4E\0\0\x89PNG")},
      {"USLT", 0, 0,
       bytes("\x00"
             "eng\0lyrics")},
      {"PRIV", 0xC0, 0x20, bytes("owner\0\x01\x02")},
      {"GEOB", 0, 0, bytes("\x00\0\0\0\x01")},
  };
  EXPECT_EQ(carried, expected);
}

TEST(FramesToCarry, Id3v22FramesGetTheirId3v23Form) {
  const std::string body = v22Frame("TT2", bytes("\0title")) +
                           v22Frame("PIC", bytes("\0JPG\x03"
                                                 "d\0\xFF\xD8")) +
                           v22Frame("ULT", bytes("\0eng\0la")) + v22Frame("TP2", bytes("\0band")) +
                           v22Frame("CRM", bytes("o\0x")) + v22Frame("XYZ", bytes("?")) +
                           v22Frame("COM", bytes("\0eng\0c"));
  // The three-letter identifiers get their four-letter names, and the picture's format JPG becomes
  // a MIME type with a closing zero. TT2 and COM belong to the fields, and CRM and XYZ are
  // dropped.
  const std::vector<Id3v2Frame> expected = {
      {"APIC", 0, 0,
       bytes("\0image/jpeg\0\x03"
             "d\0\xFF\xD8")},
      {"USLT", 0, 0, bytes("\0eng\0la")},
      {"TPE2", 0, 0, bytes("\0band")},
  };
  EXPECT_EQ(carriedFrom(id3v2Tag(2, body)), expected);
}

TEST(FramesToCarry, CarriedFramesFollowTheTwelveAndReadBack) {
  const std::string old = id3v2Tag(4, v24Frame("TIT2", bytes("\x03old")) +
                                          v24Frame("TDRC", bytes("\x03"
                                                                 "2001")) +
                                          v24Frame("TPE2", bytes("\x03"
                                                                 "band")));
  TagRecord record;
  ASSERT_TRUE(parseId3v2(old, record));
  // The year comes from TDRC here. It has to reach the record, because that frame is not carried
  // over.
  EXPECT_EQ(record.year, "2001");
  record.title = "new";
  const std::optional<std::string> tag = tagOf(record, {}, old);
  ASSERT_TRUE(tag);
  const std::string band = v23Frame("TPE2", bytes("\x01\xFF\xFE"
                                                  "b\0a\0n\0d\0"));
  // To the 1024 bytes of an empty record come three for "new", four for "2001" and the carried
  // frame of 21 bytes, ten of header and eleven of data. The padding does not give way to carried
  // frames either.
  EXPECT_EQ(tag->size(), 1024u + 3 + 4 + band.size());
  // The carried frame starts after the tag header, the 137 bytes of empty frames and the seven
  // bytes of text: at 154.
  EXPECT_EQ(tag->substr(10 + 137 + 3 + 4, band.size()), band);
  TagRecord read;
  ASSERT_TRUE(parseId3v2(*tag, read));
  EXPECT_EQ(read, record);
  // Writing the tag we wrote once more gives the same bytes.
  EXPECT_EQ(tagOf(read, {}, *tag), tag);
}

}  // namespace
}  // namespace lumo
