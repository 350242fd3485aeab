// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tags/id3/id3v2_frames.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/id3/id3v2_unicode.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::bytes;
using test::id3v2Tag;
using test::syncSafe;
using test::v22Frame;
using test::v23Frame;
using test::v24Frame;

// The frames of a tag as its version lays them out, in order.
std::vector<Id3v2Frame> framesOf(const std::string& tag) { return parseId3v2Frames(tag).value().frames; }

// One frame before and after the repair. A UTF-16 text is its mark FF FE and its units.
TEST(Id3v2TagInUnicode, FramesThatHoldCodePageTexts) {
  struct Case {
    const char* name;
    int version;
    std::string frame;     // in the tag's version
    // These bytes include what the frame's flags put before the text. The group byte 07 stays
    // first. The ID3v2.4 length indicator is counted anew: 3 (encoding byte and two GBK bytes)
    // becomes 5 (encoding byte and four bytes of UTF-16).
    std::string expected;  // the frame's data afterwards
    // The empty reading takes C6 DF as GBK, E4 B8 83 as UTF-8 and a lone final E9 as Latin-1. A4
    // 43 means 七 in Big5, so that row names its code page.
    LegacyTextReading reading;
  };
  const std::string qi = bytes("\xFF\xFE\x03\x4E");  // 七 in UTF-16
  // A literal is split where the next character would join the escape before it: \x01 followed by
  // chi would be read as \x01c and hi. The encoding byte holds for the whole frame, so ASCII parts
  // such as "happy" and empty descriptions turn into UTF-16 too, each with its own mark.
  const Case cases[] = {
      {"text", 3, v23Frame("TIT2", bytes("\0\xC6\xDF")), bytes("\x01") + qi, {}},
      {"text-terminated", 3, v23Frame("TALB", bytes("\0\xC6\xDF\0")), bytes("\x01") + qi + bytes("\0\0"), {}},
      {"v24-list",
       4,
       v24Frame("TPE1", bytes("\0A\0\xC6\xDF")),
       bytes("\x01\xFF\xFE"
             "A\0\0\0") +
           qi,
       {}},
      {"user-text",
       3,
       v23Frame("TXXX", bytes("\0\xD0\xC4\xC7\xE9\0happy")),
       bytes("\x01\xFF\xFE\xC3\x5F\xC5\x60\0\0\xFF\xFEh\0a\0p\0p\0y\0"),
       {}},
      {"comment-keeps-its-language",
       3,
       v23Frame("COMM", bytes("\0chi\0\xC6\xDF")),
       bytes("\x01"
             "chi\xFF\xFE\0\0") +
           qi,
       {}},
      {"lyrics",
       3,
       v23Frame("USLT", bytes("\0eng\xC6\xDF\0la")),
       bytes("\x01"
             "eng") +
           qi + bytes("\0\0\xFF\xFEl\0a\0"),
       {}},
      {"user-url-description-only",
       3,
       v23Frame("WXXX", bytes("\0\xC6\xDF\0http://\xC6\xDF/")),
       bytes("\x01") + qi + bytes("\0\0http://\xC6\xDF/"),
       {}},
      {"v22-text", 2, v22Frame("TT2", bytes("\0\xC6\xDF")), bytes("\x01") + qi, {}},
      {"v22-comment",
       2,
       v22Frame("COM", bytes("\0eng\0\xC6\xDF")),
       bytes("\x01"
             "eng\xFF\xFE\0\0") +
           qi,
       {}},
      {"big5", 3, v23Frame("TIT2", bytes("\0\xA4\x43")), bytes("\x01") + qi, {"BIG5", true}},
      {"utf8-detected", 3, v23Frame("TIT2", bytes("\0\xE4\xB8\x83")), bytes("\x01") + qi, {}},
      {"undecodable-bytes-as-latin1",
       3,
       v23Frame("TIT2", bytes("\0Caf\xE9")),
       bytes("\x01\xFF\xFE"
             "C\0a\0f\0\xE9\0"),
       {}},
      {"grouped-v23", 3, v23Frame("TIT2", bytes("\x07\0\xC6\xDF"), bytes("\0\x20")), bytes("\x07\x01") + qi, {}},
      {"v24-data-length-indicator",
       4,
       v24Frame("TIT2", syncSafe(3) + bytes("\0\xC6\xDF"), bytes("\0\x01")),
       syncSafe(5) + bytes("\x01") + qi,
       {}},
  };
  for (const Case& c : cases) {
    // The 40 zeros are padding for the text to grow into, and they must not come back as frames.
    const std::string tag = id3v2Tag(c.version, c.frame + std::string(40, '\0'));
    const std::optional<std::string> repaired = id3v2TagInUnicode(tag, c.reading);
    ASSERT_TRUE(repaired) << c.name;
    const std::vector<Id3v2Frame> frames = framesOf(*repaired);
    ASSERT_EQ(frames.size(), 1u) << c.name;
    EXPECT_EQ(frames[0].data, c.expected) << c.name;
    TagRecord before, after;
    // For frames that fill no record field, such as TXXX and USLT, it is the data check above that
    // covers the change.
    ASSERT_TRUE(parseId3v2(tag, before, c.reading) && parseId3v2(*repaired, after, c.reading));
    EXPECT_EQ(after, before) << c.name << ": the repaired tag reads the same";
  }
}

