/*
 * Checks the bytes of the ID3v2.3 tag built from a record, and which frames of an older tag go
 * into it. emptyFrames() gives the expected start of a tag without texts, and the fixed offsets in
 * the tests are counted from its length. Tests of the carrying path parse an old tag with
 * parseId3v2Frames(), pass it through framesToCarry(), and compare the frames or hand them to
 * buildId3v2Tag() along with a record. Round trips read the built tag with parseId3v2(), so writer
 * and reader are held to each other as well as to literal bytes.
 */
#include <gtest/gtest.h>

#include "tag_bytes.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"

namespace lumo {
namespace {

using test::bytes;
using test::id3v2Tag;
using test::v22Frame;
using test::v23Frame;
using test::v24Frame;

// Each byte holds seven bits, highest group first, so its top bit stays clear: 1014 is 7 * 128 +
// 118, giving 07 76, and 19990 is 16384 + 28 * 128 + 22, giving 01 1C 16. The last row, 2^28 - 1,
// is the largest number four such bytes can hold.
TEST(EncodeSyncSafe, Values) {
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
    // Built from the iterator range, the text keeps zero bytes, at which a C string would end.
    const std::string asText(encoded.begin(), encoded.end());
    EXPECT_EQ(decodeSyncSafe(asText), std::uint32_t(n)) << n;
  }
}

// The twelve frames of an empty record, in order, as the layout table gives them.
std::string emptyFrames() {
  // An empty text still takes its encoding byte, so ten of the frames are 10 + 1 bytes. WXXX adds
  // the end of its empty description (12), COMM a language and that terminator (15): 137 in all.
  // TENC alone has a flag set, 0x40 in its status byte.
  return v23Frame("TRCK", bytes("\0")) + v23Frame("TENC", bytes("\0"), bytes("\x40\x00")) +
         v23Frame("WXXX", bytes("\0\0")) + v23Frame("TCOP", bytes("\0")) + v23Frame("TOPE", bytes("\0")) +
         v23Frame("TCOM", bytes("\0")) +
         v23Frame("COMM", bytes("\0"
                                "CHS\0")) +
         v23Frame("TCON", bytes("\0")) + v23Frame("TYER", bytes("\0")) + v23Frame("TALB", bytes("\0")) +
         v23Frame("TPE1", bytes("\0")) + v23Frame("TIT2", bytes("\0"));
}

TEST(BuildId3v2Tag, EmptyRecordIs1024Bytes) {
  const std::optional<std::string> tag = buildId3v2Tag(TagRecord{});
  ASSERT_TRUE(tag);
  ASSERT_EQ(tag->size(), 1024u);
  // The size field leaves out the ten-byte header: 1024 - 10 = 1014, sync-safe 07 76.
  EXPECT_EQ(tag->substr(0, 10), bytes("ID3\x03\x00\x00\x00\x00\x07\x76"));
  EXPECT_EQ(emptyFrames().size(), 137u);
  EXPECT_EQ(tag->substr(10, 137), emptyFrames());
  EXPECT_EQ(tag->substr(10, 11), bytes("TRCK\x00\x00\x00\x01\x00\x00\x00"));
  // TIT2 comes last, so it starts at 10 + 137 - 11 = 136, and the 877 bytes of padding at 147.
  EXPECT_EQ(tag->substr(136, 11), bytes("TIT2\x00\x00\x00\x01\x00\x00\x00"));
  EXPECT_EQ(tag->substr(147), std::string(877, '\0'));
}

// The padding stays 877 bytes, so the tag grows by just the bytes its texts take, and a frame
// behind a longer text moves by the same amount.
TEST(BuildId3v2Tag, TextsGoIntoTheirFrames) {
  TagRecord record;
  record.title = "abc";
  std::optional<std::string> tag = buildId3v2Tag(record);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->size(), 1027u);
  EXPECT_EQ(tag->substr(6, 4), bytes("\x00\x00\x07\x79"));
  // The literal is split because a hex escape takes in every hex digit after it, and abc are hex
  // digits. The frame size 4 counts the encoding byte and the three letters.
  EXPECT_EQ(tag->substr(136, 14), bytes("TIT2\x00\x00\x00\x04\x00\x00\x00"
                                        "abc"));
  EXPECT_EQ(tag->substr(150), std::string(877, '\0'));

