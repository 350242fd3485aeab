// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/audio_tags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/audio_fixtures.h"
#include "support/temp_dir.h"
#include "tags/mp3_file.h"
#include "text/gbk.h"

namespace lumo {
namespace {

using test::TempDir;

const std::vector<std::string> chineseTags{"artist=周杰伦", "title=七里香", "album=叶惠美", "track=3",
                                           "year=2004",     "genre=Pop",    "comment=好听"};

TagRecord chineseRecord() {
  TagRecord record;
  record.artist = "周杰伦";
  record.title = "七里香";
  record.album = "叶惠美";
  record.track = "3";
  record.year = "2004";
  record.genre = "Pop";
  record.comment = "好听";
  return record;
}

struct Expected {
  std::string_view formatName;
  TagKind kind;
};

const std::map<std::string, Expected, std::less<>> expectedOf{
    {"flac", {"FLAC", TagKind::vorbisComment}},
    {"ogg-vorbis", {"Ogg Vorbis", TagKind::vorbisComment}},
    {"ogg-opus", {"Opus", TagKind::vorbisComment}},
    {"ogg-speex", {"Speex", TagKind::vorbisComment}},
    {"ogg-flac", {"Ogg FLAC", TagKind::vorbisComment}},
    {"mp4-aac", {"MP4", TagKind::mp4}},
    {"mp4-alac", {"MP4", TagKind::mp4}},
    {"asf", {"ASF", TagKind::asf}},
    {"ape", {"APE", TagKind::ape}},
    {"wavpack", {"WavPack", TagKind::ape}},
    {"musepack", {"Musepack", TagKind::ape}},
    {"trueaudio", {"TrueAudio", TagKind::id3v2}},
    {"aiff", {"AIFF", TagKind::id3v2}},
    {"wav", {"WAV", TagKind::id3v2}},
};

// Files of every format, tagged by mutagen with Chinese texts: each reads as its format,
// with its own tag's seven fields.
TEST(AudioTagsTest, ReadsTheOwnTagOfEveryFormat) {
  TempDir dir;
  for (const test::AudioFixtureFormat& format : test::audioFixtureFormats()) {
    const std::string path = test::makeAudioFixture(dir.path(), format, format.name, chineseTags);
    ASSERT_FALSE(path.empty()) << format.name;
    const Expected& expected = expectedOf.at(format.name);
    const AudioTags tags = readAudioTags(path, {}, {});
    EXPECT_TRUE(tags.opened) << format.name;
    EXPECT_FALSE(tags.readFault.failed()) << format.name;
    EXPECT_EQ(tags.formatName, expected.formatName) << format.name;
    EXPECT_EQ(tags.ownKind, expected.kind) << format.name;
    ASSERT_TRUE(tags.own) << format.name;
    EXPECT_EQ(*tags.own, chineseRecord()) << format.name;
    EXPECT_FALSE(tags.v1) << format.name;
    const NamingSource source = namingSourceOf(tags, true);  // no ID3v1: the own tag
    EXPECT_EQ(source.kind, expected.kind) << format.name;
  }
}

TEST(AudioTagsTest, ReadsTheId3TagsOtherFormatsCarryInTheCodePage) {
  TempDir dir;
  const auto& formats = test::audioFixtureFormats();
  const auto formatNamed = [&](std::string_view name) {
    return *std::find_if(formats.begin(), formats.end(), [&](const auto& f) { return f.name == name; });
  };
  // An APE file with an APEv2 tag and, after it, an ID3v1 block in GBK, as old Chinese
  // taggers left them: the preference picks one or the other.
  const std::string ape = test::makeAudioFixture(dir.path(), formatNamed("ape"), "both", {"artist=APE Artist"});
  std::string block(128, '\0');
  block.replace(0, 3, "TAG");
  const std::string title = *utf8ToGbk("七里香");
  block.replace(3, title.size(), title);
  test::writeFile(ape, test::readFile(ape) + block);
  const AudioTags tags = readAudioTags(ape, {}, {});
  ASSERT_TRUE(tags.v1 && tags.own);
  EXPECT_EQ(tags.v1->title, "七里香");
  EXPECT_EQ(tags.own->artist, "APE Artist");
  EXPECT_EQ(namingSourceOf(tags, true).kind, TagKind::id3v1);
  EXPECT_EQ(namingSourceOf(tags, false).kind, TagKind::ape);

  // A WAV file with only the INFO chunk that ffmpeg and Windows write.
  const std::string wav = test::makeAudioFixture(dir.path(), formatNamed("wav"), "info",
                                                 {"--info", "artist=Info Artist", "title=Info Title"});
  const AudioTags info = readAudioTags(wav, {}, {});
  EXPECT_EQ(info.ownKind, TagKind::riffInfo);
  ASSERT_TRUE(info.own);
  EXPECT_EQ(info.own->artist, "Info Artist");
  EXPECT_EQ(namingSourceOf(info, false).kind, TagKind::riffInfo);
}

TEST(AudioTagsTest, TellsTheCodecOfAnOggFileAndAFileThatIsNotItsFormat) {
  TempDir dir;
  const auto& formats = test::audioFixtureFormats();
  const auto opus = *std::find_if(formats.begin(), formats.end(),
                                  [](const auto& f) { return f.name == std::string_view("ogg-opus"); });
  const std::string made = test::makeAudioFixture(dir.path(), opus, "opus", {"title=T"});
  const std::string named = dir.file("really-opus.ogg");
  test::writeFile(named, test::readFile(made));
  EXPECT_EQ(readAudioTags(named, {}, {}).formatName, "Opus");
  // Bytes of no format: opened, but of no format and without tags; the preference finds none.
  test::writeFile(dir.file("fake.flac"), "ID3 this is not a FLAC file at all");
  const AudioTags fake = readAudioTags(dir.file("fake.flac"), {}, {});
  EXPECT_TRUE(fake.opened);
  EXPECT_EQ(fake.formatName, "");
  EXPECT_FALSE(fake.own || fake.v1 || fake.v2);
  EXPECT_EQ(namingSourceOf(fake, false).record, nullptr);
  EXPECT_FALSE(readAudioTags(dir.file("missing.flac"), {}, {}).opened);
}

// A planned change of the own tag, made on a copy: only the fields changed differ, the
// audio and the cover stay, and both the program (in the GBK code page) and mutagen read
// the new texts, Latin-1 letters included.
TEST(AudioTagsTest, APlannedChangeOfTheOwnTagReadsBackEverywhere) {
  TempDir dir;
  const std::string cover = test::writeCoverPicture(dir.path());
  const LegacyTextReading gbk{"GBK", false};
  for (const test::AudioFixtureFormat& format : test::audioFixtureFormats()) {
    std::vector<std::string> arguments = chineseTags;
    if (format.hasPicture) arguments.insert(arguments.end(), {"--cover", cover});
    const std::string path = test::makeAudioFixture(dir.path(), format, format.name, arguments);
    const std::string old = test::readFile(path);
    OwnTagEdit plan;
    {
      const Mp3File file = openMp3File(path, Mp3Access::readWrite);
      plan = planOwnTagEdit(
          file, std::int64_t(old.size()), audioFormatOf(path),
          [](TagRecord& record) {
            record.title = "Café 新歌";
            record.artist = "Zoë";
          },
          gbk);
    }
    EXPECT_EQ(plan.old, chineseRecord()) << format.name;
    if (std::string_view(format.name) == "ogg-flac") {
      // TagLib's Ogg FLAC writer drops the flag of the last metadata block, and its reader
      // then fails on the file: such a change is refused, the file left as it is.
      EXPECT_TRUE(plan.recognised && !plan.saved && plan.edit.empty()) << format.name;
      continue;
    }
    ASSERT_TRUE(plan.recognised && plan.saved) << format.name;
    const std::string edited = dir.file(std::string("edited-") + format.name + "." + format.extension);
    test::writeFile(edited, test::appliedEdit(old, plan.edit));
    const AudioTags tags = readAudioTags(edited, gbk, {});
    ASSERT_TRUE(tags.own) << format.name;
    TagRecord expected = chineseRecord();
    expected.title = "Café 新歌";
    expected.artist = "Zoë";
    EXPECT_EQ(*tags.own, expected) << format.name;
    std::string mutagen = "album=叶惠美\nartist=Zoë\ncomment=好听\ngenre=Pop\ntitle=Café 新歌\ntrack=3\nyear=2004\n";
    mutagen += format.hasPicture ? "pictures=1\n" : "pictures=0\n";
    EXPECT_EQ(test::readWithMutagen(edited), mutagen) << format.name;
    EXPECT_EQ(test::audioStreamMd5(edited), test::audioStreamMd5(path)) << format.name;
  }
}

}  // namespace
}  // namespace lumo