// An empty optional means that there is nothing to rewrite. It is also the answer for a tag
// without frames and for bytes that are no tag.
TEST(Id3v2TagInUnicode, NothingToRepair) {
  // ASCII under encoding 0 reads the same in the code pages used here, and encodings 1 and 3 are
  // Unicode already. In a title C6 DF would be repaired; here it stands in places that must be
  // passed over.
  const std::string cases[] = {
      id3v2Tag(3, v23Frame("TIT2", bytes("\0plain ASCII")) + v23Frame("TPE1", bytes("\x01\xFF\xFE\x03\x4E"))),
      id3v2Tag(4, v24Frame("TIT2", bytes("\x03\xE4\xB8\x83"))),
      // A picture's description and data are no text to repair, nor is a URL.
      id3v2Tag(3, v23Frame("APIC", bytes("\0image/png\0\x03\xC6\xDF\0\x89PNG")) +
                      v23Frame("WXXX", bytes("\0\0http://\xC6\xDF/")) + v23Frame("PRIV", bytes("o\0\xC6\xDF"))),
      id3v2Tag(3, v23Frame("TIT2", bytes("\0\xC6\xDF"), bytes("\0\x80"))),  // compressed
      id3v2Tag(3, ""),
      "no tag",
  };
  for (const std::string& tag : cases) EXPECT_FALSE(id3v2TagInUnicode(tag, {})) << tag;
}

TEST(Id3v2TagInUnicode, EverythingElseStays) {
  const std::string picture = v23Frame("APIC", bytes("\0image/png\0\x03\xC6\xDF\0\x89PNG"));
  const std::string ascii = v23Frame("TPE1", bytes("\0Jay"), bytes("\x40\0"));
  // The title grows by two bytes, from 00 C6 DF to 01 and four bytes of UTF-16, and the 100 zeros
  // make up the difference.
  const std::string tag = id3v2Tag(3, picture + v23Frame("TIT2", bytes("\0\xC6\xDF")) + ascii + std::string(100, '\0'));
  const std::optional<std::string> repaired = id3v2TagInUnicode(tag, {});
  ASSERT_TRUE(repaired);
  EXPECT_EQ(repaired->size(), tag.size()) << "the frames still fit: the tag keeps its length";
  EXPECT_EQ(repaired->substr(0, 6), tag.substr(0, 6));
  EXPECT_EQ(repaired->substr(10, picture.size()), picture);
  EXPECT_NE(repaired->find(ascii), std::string::npos);

  // Frames that outgrow the old room get the padding of a new tag.
  const std::string tight = id3v2Tag(3, v23Frame("TIT2", bytes("\0\xC6\xDF\xC0\xEF")));
  const std::optional<std::string> grown = id3v2TagInUnicode(tight, {});
  ASSERT_TRUE(grown);
  // Ten bytes of tag header, ten of frame header, seven of data (01, FF FE and two units) and 877
  // of padding make 904.
  EXPECT_EQ(grown->size(), 10 + 10 + 7u + 877);

  // Unsynchronisation is undone and the extended header dropped; a footer stays.
  const std::string unsynchronised =
      id3v2Tag(3, v23Frame("TIT2", bytes("\0\xC6\xDF")) + v23Frame("APIC", bytes("\0\xFF\0\xE0")), 0x80);
  const std::optional<std::string> plain = id3v2TagInUnicode(unsynchronised, {});
  ASSERT_TRUE(plain);
  EXPECT_EQ(static_cast<unsigned char>((*plain)[5]), 0);
  // The zero after FF was put in by unsynchronisation, so FF 00 E0 comes back as FF E0.
  EXPECT_EQ(framesOf(*plain)[1].data, bytes("\0\xFF\xE0"));
  const std::string extended =
      id3v2Tag(3, bytes("\0\0\0\x06\0\0\0\0\0\0") + v23Frame("TIT2", bytes("\0\xC6\xDF")), 0x40);
  // The extended header's size of 6 leaves out its own four bytes, so ten bytes stood between the
  // tag header and TIT2.
  const std::optional<std::string> withoutIt = id3v2TagInUnicode(extended, {});
  ASSERT_TRUE(withoutIt);
  EXPECT_EQ((*withoutIt)[5], '\0');
  EXPECT_EQ(withoutIt->substr(10, 4), "TIT2");
  std::string footed = id3v2Tag(4, v24Frame("TIT2", bytes("\0\xC6\xDF")), 0x10);
  footed += "3DI" + footed.substr(3, 7);
  const std::optional<std::string> withFooter = id3v2TagInUnicode(footed, {});
  ASSERT_TRUE(withFooter);
  // The footer repeats the header with 3DI for ID3, so it must carry the new size as well.
  EXPECT_EQ(withFooter->substr(withFooter->size() - 10), "3DI" + withFooter->substr(3, 7));
  EXPECT_EQ(std::size_t(id3v2TagExtent(*withFooter)), withFooter->size());
}

}  // namespace
}  // namespace lumo
