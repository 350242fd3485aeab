// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/conflict_check.h"
#include "rules/mp3_mode.h"
#include "rules/preview.h"
#include "support/temp_dir.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::TempDir;
using test::writeFile;

// Hand-made tags, byte by byte, so that these tests do not lean on the tag writers.

// An ID3v2.3 tag of text frames, each text in encoding 0 (ASCII here).
std::string id3v2Tag(std::initializer_list<std::pair<std::string_view, std::string_view>> frames) {
  std::string body;
  // The zero byte in front of the text is the frame's encoding byte.
  for (const auto& [id, text] : frames) body += test::v23Frame(id, '\0' + std::string(text));
  return test::id3v2Tag(3, body);
}

// Fills a fixed-width field: a short text is padded with zero bytes, and one longer than the width
// is cut.
std::string slot(std::string_view text, std::size_t width) {
  std::string bytes(text);
  bytes.resize(width, '\0');
  return bytes;
}

// An ID3v1.1 block.
std::string id3v1Block(std::string_view title, std::string_view artist, std::string_view album, std::string_view year,
                       unsigned char track, unsigned char genre) {
  // The parts add up to the 128 bytes of an ID3v1 block: 3 + 30 + 30 + 30 + 4 + 28 + 1 + 1 + 1.
  // The zero byte after the 28 bytes of comment marks the next byte as a track number, which is
  // what makes the block version 1.1.
  return "TAG" + slot(title, 30) + slot(artist, 30) + slot(album, 30) + slot(year, 4) + slot("", 28) + '\0' +
         static_cast<char>(track) + static_cast<char>(genre);
}

// Audio without a tag. An ID3v2 tag goes in front of it and an ID3v1 block behind it.
const std::string audio = test::silentAudio();

// A folder of eight listed files that covers the tag combinations. Their order is fixed: the
// tables below give their expected names in this order, and several tests pick entries by index,
// such as 0 for both.mp3, 3 for untagged.mp3, 4 for clip.txt, 5 for SONG.MP3 and 7 for
// vanished.mp3.
struct MusicFolder {
  TempDir dir;
  FileList list;

  MusicFolder() {
    // The two tags differ in title, artist, album, year and track, so a name shows which tag it
    // came from. The genre is 17 in both, but the v1 tag yields the bare number and the v2 tag
    // yields "Rock".
    const std::string v1 = id3v1Block("V1 Title", "V1 Artist", "V1 Album", "1999", 7, 17);
    const std::string v2 = id3v2Tag({{"TIT2", "V2 Title"},
                                     {"TPE1", "V2 Artist"},
                                     {"TALB", "V2 Album"},
                                     {"TRCK", "3/12"},
                                     {"TYER", "2004"},
                                     {"TCON", "(17)"}});
    // clip.txt carries both tags, so nothing but its extension can rule it out. SONG.MP3 shows
    // that the extension counts in any case.
    const std::pair<const char*, std::string> files[] = {
        {"both.mp3", v2 + audio + v1},
        {"v1-only.mp3", audio + v1},
        {"v2-only.mp3", v2 + audio},
        {"untagged.mp3", audio},
        {"clip.txt", v2 + audio + v1},
        {"SONG.MP3", v2 + audio},
        // After a file whose tag has an artist: an empty artist is empty, not the last one read.
        {"no-artist.mp3", id3v2Tag({{"TIT2", "Lonely"}}) + audio},
    };
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      writeFile(dir.file(name), bytes);
      names.emplace_back(name);
    }
    names.emplace_back("vanished.mp3");  // listed, then gone from disk
    appendEntries(list, names, dir.path());
  }

  std::vector<std::string> newNames() const {
    std::vector<std::string> names;
    for (const FileEntry& entry : list.entries) names.push_back(entry.newName);
    return names;
  }
  std::vector<std::string> tagStatuses() const {
    std::vector<std::string> statuses;
    for (const FileEntry& entry : list.entries) statuses.push_back(entry.tagStatus);
    return statuses;
  }
};