  record = TagRecord{};
  record.comment = "0123456789";
  tag = buildId3v2Tag(record);
  ASSERT_TRUE(tag);
  const std::size_t comm = tag->find("COMM");
  // The size 0x0F is encoding 1 + language 3 + end of the empty description 1 + text 10; the frame
  // header makes it 25 bytes.
  EXPECT_EQ(tag->substr(comm, 25), bytes("COMM\x00\x00\x00\x0F\x00\x00\x00"
                                         "CHS\x00"
                                         "0123456789"));

  // GBK texts, and the frame positions depend only on the text lengths.
  record = TagRecord{};
  record.artist = "周杰伦";
  record.genre = "(17)Rock";
  record.url = "http://a.b/";
  tag = buildId3v2Tag(record);
  ASSERT_TRUE(tag);
  // Three characters take six GBK bytes, the genre eight and the URL eleven. The genre is stored
  // as given, reference and name together.
  EXPECT_EQ(tag->size(), 1024u + 6 + 8 + 11);
  EXPECT_NE(tag->find(v23Frame("TPE1", bytes("\0\xD6\xDC\xBD\xDC\xC2\xD7"))), std::string::npos);
  EXPECT_NE(tag->find(v23Frame("TCON", bytes("\0(17)Rock"))), std::string::npos);
  EXPECT_NE(tag->find(v23Frame("WXXX", bytes("\0\0http://a.b/"))), std::string::npos);
}

// A text that GBK cannot hold puts its frame under encoding 1, little-endian UTF-16 behind a byte
// order mark. In COMM the empty description then has a mark of its own and a two-byte end, while
// the language stays three plain bytes.
TEST(BuildId3v2Tag, TextsOutsideGbkAreUtf16) {
  TagRecord record;
  record.title = "한국";
  record.comment = "ö";
  record.url = "http://例.com/ö";
  const std::optional<std::string> tag = buildId3v2Tag(record);
  ASSERT_TRUE(tag);
  EXPECT_NE(tag->find(v23Frame("TIT2", bytes("\x01\xFF\xFE\x5C\xD5\x6D\xAD"))), std::string::npos);
  EXPECT_NE(tag->find(v23Frame("COMM", bytes("\x01"
                                             "CHS\xFF\xFE\x00\x00\xFF\xFE\xF6\x00"))),
            std::string::npos);
  // A URL stays in the one-byte code page: what GBK cannot hold is percent-encoded.
  EXPECT_NE(tag->find(v23Frame("WXXX", bytes("\0\0http://\xC0\xFD.com/%C3%B6"))), std::string::npos);
}

TEST(BuildId3v2Tag, ReadsBackFieldForField) {
  const TagRecord records[] = {
      {"title", "artist", "album", "3/12", "2004", "(17)Rock", "comment", "composer", "orig", "(c) 2004", "http://x/",
       "enc"},
      {"七里香", "周杰伦", "专辑", "", "", "", "好听的歌\n第二行", "作曲", "", "", "", ""},
      {"한국어", "Ünïcode", "\xF0\x9F\x8E\xB5", "1", "", "Pop (Dance", "ö comment", "", "", "", "", "ß"},
  };
  for (const TagRecord& record : records) {
    const std::optional<std::string> tag = buildId3v2Tag(record);
    ASSERT_TRUE(tag);
    TagRecord read;
    ASSERT_TRUE(parseId3v2(*tag, read));
    TagRecord expected = record;
    // The writer stores a genre reference as given and the reader resolves it, so the expected
    // genre goes through the same function. An empty genre must come back empty.
    expected.genre = expected.genre.empty() ? "" : resolveGenreReference(record.genre);
    EXPECT_EQ(read, expected) << record.title;
  }
}

