// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "program_run.h"
#include "support/attributes.h"
#include "support/audio_fixtures.h"
#include "support/temp_dir.h"
#include "tags/id3/id3v1.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_record.h"

namespace lumo {
namespace {

using test::ProgramPlace;
using test::ProgramRun;
using test::runIn;
using test::runProgram;

// Runs the program's `tags` command from end to end on files in a temporary folder and checks its
// exit status, its output and the bytes it leaves. Expected statuses are 0 for success, 1 when a
// file could not be handled as asked and 2 for arguments that are refused. What was written is
// read back in the test's own process with readMp3Tags(), or with mutagen for other formats, so a
// writer is not judged by the command's own display. Tests of --undo run it in the same state
// folder as the write before it, as the record of that write is kept there.
class TagsCommand : public ::testing::Test {
 protected:
  test::TempDir dir;

  // The fixture's name is also its name in the folder, so expected paths can be built from it. The
  // full path returned is what the command prints in front of its results.
  std::string copy(const char* fixture) {
    test::writeFile(dir.file(fixture), test::readFixture(fixture));
    return dir.file(fixture);
  }
};

TEST_F(TagsCommand, ShowsBothTagsOfADirectory) {
  copy("id3v1-gbk.mp3");
  copy("v23-utf16-chinese.mp3");
  // The folder is given as ".", yet the expected paths begin with dir.path(): the command prints
  // full paths. The files come in the order of their names, "id3v1" before "v23".
  const ProgramRun run = runIn(dir, {"tags", "."});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // Labels are padded so that the values begin in one column: "title:" takes 11 spaces and
  // "comment:" 9, 17 characters either way.
  const std::string expected = dir.path() +
                               "id3v1-gbk.mp3\n"
                               "  ID3v1\n"
                               "    title:           七里香\n"
                               "    artist:          周杰伦\n"
                               "    album:           专辑\n"
                               "    track:           7\n"
                               "    year:            2004\n"
                               "    genre:           17\n"
                               "    comment:         好听\n"
                               "  ID3v2: none\n" +
                               dir.path() +
                               "v23-utf16-chinese.mp3\n  ID3v1: none\n  ID3v2\n    title:           七里香\n";
  // Only the start is compared, because the ID3v2 block of the second file goes on with more
  // fields after its title.
  EXPECT_TRUE(run.out.starts_with(expected)) << run.out;
  // The text form shows an ID3v2 field that is empty too, as a label with nothing after its
  // padding.
  EXPECT_NE(run.out.find("    encoder:         \n"), std::string::npos);
}

TEST_F(TagsCommand, Json) {
  copy("id3v1-gbk.mp3");
  copy("v24-utf8-tdrc.mp3");
  const ProgramRun run = runIn(dir, {"tags", "--json", "id3v1-gbk.mp3", "v24-utf8-tdrc.mp3"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // The parts are looked for in the whole output, not per file. The two nulls still tell the files
  // apart: the first has no ID3v2 tag and the second no ID3v1 tag.
  for (const char* part :
       {"\"path\": \"", "id3v1-gbk.mp3\"", "\"v2\": null", "\"title\": \"七里香\"", "\"genre\": \"17\"",
        "\"title\": \"Ünïcode 歌\"", "\"year\": \"2004\"", "\"composer\": \"作曲 One\"", "\"v1\": null"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  // The ID3v2 composer is not empty here, so an empty one could only come from an ID3v1 object
  // that listed fields ID3v1 does not have.
  EXPECT_EQ(run.out.find("\"composer\": \"\""), std::string::npos) << "an ID3v1 object has only its seven fields";
}

// Every format in --json: its format's name, the ID3 tags it carries and its own tag; an
// MP3 file has no "tag", a file of no format a null format.
TEST_F(TagsCommand, JsonHasTheFormatAndTheOwnTagOfEveryFile) {
  // The order of this list matters: the fixtures of the format table, then the MP3 file, then the
  // text file. The checks below find each entry by its position.
  std::vector<std::string> paths;
  for (const test::AudioFixtureFormat& format : test::audioFixtureFormats())
    paths.push_back(test::makeAudioFixture(dir.path(), format, format.name, {"artist=周杰伦", "title=七里香"}));
  paths.push_back(copy("v23-utf16-chinese.mp3"));
  test::writeFile(dir.file("notes.txt"), "text");
  paths.push_back(dir.file("notes.txt"));
  std::vector<std::string> arguments{"tags", "--json"};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  const ProgramRun run = runIn(dir, arguments);
  // A file of no known format does not make reading fail: the status is 0 with notes.txt among the
  // arguments.
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
  // One entry per argument is required before any is indexed, otherwise the positions below would
  // point at the wrong files.
  ASSERT_EQ(entries.size(), qsizetype(paths.size())) << run.out;
  // These names run parallel to audioFixtureFormats(), where two fixtures are both MP4. A format
  // added to that table needs its name here at the same position.
  const char* const names[] = {"FLAC", "Ogg Vorbis", "Opus",    "Speex",    "Ogg FLAC",  "MP4",  "MP4",
                               "ASF",  "APE",        "WavPack", "Musepack", "TrueAudio", "AIFF", "WAV"};
  for (qsizetype i = 0; i < qsizetype(std::size(names)); ++i) {
    const QJsonObject entry = entries[i].toObject();
    EXPECT_EQ(entry[QStringLiteral("format")].toString().toStdString(), names[i]) << paths[std::size_t(i)];
    const QJsonObject tag = entry[QStringLiteral("tag")].toObject();
    EXPECT_EQ(tag[QStringLiteral("artist")].toString().toStdString(), "周杰伦") << paths[std::size_t(i)];
    EXPECT_EQ(tag[QStringLiteral("title")].toString().toStdString(), "七里香") << paths[std::size_t(i)];
    // A key that is absent reads as undefined, for which isNull() is false. So "v1" has to be
    // present and null, not left out.
    EXPECT_TRUE(entry[QStringLiteral("v1")].isNull()) << paths[std::size_t(i)];
  }
  // With 14 names the fixtures fill entries 0 to 13, so entry 14 is the MP3 file and entry 15, the
  // last, is notes.txt.
  const QJsonObject mp3 = entries[qsizetype(std::size(names))].toObject();
  EXPECT_EQ(mp3[QStringLiteral("format")].toString(), QStringLiteral("MP3"));
  // Here the key itself has to be absent; a "tag" of null would fail.
  EXPECT_FALSE(mp3.contains(QStringLiteral("tag")));
  EXPECT_EQ(mp3[QStringLiteral("v2")].toObject()[QStringLiteral("title")].toString(), QStringLiteral("七里香"));
  EXPECT_TRUE(entries.last().toObject()[QStringLiteral("format")].isNull());
}

TEST_F(TagsCommand, SetWritesAnMp3FilesId3v2Tag) {
  const std::string path = copy("v23-utf16-chinese.mp3");
  // The album is given twice, once for the file in general and once for ID3v2 alone, to see which
  // of the two wins. The fixture has no ID3v1 tag, and the single output line shows that --set
  // does not create one.
  const ProgramRun run = runIn(dir, {"tags", "--set", "title=新歌", "--set", "album=X", "--set-v2", "album=Y", path});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, path + "\tID3v2 written\n");
  const Mp3Tags tags = readMp3Tags(path, {}, {});
  ASSERT_TRUE(tags.v2);
  EXPECT_EQ(tags.v2->title, "新歌");
  EXPECT_EQ(tags.v2->album, "Y") << "--set-v2 is the more particular";
  // The artist was not named in the arguments, so it has to come through the rewrite of the tag
  // unchanged.
  EXPECT_EQ(tags.v2->artist, "周杰伦");
  // --set would write the same ID3v2 tag that --remove-v2 takes away, so the pair is refused as a
  // usage error.
  EXPECT_EQ(runIn(dir, {"tags", "--set", "title=A", "--remove-v2", path}).exitStatus, 2);
}

TEST_F(TagsCommand, SetKeepsTheOtherFields) {
  const std::string path = copy("v23-utf16-chinese.mp3");
  const ProgramRun run =
      runIn(dir, {"tags", "--set-v1", "title=新歌", "--set-v2", "artist=Ünï", "--set-v2", "comment=多行\n注释", path});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // When both tags are written each has its own line, ID3v1 first, whatever changed in them.
  EXPECT_EQ(run.out, path + "\tID3v1 written\n" + path + "\tID3v2 written\n");
  const Mp3Tags tags = readMp3Tags(path, {}, {});
  // Both tags are checked with ASSERT because the lines below dereference them. The fixture had no
  // ID3v1 tag, so --set-v1 has created one.
  ASSERT_TRUE(tags.v1 && tags.v2);
  EXPECT_EQ(tags.v1->title, "新歌");
  EXPECT_EQ(tags.v1->genre, "255") << "a new ID3v1 block without a genre has none";
  EXPECT_EQ(tags.v2->artist, "Ünï");
  // The line break inside the argument is part of the text and has to survive in the ID3v2
  // comment.
  EXPECT_EQ(tags.v2->comment, "多行\n注释");
  EXPECT_EQ(tags.v2->title, "七里香");
  EXPECT_EQ(tags.v2->track, "03/10");

  // The second run meets an ID3v1 block that exists already. It changes genre and artist, and the
  // title of the first run has to stay.
  ASSERT_EQ(runIn(dir, {"tags", "--set-v1", "genre=17", "--set-v1", "artist=A", path}).exitStatus, 0);
  const Mp3Tags again = readMp3Tags(path, {}, {});
  EXPECT_EQ(again.v1->genre, "17");
  EXPECT_EQ(again.v1->title, "新歌");
}

TEST_F(TagsCommand, ANameThatIsNotUtf8KeepsItsBytes) {
  // "七里香.mp3" in GBK, as an old archive holds it.
  const std::string path = dir.file("\xC6\xDF\xC0\xEF\xCF\xE3.mp3");
  test::writeFile(path, test::readFixture("v23-utf16-chinese.mp3"));
  const ProgramRun set = runIn(dir, {"tags", "--set-v2", "album=新专辑", path});
  EXPECT_EQ(set.exitStatus, 0) << set.err;
  // The path is printed with the bytes it has on disk, not converted to UTF-8, so that the output
  // can be used to find the file again.
  EXPECT_EQ(set.out, path + "\tID3v2 written\n");
  const Mp3Tags tags = readMp3Tags(path, {}, {});
  ASSERT_TRUE(tags.v2);
  EXPECT_EQ(tags.v2->album, "新专辑");
  EXPECT_EQ(runIn(dir, {"tags", path}).exitStatus, 0);
}

TEST_F(TagsCommand, TagTextsReachTheTerminalEscaped) {
  const std::string path = copy("v23-utf16-chinese.mp3");
  // The title holds an escape sequence that sets a terminal's window title, then U+009B, the
  // one-character form of ESC [, encoded as C2 9B. The literal is split there because a hex escape
  // takes every hex digit that follows, and the "2" of "2J" would join \x9B.
  const std::string title =
      "\x1b]0;owned\x07\xC2\x9B"
      "2J";
  ASSERT_EQ(runIn(dir, {"tags", "--set-v2", "title=" + title, path}).exitStatus, 0);
  const ProgramRun lines = runIn(dir, {"tags", path});
  EXPECT_NE(lines.out.find("    title:           \\x1b]0;owned\\x07\\u009b2J\n"), std::string::npos) << lines.out;
  // No raw ESC may occur anywhere in the output, not only in the title's line.
  EXPECT_EQ(lines.out.find('\x1b'), std::string::npos);
  const ProgramRun json = runIn(dir, {"tags", "--json", path});
  EXPECT_NE(json.out.find("\"title\": \"\\u001b]0;owned\\u0007\xC2\x9B"
                          "2J\""),
            std::string::npos)
      << json.out;
}

TEST_F(TagsCommand, RecoverSettlesOnlyWhatWasCutShort) {
  const std::string path = copy("id3v1-gbk.mp3");
  const std::string original = test::readFile(path);
  // No write was interrupted here, so --recover has nothing to settle. That is a success with
  // status 0, and the file keeps its bytes.
  const ProgramRun run = runIn(dir, {"tags", "--recover", path});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, path + "\tnothing to recover\n");
  EXPECT_EQ(test::readFile(path), original);
  // --recover cannot be joined with a change of tags, and --in-place is refused when no change is
  // asked for.
  for (const std::vector<std::string>& misuse :
       {std::vector<std::string>{"tags", "--recover", "--remove-v1", path}, {"tags", "--in-place", path}})
    EXPECT_EQ(runIn(dir, misuse).exitStatus, 2);
}

TEST_F(TagsCommand, Remove) {
  // In this fixture the audio is the first 432 bytes and the ID3v1 block comes after it.
  const std::string audio = test::readFixture("id3v1-gbk.mp3").substr(0, 432);
  const std::string path = copy("id3v1-gbk.mp3");
  // An ID3v2 tag is added first, so that the removal has a tag at each end of the audio to take
  // off.
  ASSERT_EQ(runIn(dir, {"tags", "--set-v2", "title=t", path}).exitStatus, 0);
  const ProgramRun run = runIn(dir, {"tags", "--remove-v1", "--remove-v2", path});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // Comparing the whole file shows that no padding or rest of either tag is left around the audio.
  EXPECT_EQ(test::readFile(path), audio);
}

TEST_F(TagsCommand, Errors) {
  const std::string path = copy("id3v1-gbk.mp3");
  const std::string original = test::readFile(path);
  struct Case {
    // The message is only a fragment that has to occur in the error output, so the wording around
    // it may change.
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  // Arguments that make no sense give 2, while a well-formed command whose file is missing gives
  // 1. The two missing.mp3 cases cover reading and writing.
  const Case cases[] = {
      {{"tags"}, 2, "no PATH"},
      {{"tags", "--set-v1", "composer=x", path}, 2, "ID3v1 has no field 'composer'"},
      {{"tags", "--set-v2", "colour=x", path}, 2, "unknown field 'colour'"},
      {{"tags", "--set-v2", "title", path}, 2, "FIELD=TEXT"},
      {{"tags", "--set-v1", "genre=Rock", path}, 2, "genre is a number"},
      {{"tags", "--set-v1", "title=x", "--remove-v1", path}, 2, "both written and removed"},
      {{"tags", "--json", "--remove-v2", path}, 2, "--json"},
      {{"tags", "--colour", path}, 2, "colour"},
      {{"tags", "missing.mp3"}, 1, "missing.mp3"},
      {{"tags", "--set-v1", "title=x", "missing.mp3"}, 1, "missing.mp3"},
      {{"tags", "--code-page", "KLINGON", path}, 2, "'KLINGON' is no code page iconv knows"},
      {{"tags", "--v2-encoding", "utf16", "--set-v2", "title=x", path}, 2, "unicode or legacy"},
      {{"tags", "--set-v2", "title=\xC6\xDF", path}, 2, "not UTF-8"},
      {{"tags", "--to-unicode", "--remove-v1", path}, 2, "--to-unicode"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runIn(dir, c.arguments);
    EXPECT_EQ(run.exitStatus, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Many of the refused commands name this existing file, so its bytes show that the arguments are
  // checked before anything is written.
  EXPECT_EQ(test::readFile(path), original);
}

// The texts of each file as the code page given reads them, in --json too.
TEST_F(TagsCommand, CodePagesAndUtf8Detection) {
  copy("big5-both.mp3");
  copy("id3v1-ffmpeg-utf8.mp3");
  copy("id3v1-windows1252.mp3");
  const auto jsonOf = [&](std::vector<std::string> arguments) {
    // Each call gives only what differs; "tags" and "--json" go in front of it.
    arguments.insert(arguments.begin(), {"tags", "--json"});
    const ProgramRun run = runIn(dir, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
  };
  const auto field = [](const QJsonArray& files, int file, const char* tag, const char* name) {
    // A tag or field that is missing gives an empty string here, so a comparison with an expected
    // text fails instead of crashing.
    return files[file].toObject()[QString::fromLatin1(tag)].toObject()[QString::fromLatin1(name)].toString();
  };
  const QJsonArray big5 = jsonOf({"--code-page", "big5", "big5-both.mp3", "id3v1-ffmpeg-utf8.mp3"});
  EXPECT_EQ(field(big5, 0, "v1", "artist"), QStringLiteral("周杰倫"));
  EXPECT_EQ(field(big5, 0, "v2", "album"), QStringLiteral("葉惠美"));
  EXPECT_EQ(field(big5, 1, "v1", "title"), QStringLiteral("七里香")) << "UTF-8 is UTF-8 in any code page";
  const QJsonArray latin = jsonOf({"--code-page", "WINDOWS-1252", "id3v1-windows1252.mp3"});
  EXPECT_EQ(field(latin, 0, "v1", "title"), QStringLiteral("Café Müller"));
  // Without detection the UTF-8 bytes are read in the code page. The test asks only that the title
  // comes out different, not which wrong characters appear.
  const QJsonArray undetected = jsonOf({"--no-detect-utf8", "id3v1-ffmpeg-utf8.mp3"});
  EXPECT_NE(field(undetected, 0, "v1", "title"), QStringLiteral("七里香"));
}

// New texts beyond ASCII are UTF-16 unless the legacy form is asked for, which writes what
// the code page cannot hold as "?" and says so.
TEST_F(TagsCommand, HowNewTextsAreWritten) {
  const std::string path = dir.file("song.mp3");
  test::writeFile(path, test::silentAudio());
  // FF FE is the little-endian byte order mark, so 52 97 is U+9752, B1 82 is U+82B1 and F7 74 is
  // U+74F7.
  const std::string qinghuaci = test::bytes("\xFF\xFE\x52\x97\xB1\x82\xF7\x74");  // 青花瓷 in UTF-16
  ProgramRun run = runIn(dir, {"tags", "--set-v2", "title=青花瓷", "--set-v2", "artist=Jay", path});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::string contents = test::readFile(path);
  // The first byte of an ID3v2 text frame tells its encoding: 1 is UTF-16 with a byte order mark.
  EXPECT_NE(contents.find(test::v23Frame("TIT2", "\x01" + qinghuaci)), std::string::npos);
  // "Jay" is plain ASCII and keeps encoding 0, one byte per character. The zero must survive in
  // the expected bytes: a std::string made directly from this literal would end at it and be
  // empty.
  EXPECT_NE(contents.find(test::v23Frame("TPE1", test::bytes("\0Jay"))), std::string::npos);

  run = runIn(dir, {"tags", "--code-page", "GBK", "--v2-encoding", "legacy", "--set-v2", "album=青花瓷", path});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  contents = test::readFile(path);
  // In the legacy form the encoding byte is 0 although the text is GBK: three characters in six
  // bytes, C7 E0, BB A8 and B4 C9.
  EXPECT_NE(contents.find(test::v23Frame("TALB", test::bytes("\0\xC7\xE0\xBB\xA8\xB4\xC9"))), std::string::npos);
  EXPECT_NE(contents.find(test::v23Frame("TIT2", "\x01" + qinghuaci)), std::string::npos)
      << "the title was not touched";

  // Neither Korean character nor U+20000 is in GBK, so one run loses text in both tags.
  run = runIn(dir, {"tags", "--code-page", "GBK", "--v2-encoding", "legacy", "--set-v2", "title=한국", "--set-v1",
                    "artist=Jay 𠀀", path});
  // Both tags are written, as the output says, but the status is 1 because some of the text was
  // lost.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, path + "\tID3v1 written\n" + path + "\tID3v2 written\n");
  EXPECT_NE(run.err.find(path + ": ID3v1 artist: GBK cannot hold \"𠀀\", written as \"?\""), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(path + ": ID3v2 title: GBK cannot hold \"한\" \"국\", written as \"?\""), std::string::npos)
      << run.err;
  const Mp3Tags tags = readMp3Tags(path, {}, {});
  EXPECT_EQ(tags.v2->title, "??");
  // U+20000 takes two units in UTF-16 but is one character, so it becomes one "?" and not two.
  EXPECT_EQ(tags.v1->artist, "Jay ?");
}

TEST_F(TagsCommand, ToUnicode) {
  const std::string gbk = copy("gbk-encoding0.mp3");
  const std::string utf16 = copy("v23-utf16-chinese.mp3");
  const std::string before = test::readFile(utf16);
  // The tag as GBK reads it is the measure for both conversions below: afterwards the same record
  // has to come out with default settings, without the code page being named.
  const TagRecord read = readMp3Tags(gbk, {"GBK", true}, {}).v2.value();
  // Without --apply it shows what it would write, and writes nothing.
  const ProgramRun shown = runIn(dir, {"tags", "--to-unicode", gbk, utf16});
  EXPECT_EQ(shown.exitStatus, 0) << shown.err;
  // The columns are path, field, the bytes as stored, the code page they are read in and the
  // resulting text. Here C6 DF, C0 EF and CF E3 are the three characters of the title.
  EXPECT_TRUE(shown.out.starts_with(gbk + "\ttitle\tC6 DF C0 EF CF E3\tGBK\t七里香\n" + gbk +
                                    "\tartist\tD6 DC BD DC C2 D7\tGBK\t周杰伦\n"))
      << shown.out;
  EXPECT_TRUE(shown.out.ends_with(utf16 + "\tnothing to convert\n")) << shown.out;
  EXPECT_EQ(test::readFile(gbk), test::readFixture("gbk-encoding0.mp3"));

  const ProgramRun run = runIn(dir, {"tags", "--to-unicode", "--apply", gbk, utf16});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, gbk + "\tID3v2 converted to Unicode\n" + utf16 + "\tnothing to convert\n");
  EXPECT_EQ(readMp3Tags(gbk, {}, {}).v2, read);
  EXPECT_EQ(test::readFile(utf16), before);
  // A second run finds no legacy text left, so converting twice does no harm.
  EXPECT_EQ(runIn(dir, {"tags", "--to-unicode", "--apply", gbk}).out, gbk + "\tnothing to convert\n");

  // In place the file keeps its inode; a file another program writes fails with the cause.
  test::writeFile(gbk, test::readFixture("gbk-encoding0.mp3"));
  // The inode is taken after the fixture is written again, so it belongs to the very file the
  // program is given.
  const ino_t inode = test::inodeOf(gbk);
  const ProgramRun inPlace =
      runProgram({"tags", "--to-unicode", "--apply", "--in-place", gbk}, {dir.path(), dir.file("state")});
  EXPECT_EQ(inPlace.exitStatus, 0) << inPlace.err;
  EXPECT_EQ(test::inodeOf(gbk), inode);
  EXPECT_EQ(readMp3Tags(gbk, {}, {}).v2, read);
  test::writeFile(gbk, test::readFixture("gbk-encoding0.mp3"));
  // This handle stays open until the test ends, which makes the test itself the other program
  // writing the file.
  const Mp3File writer = openMp3File(gbk, Mp3Access::readWrite);
  const ProgramRun locked = runIn(dir, {"tags", "--to-unicode", "--apply", gbk});
  EXPECT_EQ(locked.exitStatus, 1);
  EXPECT_NE(locked.err.find(gbk + ": converting the ID3v2 tag to Unicode failed: cannot be opened for writing: "
                                  "another program is writing it"),
            std::string::npos)
      << locked.err;
  EXPECT_EQ(test::readFile(gbk), test::readFixture("gbk-encoding0.mp3"));
  // The file is still held open here, yet the status is 2 and not 1: --apply with --json is
  // refused before the file is tried.
  EXPECT_EQ(runIn(dir, {"tags", "--to-unicode", "--apply", "--json", gbk}).exitStatus, 2);
}

// A library of tags from Chinese and from Western machines under "auto": the preview shows
// each text in its own code page, --apply writes them so, and the undo gives the files back
// byte for byte.
TEST_F(TagsCommand, ToUnicodeOverALibraryOfBothKindsIsSeenWrittenAndUndone) {
  const std::string audio = test::silentAudio();
  // Both frames have encoding byte 0 followed by GBK bytes, the form that has to be guessed under
  // "auto".
  const std::string chinese = test::id3v2Tag(3, test::v23Frame("TIT2", test::bytes("\0\xC7\xE0\xBB\xA8\xB4\xC9")) +
                                                    test::v23Frame("TPE1", test::bytes("\0\xD6\xDC\xBD\xDC\xC2\xD7")));
  // The title is plain ASCII and needs no conversion. The COMM frame holds the encoding byte, the
  // language "eng", an empty description ended by a zero, and then the text.
  const std::string western = test::id3v2Tag(3, test::v23Frame("TIT2", test::bytes("\0Ace of Spades")) +
                                                    test::v23Frame("TPE1", test::bytes("\0Mot\xF6rhead")) +
                                                    test::v23Frame("COMM", test::bytes("\0eng\0Caf\xE9\0")));
  test::writeFile(dir.file("a.mp3"), chinese + audio);
  test::writeFile(dir.file("b.mp3"), western + audio);
  const ProgramPlace place{dir.path(), dir.file("state")};

  const ProgramRun shown = runProgram({"tags", "--to-unicode", "--code-page", "auto", "--json", "."}, place);
  ASSERT_EQ(shown.exitStatus, 0) << shown.err;
  const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(shown.out)).array();
  ASSERT_EQ(files.size(), 2) << shown.out;
  // Reaches into one file's list of texts to be converted: text(1, 0, "field") is the field name
  // of the first such text in b.mp3.
  const auto text = [&](int file, int index, const char* key) {
    return files[file]
        .toObject()
        .value(QStringLiteral("texts"))
        .toArray()[index]
        .toObject()
        .value(QString::fromLatin1(key));
  };
  EXPECT_EQ(text(0, 0, "text").toString(), QStringLiteral("青花瓷"));
  EXPECT_EQ(text(0, 1, "codePage").toString(), QStringLiteral("GBK"));
  // Index 0 of b.mp3 is the artist, not the title, because the ASCII title is not listed as a text
  // to convert.
  EXPECT_EQ(text(1, 0, "field").toString(), QStringLiteral("artist"));
  EXPECT_EQ(text(1, 0, "bytes").toString(), QStringLiteral("4D 6F 74 F6 72 68 65 61 64"));
  EXPECT_EQ(text(1, 0, "codePage").toString(), QStringLiteral("WINDOWS-1252"));
  EXPECT_EQ(text(1, 0, "text").toString(), QStringLiteral("Motörhead"));
  EXPECT_EQ(text(1, 1, "text").toString(), QStringLiteral("Café"));

  const ProgramRun applied = runProgram({"tags", "--to-unicode", "--code-page", "auto", "--apply", "."}, place);
  ASSERT_EQ(applied.exitStatus, 0) << applied.err;
  // Reading back in an unrelated code page with false as the second setting would garble any text
  // still in GBK or WINDOWS-1252. Correct texts therefore show that they are now stored as
  // Unicode.
  const Mp3Tags a = readMp3Tags(dir.file("a.mp3"), {"WINDOWS-1251", false}, {});
  const Mp3Tags b = readMp3Tags(dir.file("b.mp3"), {"WINDOWS-1251", false}, {});
  EXPECT_EQ(a.v2->title, "青花瓷");
  EXPECT_EQ(a.v2->artist, "周杰伦");
  EXPECT_EQ(b.v2->artist, "Motörhead");
  EXPECT_EQ(b.v2->comment, "Café");

  // One --undo takes back the whole --apply run, both files at once. It needs the same place as
  // that run, as the record lies in its state folder.
  const ProgramRun undone = runProgram({"tags", "--undo"}, place);
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(test::readFile(dir.file("a.mp3")), chinese + audio);
  EXPECT_EQ(test::readFile(dir.file("b.mp3")), western + audio);
}

// When iconv cannot load the converter of the code page (here a module list that names a
// module that is not there), every command that reads names or tags stops with exit 2
// rather than read their bytes as Latin-1; the undo, which puts bytes back, still runs.
TEST_F(TagsCommand, AConverterThatCannotBeLoadedStopsEveryCommandThatReads) {
  const std::string gbk = copy("gbk-encoding0.mp3");
  ASSERT_EQ(::mkdir(dir.file("gconv").c_str(), 0755), 0);
  // The module is named for both directions, from GBK to iconv's internal form and back, so
  // neither way can be loaded.
  test::writeFile(dir.file("gconv/gconv-modules"),
                  "module GBK// INTERNAL NO-SUCH-MODULE 1\n"
                  "module INTERNAL GBK// NO-SUCH-MODULE 1\n");
  const ProgramPlace broken{dir.path(), dir.file("state"), {"GCONV_PATH=" + dir.file("gconv")}};
  // GBK is needed in different ways: as the default for tags and for names, as a candidate of
  // "auto", and by name through --from.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"tags", "--to-unicode", "--apply", gbk},
                                             {"tags", "--to-unicode", "--code-page", "auto", gbk},
                                             {"tags", gbk},
                                             {"--mode", "case", gbk},
                                             {"--mode", "encoding", "--from", "GBK", gbk}}) {
    const ProgramRun run = runProgram(arguments, broken);
    EXPECT_EQ(run.exitStatus, 2) << arguments[1];
    EXPECT_NE(run.err.find("the converter of code page GBK cannot be loaded"), std::string::npos) << run.err;
    // Empty output shows that the command stops before the first file and does not print part of
    // its results.
    EXPECT_EQ(run.out, "") << arguments[1];
  }
  EXPECT_EQ(test::readFile(gbk), test::readFixture("gbk-encoding0.mp3"));
  // Only converters the command needs are asked for, so BIG5 works in the same broken environment.
  EXPECT_EQ(runProgram({"--mode", "case", "--code-page", "BIG5", gbk}, broken).exitStatus, 0)
      << "another code page still works";
  // Status 1 and not 2 shows that the undo got past the converter check and merely found no
  // record.
  EXPECT_EQ(runProgram({"tags", "--undo"}, broken).exitStatus, 1) << "nothing to undo, and said so";
}

TEST_F(TagsCommand, JsonPathsThatAreNotUtf8KeepTheirBytes) {
  test::writeFile(dir.file("\xC6\xDF.mp3"), test::readFixture("id3v1-gbk.mp3"));  // "七.mp3" in GBK
  const ProgramRun run = runIn(dir, {"tags", "--json", "\xC6\xDF.mp3"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("\\udcc6\\udcdf.mp3\""), std::string::npos) << run.out;
}

TEST_F(TagsCommand, LockedFileIsReported) {
  const std::string path = copy("id3v1-gbk.mp3");
  // The handle is held over the run below, so the command cannot open the file for writing.
  const Mp3File writer = openMp3File(path, Mp3Access::readWrite);
  ASSERT_TRUE(writer.isOpen());
  const ProgramRun run = runIn(dir, {"tags", "--remove-v1", path});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("cannot be opened for writing"), std::string::npos) << run.err;
  // Read through the handle that is already open, the ID3v1 tag is still there: the failed removal
  // changed nothing.
  EXPECT_TRUE(readMp3Tags(writer, LegacyTextReading{}).v1);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// tags --from-name: the preview, the write and the undo, with the record in a state folder
// of the test's own.
class TagsFromNameCommand : public ::testing::Test {
 protected:
  test::TempDir dir;
  // A folder apart from the files keeps the record out of what "." covers, and all runs of one
  // test share it, so --undo finds what an earlier run wrote.
  test::TempDir state;

  test::ProgramRun run(const std::vector<std::string>& arguments) {
    return test::runProgram(arguments, {dir.path(), state.path()});
  }
};

TEST_F(TagsFromNameCommand, PreviewsWritesAndUndoes) {
  // GBK bytes of "周杰伦 - 青花瓷.mp3", an old archive's name.
  const std::string gbkName = "\xD6\xDC\xBD\xDC\xC2\xD7 - \xC7\xE0\xBB\xA8\xB4\xC9.mp3";
  const std::string old = test::readFixture("apic-uslt.mp3");
  test::writeFile(dir.file(gbkName), old);
  test::writeFile(dir.file("nomatch.mp3"), test::silentAudio());

  // #1 stands for the artist and #2 for the title, with " - " between them as the text that has to
  // match.
  const test::ProgramRun preview = run({"tags", "--from-name", "#1 - #2", "--json", "."});
  EXPECT_EQ(preview.exitStatus, 1) << "a name that does not match is told";
  const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(preview.out)).array();
  ASSERT_EQ(files.size(), 2) << preview.out;
  // nomatch.mp3 comes first because "n" is 0x6E and the other name begins with the byte 0xD6.
  EXPECT_EQ(files[0][QStringLiteral("status")].toString(), QStringLiteral("noMatch"));
  EXPECT_EQ(files[1][QStringLiteral("fields")][QStringLiteral("artist")].toString(), QStringLiteral("周杰伦"));
  // 0xDCD6 is 0xDC00 plus D6, the first byte of the name. The fields above are decoded from GBK
  // while the path keeps the raw bytes.
  EXPECT_TRUE(files[1][QStringLiteral("path")].toString().contains(QChar(0xDCD6))) << "the name's bytes, escaped";
  EXPECT_EQ(test::readFile(dir.file(gbkName)), old) << "a preview writes nothing";

  const test::ProgramRun write = run({"tags", "--from-name", "#1 - #2", "--write", "both", "--apply", gbkName});
  EXPECT_EQ(write.exitStatus, 0) << write.err;
  const Mp3Tags tags = readMp3Tags(dir.file(gbkName), {}, {});
  ASSERT_TRUE(tags.v1 && tags.v2);
  EXPECT_EQ(tags.v2->title, "青花瓷");
  EXPECT_EQ(tags.v1->artist, "周杰伦");

  const test::ProgramRun undo = run({"tags", "--undo"});
  EXPECT_EQ(undo.exitStatus, 0) << undo.err;
  EXPECT_NE(undo.out.find("1 files: 1 restored"), std::string::npos) << undo.out;
  EXPECT_EQ(test::readFile(dir.file(gbkName)), old);
  // The undo uses up its record, so a second one has nothing to give back and ends with 1.
  EXPECT_EQ(run({"tags", "--undo"}).exitStatus, 1) << "nothing left to undo";
}

TEST_F(TagsFromNameCommand, RefusesPatternsThatCannotBeMatched) {
  test::writeFile(dir.file("a.mp3"), test::silentAudio());
  // The first pattern has no text between its fields to tell where one ends, the second has no
  // field at all, and the third names a field number that is not accepted.
  for (const char* pattern : {"#1#2", "no field", "#7"}) {
    const test::ProgramRun refused = run({"tags", "--from-name", pattern, "a.mp3"});
    EXPECT_EQ(refused.exitStatus, 2) << pattern;
    EXPECT_NE(refused.err.find("field"), std::string::npos) << refused.err;
  }
  // The last three are refused for their options: an unknown target for --write, --apply with
  // nothing to apply, and --undo with a path.
  EXPECT_EQ(run({"tags", "--from-name", "#1 - #2", "--write", "v3", "a.mp3"}).exitStatus, 2);
  EXPECT_EQ(run({"tags", "--apply", "a.mp3"}).exitStatus, 2);
  EXPECT_EQ(run({"tags", "--undo", "a.mp3"}).exitStatus, 2);
}

// A mixed folder: --from-name --apply and --set write the own tag of each file of another
// format, which mutagen reads back with its audio unchanged, and --undo gives back every
// byte of the last write; a file of no format is told and left as it is.
TEST_F(TagsFromNameCommand, WritesTheOwnTagOfAMixedFolderAndUndoesIt) {
  const auto& formats = test::audioFixtureFormats();
  std::vector<std::string> names;
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> md5;
  for (const char* format : {"flac", "mp4-alac", "wavpack", "asf"}) {
    const auto found =
        std::find_if(formats.begin(), formats.end(), [&](const auto& f) { return f.name == std::string_view(format); });
    // The names look like "2 - 旧 flac", so the pattern #4 - #2 used below gives track 2 and the
    // title "旧 flac". Each format must be in the fixture table, as *found is read without a test.
    const std::string path =
        test::makeAudioFixture(dir.path(), *found, std::string("2 - 旧 ") + format, {"artist=周杰伦", "title=旧"});
    names.push_back(path.substr(path.rfind('/') + 1));
    before[names.back()] = test::readFile(path);
    // The bytes serve to check the undo. The checksum covers the audio stream alone, so it can be
    // compared while the tag is different.
    md5[names.back()] = test::audioStreamMd5(path);
  }
  test::writeFile(dir.file("3 - cover.jpg"), "JFIF");
  std::vector<std::string> arguments{"tags", "--from-name", "#4 - #2", "--apply"};
  arguments.insert(arguments.end(), names.begin(), names.end());
  arguments.push_back("3 - cover.jpg");
  const test::ProgramRun write = run(arguments);
  // The picture makes the status 1, but it does not keep the audio files in the same command from
  // being written.
  EXPECT_EQ(write.exitStatus, 1) << "the picture is told";
  EXPECT_NE(write.err.find("3 - cover.jpg: not an audio file of a format with tags; nothing written"),
            std::string::npos)
      << write.err;
  for (const std::string& name : names) {
    EXPECT_NE(write.out.find(name + "\ttag written\n"), std::string::npos) << write.out;
    // The prefix "2 - " is 4 bytes. For "2 - 旧 asf.wma" the dot is at byte 11, so 11 - 4 = 7 bytes
    // are taken: "旧 asf", with three bytes for 旧.
    const std::string title = name.substr(4, name.rfind('.') - 4);
    // TagLib stores the empty texts of an ASF content description as bare terminators, which
    // mutagen reads as an empty comment.
    const std::string comment = name.ends_with(".wma") ? "comment=\n" : "";
    // The artist comes from the fixture and not from the name, so its line shows that fields
    // outside the pattern are kept.
    EXPECT_EQ(test::readWithMutagen(dir.file(name)),
              "artist=周杰伦\n" + comment + "title=" + title + "\ntrack=2\npictures=0\n")
        << name;
    EXPECT_EQ(test::audioStreamMd5(dir.file(name)), md5[name]) << name;
  }
  const test::ProgramRun undo = run({"tags", "--undo"});
  EXPECT_EQ(undo.exitStatus, 0) << undo.err;
  for (const std::string& name : names) EXPECT_EQ(test::readFile(dir.file(name)), before[name]) << name;

  // An empty text removes the field: the expected tag below has no artist line, while the old
  // title stays.
  const test::ProgramRun set = run({"tags", "--set", "album=新专辑", "--set", "artist=", names[0], names[1]});
  EXPECT_EQ(set.exitStatus, 0) << set.err;
  EXPECT_EQ(test::readWithMutagen(dir.file(names[0])), "album=新专辑\ntitle=旧\npictures=0\n");
  // The record now holds only the --set run, as the earlier one was undone already. Both files go
  // back to the bytes they had at the start.
  EXPECT_EQ(run({"tags", "--undo"}).exitStatus, 0);
  EXPECT_EQ(test::readFile(dir.file(names[0])), before[names[0]]);
  EXPECT_EQ(test::readFile(dir.file(names[1])), before[names[1]]);
}

// ID3v1's 30-byte slots cut a longer title at a character's boundary, and say so.
TEST_F(TagsFromNameCommand, WarnsOfTextsCutForId3v1) {
  const std::string name = "A - 一二三四五六七八九十一二三四五六.mp3";  // 16 characters, 32 GBK bytes
  test::writeFile(dir.file(name), test::silentAudio());
  const test::ProgramRun write = run({"tags", "--from-name", "#1 - #2", "--write", "v1", "--apply", name});
  EXPECT_NE(write.err.find("ID3v1 title: longer than its slot"), std::string::npos) << write.err;
  const Mp3Tags tags = readMp3Tags(dir.file(name), {}, {});
  ASSERT_TRUE(tags.v1);
  // 15 characters of two bytes fill the 30 bytes exactly, so only the sixteenth is dropped.
  EXPECT_EQ(tags.v1->title, "一二三四五六七八九十一二三四五");
  // --write v1 creates no ID3v2 tag, although one could have held the whole title.
  EXPECT_FALSE(tags.v2);
}

}  // namespace
}  // namespace lumo