TEST(Mp3Mode, NamesFromTags) {
  struct Case {
    const char* name;
    const char* pattern;
    bool preferV1;
    // both, v1-only, v2-only, untagged, clip.txt, SONG.MP3, no-artist, vanished
    std::vector<std::string> newNames;
  };
  // Preferring v1 is an order and not a limit: v2-only.mp3 still gets its v2 fields. "#12" is read
  // as #1 followed by #2. An empty field is tolerated as long as another one has text, so
  // no-artist.mp3 becomes " - Lonely.mp3" under "#1 - #2" but gets no name under "#1".
  const Case cases[] = {
      {"v2-first",
       "#1 - #2",
       false,
       {"V2 Artist - V2 Title.mp3", "V1 Artist - V1 Title.mp3", "V2 Artist - V2 Title.mp3", "", "",
        "V2 Artist - V2 Title.mp3", " - Lonely.mp3", ""}},
      {"v1-first",
       "#1 - #2",
       true,
       {"V1 Artist - V1 Title.mp3", "V1 Artist - V1 Title.mp3", "V2 Artist - V2 Title.mp3", "", "",
        "V2 Artist - V2 Title.mp3", " - Lonely.mp3", ""}},
      {"no-token", "abc", false, {"abc.mp3", "abc.mp3", "abc.mp3", "", "", "abc.mp3", "abc.mp3", ""}},
      {"empty-field-gives-no-name",
       "#1",
       false,
       {"V2 Artist.mp3", "V1 Artist.mp3", "V2 Artist.mp3", "", "", "V2 Artist.mp3", "", ""}},
      {"seven-is-literal", "#7", false, {"#7.mp3", "#7.mp3", "#7.mp3", "", "", "#7.mp3", "#7.mp3", ""}},
      {"one-two-is-two-tokens",
       "#12",
       true,
       {"V1 ArtistV1 Title.mp3", "V1 ArtistV1 Title.mp3", "V2 ArtistV2 Title.mp3", "", "", "V2 ArtistV2 Title.mp3",
        "Lonely.mp3", ""}},
      {"year", "#5", false, {"2004.mp3", "1999.mp3", "2004.mp3", "", "", "2004.mp3", "", ""}},
      {"v1-genre-is-its-number", "#6", true, {"17.mp3", "17.mp3", "Rock.mp3", "", "", "Rock.mp3", "", ""}},
      {"v2-genre-is-resolved", "#6", false, {"Rock.mp3", "17.mp3", "Rock.mp3", "", "", "Rock.mp3", "", ""}},
      // The track's number, not "3/12"; a file without either field gets no name.
      {"track-number-before-its-slash",
       "#4 #3",
       false,
       {"3 V2 Album.mp3", "7 V1 Album.mp3", "3 V2 Album.mp3", "", "", "3 V2 Album.mp3", "", ""}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, because a status left by an earlier run is not cleared by the
    // next one.
    MusicFolder folder;
    applyMp3Mode(folder.list, {.pattern = c.pattern, .preferV1 = c.preferV1}, folder.list.count(), NamingOptions{});
    EXPECT_EQ(folder.newNames(), c.newNames) << c.name;
    // The statuses do not depend on the pattern. vanished.mp3 gets none, since the file cannot be
    // opened to tell whether it has a tag.
    const std::vector<std::string> statuses{"", "", "", "无标签", "非MP3文件", "", "", ""};
    EXPECT_EQ(folder.tagStatuses(), statuses) << c.name;
  }
}

// One file tagged with an artist, a title, a track and a year, named under the options; its
// new name and the mark the conflict check gives it.
struct TaggedFile {
  std::string artist, title, track, year;
};
std::pair<std::string, ConflictKind> namedFrom(const TaggedFile& tags, const Mp3NamingOptions& options,
                                               bool fatSafe = false) {
  TempDir dir;
  // All four frames are written even when their text is empty, so the file has a tag in each case.
  // An empty result therefore comes from the fields or the pattern, not from a missing tag.
  writeFile(dir.file("song.mp3"),
            id3v2Tag({{"TPE1", tags.artist}, {"TIT2", tags.title}, {"TRCK", tags.track}, {"TYER", tags.year}}) + audio);
  FileList list;
  appendEntries(list, {"song.mp3"}, dir.path());
  NamingOptions naming;
  naming.tags.fatSafe = fatSafe;
  applyMp3Mode(list, options, list.count(), naming);
  // Has to follow applyMp3Mode, as the mark is worked out from the names, or the lack of them, in
  // the list.
  markConflicts(list, list.count(), RenameOrder::List);
  return {shownNewName(list, list.entries[0]), list.entries[0].conflict.kind};
}

// Whatever the tags hold, a name made from them is a file name, or there is none and the
// conflict check says why.
TEST(Mp3Mode, NamesFromTagsAreFileNames) {
  struct Case {
    const char* name;
    TaggedFile tags;
    const char* pattern;
    bool fatSafe;
    std::string newName;  // empty: none
    ConflictKind mark = ConflictKind::None;
  };
  // Texts of tags are cleaned before they become part of a name: "/" turns into "_", a line break
  // is dropped, and " .hidden" loses its space and has its dot replaced. With fatSafe, "?" becomes
  // "_" and the final dot of "B." goes, while "T.N.T." keeps its dot without it. In "#1/#4/#5/#2"
  // track and year are empty, so both middle folders vanish and A/B.mp3 is left. A folder alone is
  // no name: with an empty title, "#1/#2" gives none.
  const Case cases[] = {
      {"slash-in-artist", {"AC/DC", "T.N.T.", "", ""}, "#1 - #2", false, "AC_DC - T.N.T..mp3"},
      {"track-before-its-slash", {"A", "Song", "3/12", ""}, "#4. #2", false, "3. Song.mp3"},
      {"newline-in-title", {"A", "Line\nBreak", "", ""}, "#2", false, "LineBreak.mp3"},
      {"hidden-title", {"A", " .hidden", "", ""}, "#2", false, "_hidden.mp3"},
      {"windows-refuses-with-fat", {"A", "CON?", "", ""}, "#2", true, "CON_.mp3"},
      {"linux-takes-it-without", {"A", "CON?", "", ""}, "#2", false, "CON?.mp3"},
      {"empty-artist", {"", "B", "", ""}, "#1 - #2", false, " - B.mp3"},
      {"empty-artist-alone", {"", "B", "", ""}, "#1", false, "", ConflictKind::EmptyTags},
      {"full-date", {"A", "B", "", "2004-05-01"}, "#5 #2", false, "2004 B.mp3"},
      // A "/" of the pattern makes a folder; one of a tag's text does not.
      {"slash-of-the-pattern", {"A", "B", "", ""}, "#1/#2", false, "A/B.mp3"},
      {"slash-of-a-tag", {"AC/DC", "B", "", ""}, "#1/#2", false, "AC_DC/B.mp3"},
      {"folder-of-an-empty-tag-left-out", {"A", "B", "", ""}, "#1/#4/#5/#2", false, "A/B.mp3"},
      {"folders-cleaned-as-names", {".A", "B.", "", ""}, "#1 / #2", true, "_A/ B.mp3"},
      {"no-name-after-the-folders", {"A", "", "", ""}, "#1/#2", false, "", ConflictKind::EmptyTags},
  };
  // Name and mark are compared as a pair, so a row that expects a name also expects no conflict.
  for (const Case& c : cases)
    EXPECT_EQ(namedFrom(c.tags, {.pattern = c.pattern}, c.fatSafe), std::pair(c.newName, c.mark)) << c.name;
}

// Optional parts, zeros before the track, and the spaces of the pattern.
TEST(Mp3Mode, OptionalPartsZerosAndEmptyTags) {
  struct Case {
    const char* name;
    TaggedFile tags;
    const char* pattern;
    std::int64_t trackDigits;
    std::string newName;  // empty: none
    ConflictKind mark = ConflictKind::None;
  };
  // A part in brackets is dropped whole when a field in it is empty: with no title, "#1[ (#4 #2)]"
  // leaves just A. Padding applies to the number before the slash, so "3/12" with 2 digits gives
  // 03, while 123 and the non-number A1 stay as they are. Spaces of the pattern are kept but those
  // around a tag's text are not. The C++ literals double each backslash, so "\\[" is the pattern's
  // \[ and "\\\\" is its escaped backslash.
  const Case cases[] = {
      {"optional-track-there", {"A", "B", "3", ""}, "[#4 - ]#1 - #2", 0, "3 - A - B.mp3"},
      {"optional-track-missing", {"A", "B", "", ""}, "[#4 - ]#1 - #2", 0, "A - B.mp3"},
      {"part-needs-every-field", {"A", "", "3", ""}, "#1[ (#4 #2)]", 0, "A.mp3"},
      {"part-without-a-field-always-shown", {"A", "", "", ""}, "#1[ x]", 0, "A x.mp3"},
      {"two-parts", {"A", "B", "", "2004"}, "#1[ #4][ #5] - #2", 0, "A 2004 - B.mp3"},
      {"padded-to-2", {"A", "B", "3/12", ""}, "#4 - #2", 2, "03 - B.mp3"},
      {"padded-to-3", {"A", "B", "3", ""}, "#4 - #2", 3, "003 - B.mp3"},
      {"longer-than-the-digits", {"A", "B", "123", ""}, "#4 - #2", 2, "123 - B.mp3"},
      {"no-number-not-padded", {"A", "B", "A1", ""}, "#4 - #2", 3, "A1 - B.mp3"},
      {"zero-digits-as-stored", {"A", "B", "03", ""}, "#4 - #2", 0, "03 - B.mp3"},
      {"padded-inside-a-part", {"A", "B", "7", ""}, "[#4. ]#2", 2, "07. B.mp3"},
      {"every-field-empty", {"", "", "", ""}, "#1 - #2", 0, "", ConflictKind::EmptyTags},
      {"every-field-empty-in-parts", {"", "", "", ""}, "[#4 - ]#1", 0, "", ConflictKind::EmptyTags},
      {"trailing-space-of-the-pattern", {"A", "B", "", ""}, "#1 ", 0, "A .mp3"},
      {"leading-space-of-the-pattern", {"A", "B", "", ""}, " #1", 0, " A.mp3"},
      {"tag-texts-trimmed", {"  A  ", "B", "", ""}, "#1-#2", 0, "A-B.mp3"},
      {"escaped-brackets", {"A", "B", "3", ""}, "\\[#4\\] #2", 0, "[3] B.mp3"},
      {"escaped-backslash", {"A", "B", "", ""}, "#1\\\\#2", 0, "A\\B.mp3"},
      {"other-backslash-stands", {"A", "B", "", ""}, "#1\\x#2", 0, "A\\xB.mp3"},
      {"unclosed-bracket-names-nothing", {"A", "B", "3", ""}, "[#4 - #1", 0, "", ConflictKind::NoName},
  };
  // Compare the last row with the rows of empty fields: a broken pattern is marked NoName, not
  // EmptyTags, so the user is pointed to the pattern and not to the tags.
  for (const Case& c : cases)
    EXPECT_EQ(namedFrom(c.tags, {.pattern = c.pattern, .trackDigits = c.trackDigits}), std::pair(c.newName, c.mark))
        << c.name;
}

TEST(Mp3Mode, APatternWithAWrongBracketIsRefused) {
  struct Case {
    const char* pattern;
    // Empty when the brackets of the pattern match up.
    std::optional<PatternProblem> problem;
  };
  using Kind = PatternProblem::Kind;
  // Positions count characters from 1, not bytes. In "歌曲#1]" the closing bracket is the fifth
  // character, though it is the ninth byte in UTF-8. For nested brackets the position is that of
  // the inner opening one, and an escaped bracket opens nothing.
  const Case cases[] = {
      {"[#4 - ]#1", std::nullopt},
      {"#1 [#4", PatternProblem{Kind::UnclosedBracket, 4}},
      {"歌曲#1]", PatternProblem{Kind::UnopenedBracket, 5}},
      {"[#1 [#2]]", PatternProblem{Kind::NestedBracket, 5}},
      {"\\[#1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(mp3PatternProblem({.pattern = c.pattern}), c.problem) << c.pattern;
  // The message carries the same position the check returned and tells the user how to write a
  // literal bracket.
  EXPECT_EQ(patternProblemText({Kind::UnclosedBracket, 4}), "第4个字符的“[”没有对应的“]”（方括号本身写作\\[或\\]）");
}

TEST(Mp3Mode, TheCharacterMapOfTheSettings) {
  TempDir dir;
  writeFile(dir.file("song.mp3"), id3v2Tag({{"TPE1", "AC/DC"}, {"TIT2", "Back: in Black"}}) + audio);
  FileList list;
  appendEntries(list, {"song.mp3"}, dir.path());
  NamingOptions naming;
  // The map decides what stands in for a character: "AC/DC" becomes "AC & DC", and the colon
  // disappears because its replacement is empty.
  naming.tags.characterMap = {{"/", " & "}, {":", ""}};
  applyMp3Mode(list, {.pattern = "#1 - #2"}, list.count(), naming);
  EXPECT_EQ(list.entries[0].newName, "AC & DC - Back in Black.mp3");
  // A map that lets the "/" through makes no name rather than a path.
  naming.tags.characterMap = {};
  applyMp3Mode(list, {.pattern = "#1 - #2"}, list.count(), naming);
  EXPECT_EQ(list.entries[0].newName, "");
}

// Files tagged by real tagging tools (tests/data), every field named.
TEST(Mp3Mode, NamesFromRealTags) {
  // Expected names list artist, title, album, track, year and genre, parted by "|". The track
  // appears as the tag stores it, 03 or 3, because no digits are asked for. The ID3v1 file gives
  // its genre as the number 17.
  const std::pair<const char*, const char*> fixtures[] = {
      {"v23-utf16-chinese.mp3", "周杰伦|七里香|七里香|03|2004|Pop.mp3"},
      {"v24-utf8-tdrc.mp3", "Artist A|Ünïcode 歌|专辑|3|2004|Rock.mp3"},
      {"v22.mp3", "周杰伦|Title 2.2|Album|5|1999|Pop.mp3"},
      {"gbk-encoding0.mp3", "周杰伦|七里香|专辑名|3|2004|Pop.mp3"},
      {"id3v1-gbk.mp3", "周杰伦|七里香|专辑|7|2004|17.mp3"},
  };
  TempDir dir;
  FileList list;
  std::vector<std::string> names;
  for (const auto& [fixture, expected] : fixtures) {
    writeFile(dir.file(fixture), test::readFixture(fixture));
    names.emplace_back(fixture);
  }
  appendEntries(list, names, dir.path());
  // Both preferences must give the same name for each fixture. The second pass works on the list
  // the first one filled, so its results must not depend on names already there.
  for (const bool preferV1 : {false, true}) {
    applyMp3Mode(list, {.pattern = "#1|#2|#3|#4|#5|#6", .preferV1 = preferV1}, list.count(), NamingOptions{});
    for (std::size_t k = 0; k < list.count(); ++k) {
      // Entry k belongs to fixture k because the names were appended in the order of the table.
      EXPECT_EQ(list.entries[k].newName, fixtures[k].second) << fixtures[k].first << " preferV1 " << preferV1;
      EXPECT_EQ(list.entries[k].tagStatus, "") << fixtures[k].first;
    }
  }
}

TEST(Mp3Mode, EmptyPatternBlanksEveryNameAndWritesNoStatus) {
  MusicFolder folder;
  // Names from an earlier run, so that blank results show they were overwritten and not just left
  // unset.
  for (FileEntry& entry : folder.list.entries) entry.newName = "old";
  // The options {} hold an empty pattern. Even untagged.mp3 and clip.txt then get no status,
  // unlike in a run with a pattern.
  applyMp3Mode(folder.list, {}, folder.list.count(), NamingOptions{});
  EXPECT_EQ(folder.newNames(), std::vector<std::string>(folder.list.count(), ""));
  EXPECT_EQ(folder.tagStatuses(), std::vector<std::string>(folder.list.count(), ""));
}

TEST(Mp3Mode, StatusesOfEarlierRunsStayUntilRewritten) {
  MusicFolder folder;
  // As an earlier run left them: both.mp3 had no tag yet, untagged.mp3 was listed under
  // another name, and vanished.mp3 had no tag before it went.
  folder.list.entries[0].tagStatus = "无标签";
  folder.list.entries[3].tagStatus = "非MP3文件";
  folder.list.entries[7].tagStatus = "无标签";
  // Three outcomes in one run: a tagged file is named but its old status stays, an untagged one
  // has its status replaced, and a file that cannot be opened loses its name but keeps its status.
  applyMp3Mode(folder.list, {.pattern = "#2"}, folder.list.count(), NamingOptions{});
  EXPECT_EQ(folder.list.entries[0].tagStatus, "无标签") << "a tagged file's status is not written";
  EXPECT_EQ(folder.list.entries[0].newName, "V2 Title.mp3");
  EXPECT_EQ(folder.list.entries[3].tagStatus, "无标签") << "a status is rewritten by the other one";
  EXPECT_EQ(folder.list.entries[7].tagStatus, "无标签") << "a file that cannot be opened keeps its status";
  EXPECT_EQ(folder.list.entries[7].newName, "");
}

TEST(Mp3Mode, AFileThatCannotBeReadGetsNoName) {
  MusicFolder folder;
  // A directory with an .mp3 name. Unlike vanished.mp3 it exists on disk, but it has no bytes to
  // read as a file.
  ASSERT_EQ(mkdir(folder.dir.file("folder.mp3").c_str(), 0755), 0);
  appendEntries(folder.list, {"folder.mp3"}, folder.dir.path());
  // A name from before the run must be cleared, or the entry would still be renamed to it.
  folder.list.entries.back().newName = "stale.mp3";
  applyMp3Mode(folder.list, {.pattern = "#2"}, folder.list.count(), NamingOptions{});
  EXPECT_EQ(folder.list.entries.back().newName, "");
  EXPECT_EQ(folder.list.entries.back().tagStatus, "");
}

// A file whose old name is GBK gets its new name in UTF-8, as every mode writes it; kept in
// GBK, a tag character GBK has no form for leaves it without a name rather than with a "?".
TEST(Mp3Mode, ANameInACodePageGetsAUtf8NameUnlessItsCodePageIsKept) {
  TempDir dir;
  const std::string gbkName = "\xBE\xC9\xB8\xE8.mp3";     // 旧歌.mp3
  const std::string namedAsTagged = "Song \xB8\xE8.mp3";  // Song 歌.mp3
  writeFile(dir.file(gbkName), id3v2Tag({{"TIT2", "Song"}}) + audio);
  writeFile(dir.file("plain.mp3"), id3v2Tag({{"TIT2", "Song"}}) + audio);
  writeFile(dir.file("\xFF.mp3"), id3v2Tag({{"TIT2", "Song"}}) + audio);  // read in no code page of GBK
  writeFile(dir.file(namedAsTagged), id3v2Tag({{"TIT2", "Song"}}) + audio);
  FileList list;
  // Four kinds of old name: GBK text, plain ASCII, bytes that GBK cannot decode, and GBK text that
  // already reads as the name the tag will give.
  appendEntries(list, {gbkName, "plain.mp3", "\xFF.mp3", namedAsTagged}, dir.path());

  NamingOptions naming;
  applyMp3Mode(list, {.pattern = "#2 歌"}, list.count(), naming);
  EXPECT_EQ(list.entries[0].newName, "Song 歌.mp3");
  EXPECT_EQ(list.entries[1].newName, "Song 歌.mp3");
  EXPECT_EQ(list.entries[2].newName, "Song 歌.mp3");
  // The old name decodes to "Song 歌.mp3", the same text as the new one. The entry gets its old
  // bytes back and not the UTF-8 form, so nothing is left to rename.
  EXPECT_EQ(list.entries[3].newName, namedAsTagged) << "a name that reads as the new one is no rename";

  naming.nameCodePage = "GBK";
  // Both settings are needed here: the code page says how to read and write the names, and this
  // flag asks for new names to stay in it.
  naming.keepNameCodePage = true;
  applyMp3Mode(list, {.pattern = "#2 歌"}, list.count(), naming);
  // The old name was GBK, so the new one is written in GBK too and comes out as the same bytes as
  // namedAsTagged. The next two stay in UTF-8: plain.mp3 is ASCII and shows no code page, and
  // \xFF.mp3 cannot be read in GBK.
  EXPECT_EQ(list.entries[0].newName, namedAsTagged);
  EXPECT_EQ(list.entries[1].newName, "Song 歌.mp3");
  EXPECT_EQ(list.entries[2].newName, "Song 歌.mp3");

  // GBK has no Hangul, so the new name cannot be written for the entry that must stay in GBK.
  applyMp3Mode(list, {.pattern = "#2 한"}, list.count(), naming);
  EXPECT_EQ(list.entries[0].newName, "");
  EXPECT_EQ(list.entries[0].codingProblem.fault, NameCodingFault::CannotEncode);
  // The problem names the character at fault, so the user can be told which one it is.
  EXPECT_EQ(list.entries[0].codingProblem.characters, "한");
  // The same tag and pattern work for plain.mp3, whose new name is UTF-8 and can hold the
  // character.
  EXPECT_EQ(list.entries[1].newName, "Song 한.mp3");
  EXPECT_FALSE(list.entries[1].codingProblem);
}

TEST(Mp3Mode, APreviewNamesEveryEntryWhateverThePreviewCount) {
  MusicFolder folder;
  // A count of 2 would stop after v1-only.mp3. The entries checked below, 5 and 4, lie beyond it,
  // so they are filled only if this mode ignores the count.
  const PreviewOptions preview{.automatic = true, .count = 2};
  runPreview(folder.list, preview, Mp3NamingOptions{.pattern = "#5"}, {}, false);
  EXPECT_EQ(folder.list.entries[5].newNameCell, "2004.mp3");
  EXPECT_EQ(folder.list.entries[4].tagStatus, "非MP3文件");
}

}  // namespace
}  // namespace lumo
