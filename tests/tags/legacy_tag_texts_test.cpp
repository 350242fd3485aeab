// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of Western and Chinese Windows taggers, in the slots they filled with code-page
// bytes: every one reads right under "auto", each on its own, also where one tag holds both.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/audio_fixtures.h"
#include "support/temp_dir.h"
#include "tags/audio_tags.h"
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

// The APEv2 tags and INFO chunks of files of Windows taggers, made by mutagen and by hand
// (tag_with_mutagen.py writes the code page's bytes): a value that is not UTF-8 is a legacy
// text. An APEv2 value that is UTF-8 is UTF-8, as the format says; an INFO text is read as
// every text of a slot without an encoding (ffmpeg's UTF-8 included).
struct LegacyFile {
  const char* name;
  const char* format;  // the row of audioFixtureFormats
  std::vector<std::string> arguments;
  std::string artistBytes;  // as stored, which a write of other fields keeps
};

const std::string jay = bytes("\xD6\xDC\xBD\xDC\xC2\xD7");

std::string apeItem(std::string_view key, std::string_view value) {
  std::string out = bytes("\0\0\0\0\0\0\0\0") + std::string(key) + '\0' + std::string(value);
  out[0] = char(value.size());
  return out;
}

std::string infoField(std::string_view id, std::string_view text) {
  std::string out = std::string(id) + bytes("\0\0\0\0") + std::string(text) + '\0';
  out[4] = char(text.size() + 1);
  return text.size() % 2 == 0 ? out + '\0' : out;
}

const std::vector<std::string> legacyFields{"artist:gbk=周杰伦", "title:windows-1252=Motörhead", "album=叶惠美",
                                            "comment:gbk=青花瓷 (Live)"};

std::vector<std::string> withInfo(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "--info");
  return arguments;
}

const LegacyFile legacyFiles[] = {
    {"ape", "ape", legacyFields, apeItem("Artist", jay)},
    {"wavpack", "wavpack", legacyFields, apeItem("Artist", jay)},
    {"musepack", "musepack", legacyFields, apeItem("Artist", jay)},
    {"wav-info", "wav", withInfo(legacyFields), infoField("IART", jay)},
};

const test::AudioFixtureFormat& fixtureFormat(std::string_view name) {
  const auto& formats = test::audioFixtureFormats();
  return *std::find_if(formats.begin(), formats.end(), [&](const auto& f) { return f.name == name; });
}

TEST(LegacyTagTexts, ReadRightInApeTagsAndRiffInfo) {
  test::TempDir dir;
  for (const LegacyFile& c : legacyFiles) {
    const std::string path = test::makeAudioFixture(dir.path(), fixtureFormat(c.format), c.name, c.arguments);
    ASSERT_FALSE(path.empty()) << c.name;
    const AudioTags tags = readAudioTags(path, automatic, {});
    ASSERT_TRUE(tags.own) << c.name;
    EXPECT_EQ(tags.own->artist, "周杰伦") << c.name;
    EXPECT_EQ(tags.own->title, "Motörhead") << c.name;
    EXPECT_EQ(tags.own->album, "叶惠美") << c.name;
    EXPECT_EQ(tags.own->comment, "青花瓷 (Live)") << c.name;
    // The single code pages stay choices.
    EXPECT_EQ(readAudioTags(path, {"WINDOWS-1252", true}, {}).own->artist,
              "\xC3\x96\xC3\x9C\xC2\xBD\xC3\x9C\xC3\x82\xC3\x97")
        << c.name;
  }
  // GBK that is well-formed UTF-8 by chance ("һһ"): UTF-8 in an APEv2 tag, GBK in an INFO chunk.
  const std::string ape = test::makeAudioFixture(dir.path(), fixtureFormat("wavpack"), "by-chance", {"title:gbk=一一"});
  EXPECT_EQ(readAudioTags(ape, automatic, {}).own->title, "\xD2\xBB\xD2\xBB");
  const std::string wav =
      test::makeAudioFixture(dir.path(), fixtureFormat("wav"), "by-chance", {"--info", "title:gbk=一一"});
  EXPECT_EQ(readAudioTags(wav, automatic, {}).own->title, "一一");
}

// A write of other fields keeps each legacy text's stored bytes, which TagLib alone would
// drop; a write of the legacy field itself stores the new text as UTF-8.
TEST(LegacyTagTexts, AWriteKeepsTheLegacyTextsItLeavesAlone) {
  test::TempDir dir;
  for (const LegacyFile& c : legacyFiles) {
    const std::string path = test::makeAudioFixture(dir.path(), fixtureFormat(c.format), c.name, c.arguments);
    const std::string old = test::readFile(path);
    ASSERT_NE(old.find(c.artistBytes), std::string::npos) << c.name;
    for (const bool changeArtist : {false, true}) {
      const std::string what = std::string(c.name) + (changeArtist ? "/artist" : "/album");
      OwnTagEdit plan;
      {
        const Mp3File file = openMp3File(path, Mp3Access::readWrite);
        plan = planOwnTagEdit(
            file, std::int64_t(old.size()), audioFormatOf(path),
            [&](TagRecord& record) { (changeArtist ? record.artist : record.album) = "Zoë"; }, automatic);
      }
      ASSERT_TRUE(plan.recognised && plan.saved) << what;
      EXPECT_EQ(plan.old.artist, "周杰伦") << what;
      const std::string edited = dir.file(std::string(c.name) + (changeArtist ? "-artist" : "-album") + ".edited." +
                                          fixtureFormat(c.format).extension);
      test::writeFile(edited, test::appliedEdit(old, plan.edit));
      const AudioTags tags = readAudioTags(edited, automatic, {});
      ASSERT_TRUE(tags.own) << what;
      EXPECT_EQ(tags.own->artist, changeArtist ? "Zoë" : "周杰伦") << what;
      EXPECT_EQ(tags.own->album, changeArtist ? "叶惠美" : "Zoë") << what;
      EXPECT_EQ(tags.own->title, "Motörhead") << what;
      EXPECT_EQ(tags.own->comment, "青花瓷 (Live)") << what;
      const std::string written = test::readFile(edited);
      EXPECT_EQ(written.find(c.artistBytes) != std::string::npos, !changeArtist) << what;
      EXPECT_EQ(test::audioStreamMd5(edited), test::audioStreamMd5(path)) << what;
    }
  }
}

}  // namespace
}  // namespace lumo
