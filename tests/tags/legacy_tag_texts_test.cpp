// The texts of Western and Chinese Windows taggers, in the slots they filled with code-page
// bytes: every one reads right under "auto", each on its own, also where one tag holds both.
#include <gtest/gtest.h>

#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/tag_bytes.h"
#include "text/legacy_texts.h"

namespace lumo {
namespace {

using test::bytes;

const LegacyTextReading automatic{std::string(autoCodePage), true};

std::string id3v1Block(std::string_view title, std::string_view artist) {
  std::string block(128, '\0');
  block.replace(0, 3, "TAG");
  block.replace(3, title.size(), title);
  block.replace(33, artist.size(), artist);
  return block;
}

TEST(LegacyTagTexts, ReadRightInId3v1AndUnderEncoding0) {
  const std::string chinese = "\xD6\xDC\xBD\xDC\xC2\xD7";  // 周杰伦
  for (const test::LegacyTextCase& c : test::legacyTextCases) {
    // ID3v1: the text beside a text of the other kind.
    TagRecord v1;
    ASSERT_TRUE(parseId3v1(id3v1Block(c.bytes.substr(0, 30), chinese), v1, automatic)) << c.name;
    EXPECT_EQ(v1.title, c.bytes.size() <= 30 ? c.text : decodeLegacyText(c.bytes.substr(0, 30), automatic)) << c.name;
    EXPECT_EQ(v1.artist, "周杰伦") << c.name;
    // ID3v2.3 and 2.4 frames under encoding 0, a text frame and a comment.
    for (const int version : {3, 4}) {
      const auto frame = [&](std::string_view id, std::string_view data) {
        return version == 3 ? test::v23Frame(id, data) : test::v24Frame(id, data);
      };
      const std::string tag =
          test::id3v2Tag(version, frame("TIT2", bytes("\0") + c.bytes) + frame("COMM", bytes("\0eng\0") + c.bytes) +
                                      frame("TPE1", bytes("\0") + "Caf\xE9"));
      TagRecord v2;
      ASSERT_TRUE(parseId3v2(tag, v2, automatic)) << c.name;
      EXPECT_EQ(v2.title, c.text) << c.name << " v2." << version;
      EXPECT_EQ(v2.comment, c.text) << c.name << " v2." << version;
      EXPECT_EQ(v2.artist, "Café") << c.name << " v2." << version;
    }
  }
}

}  // namespace
}  // namespace lumo
