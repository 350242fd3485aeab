#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::bytes;

// Which tags the reader gives, by what the file holds and what it was asked to read.
TEST(ReadMp3Tags, BothOrThePreferredOneFirst) {
  const test::TempDir dir;
  const std::string v2 = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0v2")));
  const std::string v1 = "TAGv1" + std::string(123, '\0');
  const std::string audio = test::silentAudio();
  test::writeFile(dir.file("both"), v2 + audio + v1);
  test::writeFile(dir.file("v1"), audio + v1);
  test::writeFile(dir.file("v2"), v2 + audio);
  test::writeFile(dir.file("none"), audio);

  struct Case {
    const char* file;
    TagsToRead which;
    bool v1, v2;
    const char* preferV1Title;  // preferredTag(…, true); empty: none
    const char* preferV2Title;
  };
  const Case cases[] = {
      {"both", TagsToRead::both, true, true, "v1", "v2"},
      {"both", TagsToRead::id3v1First, true, false, "v1", "v1"},
      {"both", TagsToRead::id3v2First, false, true, "v2", "v2"},
      {"v1", TagsToRead::id3v2First, true, false, "v1", "v1"},
      {"v2", TagsToRead::id3v1First, false, true, "v2", "v2"},
      {"none", TagsToRead::both, false, false, "", ""},
      {"none", TagsToRead::id3v1First, false, false, "", ""},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.file) + "/" + std::to_string(int(c.which));
    const Mp3Tags tags = readMp3Tags(dir.file(c.file), {}, {}, c.which);
    EXPECT_TRUE(tags.opened) << label;
    EXPECT_EQ(tags.v1.has_value(), c.v1) << label;
    EXPECT_EQ(tags.v2.has_value(), c.v2) << label;
    for (const auto& [preferV1, title] : {std::pair{true, c.preferV1Title}, std::pair{false, c.preferV2Title}}) {
      const std::optional<TagRecord>& preferred = preferredTag(tags, preferV1);
      EXPECT_EQ(preferred ? preferred->title : std::string(), title) << label << " preferV1=" << preferV1;
    }
  }
  EXPECT_FALSE(readMp3Tags(dir.file("missing"), {}, {}).opened);
  EXPECT_FALSE(readMp3Tags(dir.path(), {}, {}).opened) << "a directory is no MP3 file";
}

}  // namespace
}  // namespace lumo