// Left out are the frames that the record's fields replace: TIT2, the eng and fra comments with an
// empty description, and the WXXX without one. A description keeps a frame, as with iTunNORM and
// shop. The others stay in their old order, and the zero padding gives no frame.
TEST(FramesToCarry, Id3v23FramesOtherThanTheFieldsStayByteForByte) {
  const std::string apic = v23Frame("APIC", bytes("\0image/png\0\x03\0\x89PNG\xFF\x00\x01"));
  const std::string uslt = v23Frame("USLT", bytes("\x01"
                                                  "chi\xFF\xFE\x00\x00\xFF\xFE\x2C\x7B"));
  const std::string txxx = v23Frame("TXXX", bytes("\0mood\0happy"));
  const std::string popm = v23Frame("POPM", bytes("a@b\0\xC4\0\0\0\x07"), bytes("\x00\x20"));
  const std::string itunes = v23Frame("COMM", bytes("\0engiTunNORM\0 0000"));
  const std::string body = v23Frame("TIT2", bytes("\0old")) + apic + v23Frame("COMM", bytes("\0eng\0old")) + uslt +
                           v23Frame("COMM", bytes("\0fra\0vieux")) + txxx + itunes + popm +
                           v23Frame("WXXX", bytes("\0\0http://old/")) + v23Frame("WXXX", bytes("\0shop\0http://s/")) +
                           v23Frame("TPE2", bytes("\0band")) + std::string(50, '\0');
  const std::optional<Id3v2Tag> old = parseId3v2Frames(id3v2Tag(3, body));
  ASSERT_TRUE(old);
  std::string carried;
  // Rebuilding each frame with its flags puts the 00 20 of POPM under the comparison too.
  for (const Id3v2Frame& frame : framesToCarry(*old))
    carried += v23Frame(frame.id, frame.data, std::string{char(frame.statusFlags), char(frame.formatFlags)});
  EXPECT_EQ(carried, apic + uslt + txxx + itunes + popm + v23Frame("WXXX", bytes("\0shop\0http://s/")) +
                         v23Frame("TPE2", bytes("\0band")));
}

// A tag that does not parse gives an empty list, which fails the callers' comparisons. An ASSERT
// macro cannot stand here, as it needs a function returning void.
std::vector<Id3v2Frame> carriedFrom(const std::string& tag) {
  const std::optional<Id3v2Tag> old = parseId3v2Frames(tag);
  return old ? framesToCarry(*old) : std::vector<Id3v2Frame>{};
}

// ID3v2.3 has no encoding 3, so UTF-8 texts become UTF-16, while encoding 0 stays. The values A
// and B are joined by a slash, and a closing zero is dropped. In APIC only the description is
// converted, not the MIME type or the picture. TDRC belongs to the year field; SEEK and the
// compressed TIT3 are not carried.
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
  // Flag bits sit elsewhere in ID3v2.3: the status 0x60 of PRIV moves up one bit to 0xC0, and its
  // group bit 0x40 becomes 0x20. GEOB loses the four-byte length indicator together with its flag,
  // which leaves five of nine bytes.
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
  // PIC names its format in three letters, so JPG becomes the zero-terminated MIME type
  // image/jpeg, and the bytes after it stay. Version 2.2 frames have no flags, hence the zeros.
  // TT2 and COM are fields of the record, and CRM and XYZ are not carried either.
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
  // The year reaches the new tag through the record, as TDRC itself is not among the carried
  // frames.
  EXPECT_EQ(record.year, "2001");
  record.title = "new";
  const std::optional<std::string> tag = buildId3v2Tag(record, carriedFrom(old));
  ASSERT_TRUE(tag);
  const std::string band = v23Frame("TPE2", bytes("\x01\xFF\xFE"
                                                  "b\0a\0n\0d\0"));
  EXPECT_EQ(tag->size(), 1024u + 3 + 4 + band.size());
  // The carried frame starts where the twelve end, moved by "new" (3) and "2001" (4): 10 + 137 + 7
  // = 154. Its 21 bytes stand before the padding, so the whole tag is 1024 + 7 + 21 = 1052 bytes.
  EXPECT_EQ(tag->substr(10 + 137 + 3 + 4, band.size()), band);
  TagRecord read;
  ASSERT_TRUE(parseId3v2(*tag, read));
  EXPECT_EQ(read, record);
  // Writing the tag we wrote once more gives the same bytes.
  EXPECT_EQ(buildId3v2Tag(read, carriedFrom(*tag)), tag);
}

}  // namespace
}  // namespace lumo
