// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "program_run.h"
#include "settings/mode_schemes.h"
#include "support/temp_dir.h"
#include "tags/tag_bytes.h"

namespace lumo::test {
namespace {

// Runs the built lumo-rename program as a child process and compares its exit status, standard
// output, standard error and the files left on disk with literal expectations. Each test fills a
// temporary directory of its own, then passes arguments through run, which hands them to runIn.
// Without --rename the program has to print its plan and leave the files alone, so several tests
// run it repeatedly over the same files, while those that pass --rename look at the disk
// afterwards. Parameter tables drive the mode, code page and usage cases. Status 0 stands for
// success, 1 for a conflict or a missing path, and 2 for a usage error.
class LumoRename : public testing::Test {
 protected:
  // The runs of one test share the working directory and the state directory inside it, which is
  // how a run with --undo finds what an earlier process renamed.
  ProgramRun run(const std::vector<std::string>& arguments) { return runIn(dir, arguments); }
  // The name goes to the file system byte for byte, so it may be GBK or hold control characters.
  // The content has no tags, so mp3 mode finds none in such a file.
  void touch(const std::string& name) { writeFile(dir.file(name), "data"); }
  // Resolves symbolic links and adds the closing slash, to match the directory field in the JSON
  // output; the temporary path itself may run through a link.
  std::string canonicalDir() const { return std::filesystem::canonical(dir.path()).string() + "/"; }

  // googletest builds a new fixture object for each test and each table row, so no files carry
  // over from one to the next.
  TempDir dir;
};

// One row is one command line over the same four files. Because name becomes part of the test's
// name, it may hold letters, digits and underscores but no hyphens or spaces.
struct ModeRun {
  const char* name;
  std::vector<const char*> arguments;  // before the paths
  // The complete standard output: one line per file, old name, tab, new name, in the order of the
  // paths.
  std::string expected;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeRun. Without it a failure would dump the raw bytes of the row.
void PrintTo(const ModeRun& row, std::ostream* out) { *out << row.name; }

class LumoRenameModes : public LumoRename, public testing::WithParamInterface<ModeRun> {};

TEST_P(LumoRenameModes, PrintsOldAndNewNamesAndChangesNothing) {
  // The four names cover a lower-case extension, an upper-case one, a name with digits and spaces,
  // and a name with no extension at all.
  for (const char* name : {"a.mp3", "b.MP3", "01 my song.txt", "README"}) touch(name);
  std::vector<std::string> arguments(GetParam().arguments.begin(), GetParam().arguments.end());
  // The order of the paths decides the numbering: a.mp3 is the first file and README the fourth.
  arguments.insert(arguments.end(), {"a.mp3", "b.MP3", "01 my song.txt", "README"});
  const ProgramRun result = run(arguments);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, GetParam().expected);
  EXPECT_EQ(result.err, "");
  for (const char* name : {"a.mp3", "b.MP3", "01 my song.txt", "README"}) EXPECT_TRUE(fileExists(dir.file(name)));
}

// In general_numbered the counter starts at 9 and steps by 2, giving 9, 11, 13, 15, padded to
// three digits in the name and two in the extension; README has no dot to keep, hence pic015e15.
// In insert, position 2 lies before the second character, so "01 my song" becomes "0_1 my song".
// Extension position 0 lies before the dot, giving a-x!.mp3. In regex_empty_match, q* matches the
// empty string at four places in "mp3", giving -m-p-3-. In the row with "$0$$", $0 is the match
// and $$ one dollar sign, so E becomes <E$>.
INSTANTIATE_TEST_SUITE_P(
    Modes, LumoRenameModes,
    testing::Values(
        ModeRun{"general_defaults", {}, "a.mp3\t0.mp3\nb.MP3\t1.MP3\n01 my song.txt\t2.txt\nREADME\t3\n"},
        ModeRun{"general_numbered",
                {"--base", "pic", "--digits", "3", "--start", "9", "--increment", "2", "--apply-to", "both",
                 "--new-ext", "e", "--ext-digits", "2"},
                "a.mp3\tpic009.e09\nb.MP3\tpic011.e11\n01 my song.txt\tpic013.e13\nREADME\tpic015e15\n"},
        ModeRun{"replace_extension_case_blind",
                {"--mode", "replace", "--find", "mp3", "--apply-to", "ext"},
                "a.mp3\ta\nb.MP3\tb\n01 my song.txt\t01 my song.txt\nREADME\tREADME\n"},
        ModeRun{
            "replace_case_sensitive",
            {"--mode", "replace", "--find", "mp3", "--replace-with", "ogg", "--apply-to", "both", "--case-sensitive"},
            "a.mp3\ta.ogg\nb.MP3\tb.MP3\n01 my song.txt\t01 my song.txt\nREADME\tREADME\n"},
        ModeRun{"insert",
                {"--mode", "insert", "--name-text", "_", "--name-at", "2", "--ext-text", "bak", "--ext-at", "end"},
                "a.mp3\ta_.mp3bak\nb.MP3\tb_.MP3bak\n01 my song.txt\t0_1 my song.txtbak\nREADME\tR_EADME.bak\n"},
        ModeRun{"insert_at_end_and_before_the_dot",
                {"--mode", "insert", "--name-text", "-x", "--name-at", "end", "--ext-text", "!", "--ext-at", "0"},
                "a.mp3\ta-x!.mp3\nb.MP3\tb-x!.MP3\n01 my song.txt\t01 my song-x!.txt\nREADME\tREADME-x.!\n"},
        ModeRun{"case_defaults",
                {"--mode", "case"},
                "a.mp3\tA.MP3\nb.MP3\tB.MP3\n01 my song.txt\t01 MY SONG.TXT\nREADME\tREADME\n"},
        ModeRun{"case_first_letters",
                {"--mode", "case", "--name-case", "first-upper", "--ext-case", "lower"},
                "a.mp3\tA.mp3\nb.MP3\tB.mp3\n01 my song.txt\t01 My song.txt\nREADME\tREADME\n"},
        ModeRun{"case_title_extension_kept",
                {"--mode", "case", "--name-case", "title", "--ext-case", "keep"},
                "a.mp3\tA.mp3\nb.MP3\tB.MP3\n01 my song.txt\t01 My Song.txt\nREADME\tReadme\n"},
        ModeRun{"case_name_kept",
                {"--mode", "case", "--name-case", "keep", "--ext-case", "lower"},
                "a.mp3\ta.mp3\nb.MP3\tb.mp3\n01 my song.txt\t01 my song.txt\nREADME\tREADME\n"},
        ModeRun{"regex_groups",
                {"--mode", "replace", "--regex", "--find", "^(\\d+) (\\w+)", "--replace-with", "$2-$1"},
                "a.mp3\ta.mp3\nb.MP3\tb.MP3\n01 my song.txt\tmy-01 song.txt\nREADME\tREADME\n"},
        ModeRun{"regex_whole_match_and_dollar_case_blind",
                {"--mode", "replace", "--regex", "--find", "[ae]", "--replace-with", "<$0$$>"},
                "a.mp3\t<a$>.mp3\nb.MP3\tb.MP3\n01 my song.txt\t01 my song.txt\nREADME\tR<E$><A$>DM<E$>\n"},
        ModeRun{"regex_case_sensitive",
                {"--mode", "replace", "--regex", "--find", "^mp3$", "--replace-with", "ogg", "--apply-to", "ext",
                 "--case-sensitive"},
                "a.mp3\ta.ogg\nb.MP3\tb.MP3\n01 my song.txt\t01 my song.txt\nREADME\tREADME\n"},
        ModeRun{"regex_empty_match",
                {"--mode", "replace", "--regex", "--find", "q*", "--replace-with", "-", "--apply-to", "ext"},
                "a.mp3\ta.-m-p-3-\nb.MP3\tb.-M-P-3-\n01 my song.txt\t01 my song.-t-x-t-\nREADME\tREADME\n"}),
    [](const testing::TestParamInfo<ModeRun>& info) { return info.param.name; });

TEST_F(LumoRename, DirectoriesGiveTheirFilesInNaturalOrderAndArgumentsKeepTheirs) {
  std::filesystem::create_directory(dir.file("album"));
  std::filesystem::create_directory(dir.file("album/sub"));
  // The hidden file and the one in the subdirectory must not show up in the output; the two
  // numbered names tell natural order from byte order, which would put 10 before 2.
  for (const char* name : {"album/10.jpg", "album/2.jpg", "album/.hidden", "album/sub/x.jpg", "z.jpg"}) touch(name);
  const ProgramRun result = run({"z.jpg", "album"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // One counter runs across the arguments: z.jpg takes 0 as the first argument, then the
  // directory's files take 1 and 2. The lines carry bare file names, without "album/".
  EXPECT_EQ(result.out, "z.jpg\t0.jpg\n2.jpg\t1.jpg\n10.jpg\t2.jpg\n");
}

// A swap in list order cannot be done, and the dry run says that the automatic order would do
// it; a name held by a file outside the list gets no such hint.
TEST_F(LumoRename, TheDryRunNamesTheAutoOrderWhereItWouldHelp) {
  touch("0.jpg");
  touch("1.jpg");
  // Numbering starts at 0 in list order, so 1.jpg wants 0.jpg and 0.jpg wants 1.jpg. Each target
  // is held by the other file, which makes both lines conflicts.
  const ProgramRun swap = run({"1.jpg", "0.jpg"});
  EXPECT_EQ(swap.exitStatus, 1);
  EXPECT_EQ(swap.out, "1.jpg\t0.jpg\texists\n0.jpg\t1.jpg\texists\n");
  EXPECT_NE(swap.err.find("2 new names are held by files of the list"), std::string::npos) << swap.err;
  EXPECT_NE(swap.err.find("--order auto"), std::string::npos) << swap.err;

  // Same list and same targets; with the order left to the program the swap is no conflict, and
  // the hint disappears along with the error status.
  const ProgramRun automatic = run({"--order", "auto", "1.jpg", "0.jpg"});
  EXPECT_EQ(automatic.exitStatus, 0);
  EXPECT_EQ(automatic.err, "");

  // With one path in the list, 1.jpg still wants 0.jpg, but no reordering can free that name. The
  // status is 1 and standard error stays empty.
  const ProgramRun outside = run({"1.jpg"});  // 0.jpg stays where it is
  EXPECT_EQ(outside.exitStatus, 1);
  EXPECT_EQ(outside.err, "");
}

TEST_F(LumoRename, JsonHoldsEveryEntry) {
  touch("歌曲.mp3");
  touch("b.txt");
  // The directory gives b.txt and 歌曲.mp3, and the second argument names b.txt again, so there are
  // three entries and the last is a duplicate of the first.
  const ProgramRun result = run({"--json", "--mode", "case", "--ext-case", "first-upper", ".", "b.txt"});
  EXPECT_EQ(result.exitStatus, 1) << "b.txt is listed twice";
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
  // A fatal assertion, since the entry checks below mean nothing on output that did not parse; the
  // same goes for the size check before indexing.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
  const QJsonArray entries = document.object().value(QStringLiteral("entries")).toArray();
  ASSERT_EQ(entries.size(), 3);
  const QString directory = QString::fromStdString(canonicalDir());
  // Qt turns an absent key into an empty string, so an empty expected conflict also matches an
  // entry without that key. The index is streamed into each check to tell the three calls apart.
  const auto expectEntry = [&](int index, const char* oldName, const char* newName, const char* conflict) {
    const QJsonObject entry = entries[index].toObject();
    EXPECT_EQ(entry.value(QStringLiteral("directory")).toString(), directory) << index;
    EXPECT_EQ(entry.value(QStringLiteral("oldName")).toString(), QString::fromUtf8(oldName)) << index;
    EXPECT_EQ(entry.value(QStringLiteral("newName")).toString(), QString::fromUtf8(newName)) << index;
    EXPECT_EQ(entry.value(QStringLiteral("tagStatus")).toString(), QString()) << index;
    EXPECT_EQ(entry.value(QStringLiteral("conflict")).toString(), QString::fromUtf8(conflict)) << index;
    // Asks for the key itself, because comparing its value with an empty string could not tell an
    // absent status from an empty one.
    EXPECT_FALSE(entry.contains(QStringLiteral("status"))) << "no status without --rename";
  };
  // The name part takes the default upper case and the extension gets only its first letter
  // raised, so "b.txt" becomes "B.Txt".
  expectEntry(0, "b.txt", "B.Txt", "");
  expectEntry(1, "歌曲.mp3", "歌曲.Mp3", "");
  expectEntry(2, "b.txt", "B.Txt", "sameFile");
}

TEST_F(LumoRename, NamesThatAreNotUtf8GetUtf8NamesUnlessTheirCodePageIsKept) {
  // The literal is split because a hex escape takes as many hex digits as follow it: joined, the
  // "a" would be read as part of \xE8. The expected texts below are split for the same reason.
  touch(
      "\xB8\xE8"
      "a.mp3");  // "歌a.mp3" in GBK
  // The old name is printed as its original bytes and the new one in UTF-8, so this single output
  // line mixes two encodings.
  const ProgramRun utf8 = run({"--mode", "case", "."});
  EXPECT_EQ(utf8.exitStatus, 0) << utf8.err;
  EXPECT_EQ(utf8.out,
            "\xB8\xE8"
            "a.mp3\t歌A.MP3\n");
  // The first run renamed nothing, so the same file serves again. Now the GBK bytes come back
  // unchanged and just the ASCII letters after them are raised.
  const ProgramRun kept = run({"--mode", "case", "--keep-name-code-page", "."});
  EXPECT_EQ(kept.exitStatus, 0) << kept.err;
  EXPECT_EQ(kept.out,
            "\xB8\xE8"
            "a.mp3\t\xB8\xE8"
            "A.MP3\n");
}

// In JSON each byte that is not UTF-8 is "\udcXX", as Python's surrogateescape spells it.
TEST_F(LumoRename, JsonNamesThatAreNotUtf8KeepTheirBytes) {
  // E4 opens a three-byte UTF-8 sequence and B8 continues it, but the dot follows where the third
  // byte belongs, so both bytes count as not UTF-8.
  touch("\xB8\xE8\xE4\xB8.mp3");  // GBK bytes, then a UTF-8 sequence cut short
  const ProgramRun result = run({"--json", "--mode", "case", "--keep-name-code-page", "."});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_NE(result.out.find("\"oldName\": \"\\udcb8\\udce8\\udce4\\udcb8.mp3\""), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"newName\": \"\\udcb8\\udce8\\udce4\\udcb8.MP3\""), std::string::npos) << result.out;
}

// A file named in GBK, renamed from its tags (GBK under encoding 0, read under "auto"): its
// new name is UTF-8, or GBK again with --keep-name-code-page.
TEST_F(LumoRename, AGbkNamedMp3RenamedFromItsTagsGetsAUtf8Name) {
  // The zero in front is the frame's encoding byte. It has to survive inside the data, where an
  // ordinary C string would end at once and lose the text.
  const std::string tag = test::id3v2Tag(3, test::v23Frame("TPE1", test::bytes("\0\xD6\xDC\xBD\xDC\xC2\xD7")) +
                                                test::v23Frame("TIT2", test::bytes("\0\xC7\xE0\xBB\xA8\xB4\xC9")));
  const std::string gbkName = "\xB8\xE8.mp3";  // 歌.mp3
  writeFile(dir.file(gbkName), tag + test::silentAudio());
  const ProgramRun renamed = run({"--mode", "mp3", "--pattern", "#1 - #2", "--rename", gbkName});
  EXPECT_EQ(renamed.exitStatus, 0) << renamed.err;
  EXPECT_TRUE(fileExists(dir.file("周杰伦 - 青花瓷.mp3"))) << renamed.out;
  // Puts the GBK name back, through the state directory both runs share, so that the second half
  // starts from the same file. The assertion after it is fatal because the next run needs that
  // file.
  EXPECT_EQ(run({"--undo"}).exitStatus, 0);
  ASSERT_TRUE(fileExists(dir.file(gbkName)));

  // The tags are the same; the flag alone decides that the new name is written as GBK bytes
  // instead of UTF-8.
  const ProgramRun kept = run({"--mode", "mp3", "--pattern", "#1 - #2", "--keep-name-code-page", "--rename", gbkName});
  EXPECT_EQ(kept.exitStatus, 0) << kept.err;
  EXPECT_TRUE(fileExists(dir.file("\xD6\xDC\xBD\xDC\xC2\xD7 - \xC7\xE0\xBB\xA8\xB4\xC9.mp3"))) << kept.out;
}

// Names from tags in the code page given.
TEST_F(LumoRename, Mp3ModeReadsTagsInTheCodePageGiven) {
  writeFile(dir.file("big5.mp3"), readFixture("big5-both.mp3"));
  const ProgramRun result = run({"--mode", "mp3", "--pattern", "#1 - #3", "--code-page", "BIG5", "big5.mp3"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // In mp3 mode a line has a third column for the tag status. It is empty here, which leaves a tab
  // before the line end.
  EXPECT_EQ(result.out, "big5.mp3\t周杰倫 - 葉惠美.mp3\t\n");
}

// A name can hold any byte but "/" and NUL: in lines a control character is escaped, so that
// it neither drives the terminal nor breaks the columns; JSON keeps the name exact.
TEST_F(LumoRename, ControlCharactersInNamesAreEscapedInLinesOnly) {
  // Holds a tab, an escape character and a backslash. The backslash has to be doubled in the
  // lines, or a name containing the two characters "\t" would look the same as one with a real
  // tab.
  touch("a\tb\x1b[2J\\.txt");
  touch("line\nbreak\xC2\x9B.txt");
  const ProgramRun lines = run({"--base", "x", "."});
  EXPECT_EQ(lines.out, "a\\tb\\x1b[2J\\\\.txt\tx0.txt\nline\\nbreak\\u009b.txt\tx1.txt\n");
  const ProgramRun json = run({"--json", "--base", "x", "."});
  const QJsonArray entries =
      QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object().value(QStringLiteral("entries")).toArray();
  ASSERT_EQ(entries.size(), 2);
  // Parsing undoes JSON's own escapes, so the comparison is with the real characters of the name,
  // tab and escape character included.
  EXPECT_EQ(entries[0].toObject().value(QStringLiteral("oldName")).toString(), QString::fromUtf8("a\tb\x1b[2J\\.txt"));
  EXPECT_NE(run({"--help"}).out.find("\\x1b"), std::string::npos) << "the help says how";
}

// The GBK names of the modes' own table (tests/rules/code_page_names_test.cpp), through the
// command line: the same characters change, and, with the code page kept, every other byte
// stays.
struct CodePageRun {
  // Becomes the test's name, so the same limits on its characters apply as in ModeRun.
  const char* name;
  std::vector<std::string> arguments;  // before the path
  // A std::string, like the expected texts, because the rows build these from the byte constants
  // below with +.
  std::string oldName;
  std::string expectedOut;
  // Compared in full, so a row that expects no message also fails on an unexpected one.
  std::string expectedErr;
};
void PrintTo(const CodePageRun& row, std::ostream* out) { *out << row.name; }

class LumoRenameCodePageNames : public LumoRename, public testing::WithParamInterface<CodePageRun> {};

TEST_P(LumoRenameCodePageNames, ChangeOnlyTheTargetedCharacters) {
  const CodePageRun& row = GetParam();
  touch(row.oldName);
  // The names of the table are GBK: read in GBK unless the row names its code page.
  std::vector<std::string> arguments = row.arguments;
  // Rows that name BIG5 or auto keep their choice. The row with --from big5 still gets GBK put in
  // front, and its expected name shows that --from decides how the name is read in that mode.
  if (std::find(arguments.begin(), arguments.end(), "--code-page") == arguments.end())
    arguments.insert(arguments.begin(), {"--code-page", "GBK"});
  arguments.push_back(row.oldName);
  const ProgramRun result = run(arguments);
  // A name the code page cannot make is an error the dry run tells on standard error, and by
  // its status.
  const bool noName = row.expectedOut.ends_with("\tnoName\n");
  // Here noName means status 1, unlike in the mp3 tests below, where a file that gets no name from
  // its tags leaves the status at 0.
  EXPECT_EQ(result.exitStatus, noName ? 1 : 0) << result.err;
  // The printed forms spell bytes that are not printable as hex escapes, so a mismatch in GBK can
  // be read byte by byte.
  EXPECT_EQ(testing::PrintToString(result.out), testing::PrintToString(row.expectedOut));
  EXPECT_EQ(result.err, row.expectedErr);
  EXPECT_TRUE(fileExists(dir.file(row.oldName)));
}

// The second bytes of the two characters are 0x72 and 0x67, the ASCII codes of "r" and "g". Code
// that changed case or searched byte by byte would damage them: upper case would turn 95 72 into
// 95 52, another character.
const std::string shiJian = "\x95\x72\xE9\x67";                    // 時間 in GBK
// Four characters of two bytes each. Position 2 therefore falls after BE C9, while counting bytes
// would cut the first character in half.
const std::string jiuGeQuYi = "\xBE\xC9\xB8\xE8\xC7\xFA\xD2\xBB";  // 旧歌曲一 in GBK
// The second byte is 0x57, ASCII "W", ahead of the real letters. Lowering the first letter must
// skip it and change the "A" of "ABC".
const std::string xueXi = "\x8C\x57\xC1\x95";                      // 學習 in GBK

// Rows with --keep-name-code-page expect GBK or Big5 bytes and the others UTF-8. In
// replace_invisible_letter the search for "r" finds nothing, since the 0x72 in the name is half a
// character, and the name keeps its bytes. replace_to_utf8 can put Korean into a Chinese name
// because the result is UTF-8. unencodable inserts a character GBK lacks and undecodable starts
// with FF, which opens no GBK character; both expect an empty new name, noName and a reason on
// standard error.
INSTANTIATE_TEST_SUITE_P(
    Gbk, LumoRenameCodePageNames,
    testing::Values(
        CodePageRun{"case",
                    {"--keep-name-code-page", "--mode", "case"},
                    shiJian + ".txt",
                    shiJian + ".txt\t" + shiJian + ".TXT\n",
                    ""},
        CodePageRun{"case_first_letter",
                    {"--keep-name-code-page", "--mode", "case", "--name-case", "first-lower"},
                    xueXi + "ABC.txt",
                    xueXi + "ABC.txt\t" + xueXi + "aBC.TXT\n",
                    ""},
        CodePageRun{"replace_invisible_letter",
                    {"--mode", "replace", "--find", "r", "--replace-with", "X"},
                    shiJian + ".txt",
                    shiJian + ".txt\t" + shiJian + ".txt\n",
                    ""},
        CodePageRun{"replace_chinese",
                    {"--keep-name-code-page", "--mode", "replace", "--find", "歌曲", "--replace-with", "音乐"},
                    jiuGeQuYi + ".mp3",
                    jiuGeQuYi + ".mp3\t\xBE\xC9\xD2\xF4\xC0\xD6\xD2\xBB.mp3\n",
                    ""},
        CodePageRun{"insert_by_character",
                    {"--keep-name-code-page", "--mode", "insert", "--name-text", "X", "--name-at", "2"},
                    jiuGeQuYi + ".mp3",
                    jiuGeQuYi + ".mp3\t\xBE\xC9X\xB8\xE8\xC7\xFA\xD2\xBB.mp3\n",
                    ""},
        CodePageRun{"general_in_gbk",
                    {"--keep-name-code-page", "--base", "照片", "--digits", "2", "--start", "1"},
                    shiJian + ".txt",
                    shiJian + ".txt\t\xD5\xD5\xC6\xAC"
                              "01.txt\n",
                    ""},
        CodePageRun{"case_to_utf8", {"--mode", "case"}, shiJian + ".txt", shiJian + ".txt\t時間.TXT\n", ""},
        CodePageRun{"replace_to_utf8",
                    {"--mode", "replace", "--find", "歌曲", "--replace-with", "음악"},
                    jiuGeQuYi + ".mp3",
                    jiuGeQuYi + ".mp3\t旧음악一.mp3\n",
                    ""},
        CodePageRun{"auto_western_to_utf8",
                    {"--code-page", "auto", "--mode", "case"},
                    "Caf\xE9.txt",
                    "Caf\xE9.txt\tCAFÉ.TXT\n",
                    ""},
        CodePageRun{"encoding_to_utf8", {"--mode", "encoding"}, shiJian + ".txt", shiJian + ".txt\t時間.txt\n", ""},
        CodePageRun{"encoding_from_big5",
                    {"--mode", "encoding", "--from", "big5"},
                    "\xAE\xC9\xB6\xA1.txt",
                    "\xAE\xC9\xB6\xA1.txt\t時間.txt\n",
                    ""},
        CodePageRun{"code_page_big5",
                    {"--keep-name-code-page", "--code-page", "BIG5", "--mode", "replace", "--find", "時",
                     "--replace-with", "日"},
                    "\xAE\xC9\xB6\xA1.txt",
                    "\xAE\xC9\xB6\xA1.txt\t\xA4\xE9\xB6\xA1.txt\n",
                    ""},
        CodePageRun{"unencodable",
                    {"--keep-name-code-page", "--mode", "insert", "--name-text", "\xF0\xA0\x80\x80", "--name-at", "2"},
                    jiuGeQuYi + ".mp3",
                    jiuGeQuYi + ".mp3\t\tnoName\n",
                    "lumo-rename: " + jiuGeQuYi + ".mp3: no new name: GBK has no form for \"\xF0\xA0\x80\x80\"\n"},
        CodePageRun{"undecodable",
                    {"--mode", "case"},
                    "\xFF\xFE"
                    "ab.txt",
                    "\xFF\xFE"
                    "ab.txt\t\tnoName\n",
                    "lumo-rename: \xFF\xFE"
                    "ab.txt: no new name: the name does not read as GBK\n"}),
    [](const testing::TestParamInfo<CodePageRun>& info) { return info.param.name; });

TEST_F(LumoRename, TextsAreTakenAsTheirBytes) {
  touch("a.txt");
  // Chinese text on the command line has to reach the new name as the same UTF-8 bytes; the 0
  // after it is the default counter.
  const ProgramRun result = run({"--base", "歌曲", "a.txt"});
  EXPECT_EQ(result.out, "a.txt\t歌曲0.txt\n");
}

TEST_F(LumoRename, ARegularExpressionOverChineseNames) {
  touch("周杰伦 - 七里香.mp3");
  touch("Jay - Song.mp3");
  // Each run of Han characters is one match, and " - " separates two of them, so both sides get
  // brackets of their own. The second file has no match and must keep its name without causing an
  // error.
  const ProgramRun result =
      run({"--mode", "replace", "--regex", "--find", "\\p{Han}+", "--replace-with", "[$0]", "--rename", "."});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(fileExists(dir.file("[周杰伦] - [七里香].mp3")));
  EXPECT_TRUE(fileExists(dir.file("Jay - Song.mp3")));
}

// A scheme saved as the window saves it, used by a copy of the program whose config.ini
// lies beside it.
TEST_F(LumoRename, ASavedSchemeGivesTheOptionsAndFlagsChangeThem) {
  std::filesystem::create_directory(dir.file("bin"));
  const std::string program = dir.file("bin/lumo-rename");
  // A copy is needed because the settings are looked up beside the program; running the built one
  // in place would use whatever lies in its own directory.
  std::filesystem::copy_file(LUMO_RENAME_PROGRAM, program);
  const std::string config = dir.file("bin/config.ini");
  ReplaceOptions spaces;
  spaces.findText = " ";
  spaces.replaceText = "_";
  ASSERT_TRUE(saveModeScheme(config, "空格", spaces));
  // "Both" and "both" belong to different modes, so both are kept. Schemes are looked up without
  // regard to case, which makes "BOTH" below match the two of them.
  ASSERT_TRUE(saveModeScheme(config, "Both", CaseOptions{CaseRule::TitleCase, CaseRule::AllLower}));
  InsertOptions insert;
  insert.nameText = "x";
  ASSERT_TRUE(saveModeScheme(config, "both", insert));  // of another page: a scheme of its own
  touch("my song.TXT");
  // Calls runProgram itself because runIn cannot name another program. The arguments come by
  // value, as the path is appended to them.
  const auto runWith = [&](std::vector<std::string> arguments) {
    arguments.push_back("my song.TXT");
    return runProgram(arguments, {dir.path(), dir.file(".state"), {}, program});
  };
  // The first scheme turns the space into an underscore, giving my_song.TXT; a flag after it
  // replaces that one option and leaves the mode and the search text. "BOTH" alone is ambiguous
  // and ends with status 2 until --mode case picks the title-case scheme, giving My Song.txt. A
  // scheme also fixes the mode, so --base, an option of another mode, is refused.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int exitStatus;
    std::string out;  // or a part of the error
  } rows[] = {
      {"its-mode-and-options", {"--scheme", "空格"}, 0, "my song.TXT\tmy_song.TXT\n"},
      {"a-flag-changes-one", {"--scheme", "空格", "--replace-with", "-"}, 0, "my song.TXT\tmy-song.TXT\n"},
      {"two-pages-need-the-mode", {"--scheme", "BOTH"}, 2, "modes insert, case"},
      {"the-mode-picks-one", {"--scheme", "BOTH", "--mode", "case"}, 0, "my song.TXT\tMy Song.txt\n"},
      {"no-such-scheme", {"--scheme", "nope"}, 2, "no scheme 'nope'"},
      {"not-of-that-mode", {"--scheme", "空格", "--mode", "mp3"}, 2, "no scheme '空格' of --mode mp3"},
      {"a-flag-of-another-mode", {"--scheme", "空格", "--base", "x"}, 2, "--base does not apply to --mode replace"},
  };
  // The rows can share one file because none of them passes --rename.
  for (const auto& row : rows) {
    const ProgramRun result = runWith(row.arguments);
    EXPECT_EQ(result.exitStatus, row.exitStatus) << row.name << result.err;
    if (row.exitStatus == 0) {
      EXPECT_EQ(result.out, row.out) << row.name;
    } else {
      // On failure the message need only contain the expected part, so the text around it may
      // change.
      EXPECT_NE(result.err.find(row.out), std::string::npos) << row.name << result.err;
    }
  }
}

TEST_F(LumoRename, AMissingPathIsReportedAndSkipped) {
  touch("a.txt");
  // The missing path comes first on purpose: a.txt still gets 0, so a skipped path uses up no
  // number, yet the status is 1.
  const ProgramRun result = run({"gone.txt", "a.txt"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "a.txt\t0.txt\n");
  EXPECT_NE(result.err.find("gone.txt"), std::string::npos) << result.err;
}

TEST_F(LumoRename, Mp3ModeNamesFilesFromTheirTagsAndPrintsTheTagStatus) {
  const std::string v2 = readFixture("v23-utf16-chinese.mp3");  // 周杰伦, 七里香, genre Pop
  const std::string v1 = readFixture("id3v1-gbk.mp3");          // 周杰伦, 七里香, genre byte 17
  // An ID3v1 tag is the last 128 bytes of a file, so adding those bytes to a file with an ID3v2
  // tag gives one that carries both. Artist and title agree; the genre, Pop or 17, shows which tag
  // was read.
  writeFile(dir.file("both.mp3"), v2 + v1.substr(v1.size() - 128));
  // The bytes are those of a tagged MP3, yet the rows expect "not an MP3 file": the extension
  // decides, not the content.
  writeFile(dir.file("clip.txt"), v2);
  touch("untagged.mp3");
  // The columns are old name, new name, tag status and, where there is one, the conflict. Without
  // a pattern the status column stays empty even for the file without tags.
  const struct {
    const char* name;
    std::vector<std::string> flags;
    std::string expected;
  } rows[] = {
      {"v2_first",
       {"--pattern", "#1 - #2 (#6)"},
       "both.mp3\t周杰伦 - 七里香 (Pop).mp3\t\nclip.txt\t\t非MP3文件\tnoName\nuntagged.mp3\t\t无标签\tnoName\n"},
      {"v1_first",
       {"--pattern", "#1 - #2 (#6)", "--prefer", "v1"},
       "both.mp3\t周杰伦 - 七里香 (17).mp3\t\nclip.txt\t\t非MP3文件\tnoName\nuntagged.mp3\t\t无标签\tnoName\n"},
      {"no_pattern", {}, "both.mp3\t\t\tnoName\nclip.txt\t\t\tnoName\nuntagged.mp3\t\t\tnoName\n"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> arguments{"--mode", "mp3"};
    arguments.insert(arguments.end(), row.flags.begin(), row.flags.end());
    arguments.push_back(".");
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitStatus, 0) << row.name << ": a file without a name is no conflict" << result.err;
    EXPECT_EQ(result.out, row.expected) << row.name;
  }
  EXPECT_TRUE(fileExists(dir.file("both.mp3")));
}

// An MP3 file whose ID3v2.3 tag holds the given text frames, each in encoding 0 (ASCII).
std::string taggedFile(std::initializer_list<std::pair<std::string_view, std::string_view>> frames) {
  std::string body;
  // Adding a char to a std::string puts the zero byte in front as the encoding byte. A "\0" string
  // literal would count as empty and the byte would be lost.
  for (const auto& [id, text] : frames) body += v23Frame(id, '\0' + std::string(text));
  return id3v2Tag(3, body) + silentAudio();
}

// Names from tags are file names, or there is none, marked with why: the cases of the
// character map, as the window's, through the command line. Only the tag texts are
// trimmed, the spaces of the pattern stay.
TEST_F(LumoRename, Mp3ModeMakesFileNamesOfTagTexts) {
  // "3/12" tests that the track number ends at the slash, and "T.N.T." that a final dot stays
  // unless --fat-safe is given.
  writeFile(dir.file("1.mp3"), taggedFile({{"TPE1", "AC/DC"}, {"TIT2", "T.N.T."}, {"TRCK", "3/12"}}));
  // The line break has to vanish from the name, and the full date has to shrink to its year, 2004.
  writeFile(dir.file("2.mp3"), taggedFile({{"TPE1", "A"}, {"TIT2", "Line\nBreak"}, {"TYER", "2004-05-01"}}));
  // The leading space is trimmed, which leaves a name that starts with a dot; --fat-safe turns
  // that dot into an underscore.
  writeFile(dir.file("3.mp3"), taggedFile({{"TPE1", "B"}, {"TIT2", " .hidden"}}));
  // An empty artist beside a title shows the difference between a name with a gap in it and no
  // name at all, which is marked emptyTags.
  writeFile(dir.file("4.mp3"), taggedFile({{"TPE1", ""}, {"TIT2", "CON?"}}));
  // In the char-map row "/" becomes " & " and U+0041, the letter A, becomes "a", so AC/DC turns
  // into "aC & DC"; the space before .mp3 is the pattern's own, left over when the year is empty.
  // In "[#4 - ]#1" the bracketed part drops out when the track is empty, so 2.mp3 becomes A.mp3,
  // while track 3 padded to two digits gives "03 - AC_DC".
  const struct {
    const char* name;
    std::vector<std::string> flags;
    std::string expected;
  } rows[] = {
      {"default-map",
       {"--pattern", "#4 #1 - #2"},
       "1.mp3\t3 AC_DC - T.N.T..mp3\t\n2.mp3\t A - LineBreak.mp3\t\n3.mp3\t B - .hidden.mp3\t\n"
       "4.mp3\t  - CON?.mp3\t\n"},
      {"fat-safe",
       {"--pattern", "#2", "--fat-safe"},
       "1.mp3\tT.N.T.mp3\t\n2.mp3\tLineBreak.mp3\t\n3.mp3\t_hidden.mp3\t\n4.mp3\tCON_.mp3\t\n"},
      {"char-map-replaces-the-default",
       {"--pattern", "#1 #5", "--char-map", "/= & ", "--char-map", "\\u{41}=a"},
       "1.mp3\taC & DC .mp3\t\n2.mp3\ta 2004.mp3\t\n3.mp3\tB .mp3\t\n4.mp3\t\t\temptyTags\n"},
      {"optional-part-and-zeros",
       {"--pattern", "[#4 - ]#1", "--track-digits", "2"},
       "1.mp3\t03 - AC_DC.mp3\t\n2.mp3\tA.mp3\t\n3.mp3\tB.mp3\t\n4.mp3\t\t\temptyTags\n"},
      {"empty-artist-alone",
       {"--pattern", "#1"},
       "1.mp3\tAC_DC.mp3\t\n2.mp3\tA.mp3\t\n3.mp3\tB.mp3\t\n4.mp3\t\t\temptyTags\n"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> arguments{"--mode", "mp3"};
    arguments.insert(arguments.end(), row.flags.begin(), row.flags.end());
    arguments.push_back(".");
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.out, row.expected) << row.name << result.err;
    EXPECT_EQ(result.exitStatus, 0) << row.name << ": a file without a name is no conflict";
  }
  // Comes after the loop because it really moves 1.mp3, which the rows above expect to find.
  const ProgramRun renamed = run({"--mode", "mp3", "--pattern", "#1 - #2", "--rename", "1.mp3"});
  EXPECT_EQ(renamed.exitStatus, 0) << renamed.err;
  EXPECT_TRUE(fileExists(dir.file("AC_DC - T.N.T..mp3")));
}

// The name again becomes part of the test's name; the reason is searched for in the first line of
// standard error alone.
struct UsageError {
  const char* name;
  std::vector<const char*> arguments;
  const char* reason;  // part of the one-line reason
};
void PrintTo(const UsageError& row, std::ostream* out) { *out << row.name; }

class LumoRenameUsage : public LumoRename, public testing::WithParamInterface<UsageError> {};

TEST_P(LumoRenameUsage, ExitsWithTheReasonAndTheUsage) {
  touch("a.txt");
  // The two iterators select the vector's range constructor, which turns the C strings into
  // std::string.
  const ProgramRun result = run({GetParam().arguments.begin(), GetParam().arguments.end()});
  EXPECT_EQ(result.exitStatus, 2);
  // Standard output stays empty on a usage error, so a script reading the plan gets nothing to
  // mistake for one.
  EXPECT_EQ(result.out, "");
  const std::string firstLine = result.err.substr(0, result.err.find('\n'));
  // Searching backwards from position 0 can match at the very start only, so this is a test for a
  // prefix.
  EXPECT_EQ(firstLine.rfind("lumo-rename: ", 0), 0u) << result.err;
  EXPECT_NE(firstLine.find(GetParam().reason), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("Usage:\n  lumo-rename [MODE OPTIONS]"), std::string::npos) << result.err;
  EXPECT_TRUE(fileExists(dir.file("a.txt")));
}

// Positions in the messages count from 1: in "x[#4 - #1" the bracket is character 2, and for "(a"
// the parenthesis is missed at character 3, just past the end. "$1" fails because the expression
// "a" has no group. The rows whose names contain "outside" or "another_mode" pass an option that
// the chosen or default mode does not take.
INSTANTIATE_TEST_SUITE_P(
    Errors, LumoRenameUsage,
    testing::Values(UsageError{"unknown_option", {"--frobnicate", "a.txt"}, "frobnicate"},
                    UsageError{"missing_value", {"a.txt", "--prefix"}, "prefix"},
                    UsageError{"no_path", {"--base", "x"}, "no PATH"},
                    UsageError{"unknown_mode", {"--mode", "shuffle", "a.txt"}, "shuffle"},
                    UsageError{"bad_apply_to", {"--apply-to", "all", "a.txt"}, "--apply-to"},
                    UsageError{"bad_case_rule", {"--mode", "case", "--name-case", "titles", "a.txt"}, "--name-case"},
                    UsageError{"invalid_regex",
                               {"--mode", "replace", "--regex", "--find", "(a", "a.txt"},
                               "--find is no regular expression: missing closing parenthesis (at character 3)"},
                    UsageError{"regex_group_missing",
                               {"--mode", "replace", "--regex", "--find", "a", "--replace-with", "$1", "a.txt"},
                               "--replace-with names $1"},
                    UsageError{"regex_outside_replace_mode", {"--regex", "a.txt"}, "--regex"},
                    UsageError{"unclosed_bracket",
                               {"--mode", "mp3", "--pattern", "x[#4 - #1", "a.txt"},
                               "the \"[\" at character 2 has no \"]\""},
                    UsageError{"track_digits_outside_mp3_mode", {"--track-digits", "2", "a.txt"}, "--track-digits"},
                    UsageError{"flag_of_another_mode", {"--mode", "replace", "--base", "x", "a.txt"}, "--base"},
                    UsageError{"undo_with_a_path", {"--undo", "a.txt"}, "--undo"},
                    UsageError{"bad_tag_version", {"--mode", "mp3", "--prefer", "v3", "a.txt"}, "--prefer"},
                    UsageError{"pattern_outside_mp3_mode", {"--pattern", "#1", "a.txt"}, "--pattern"},
                    UsageError{"bad_order", {"--order", "random", "a.txt"}, "--order takes list or auto"},
                    UsageError{"undo_with_an_order", {"--undo", "--order", "auto"}, "--undo"},
                    UsageError{"undo_with_a_scheme", {"--undo", "--scheme", "x"}, "--undo"},
                    UsageError{"unknown_code_page", {"--code-page", "KLINGON", "a.txt"}, "KLINGON"},
                    UsageError{"unknown_source_code_page", {"--mode", "encoding", "--from", "x-1", "a.txt"}, "--from"},
                    UsageError{"from_outside_encoding_mode", {"--from", "GBK", "a.txt"}, "--from"},
                    UsageError{"char_map_without_equals", {"--mode", "mp3", "--char-map", "=", "a.txt"}, "FROM=TO"},
                    UsageError{"fat_safe_outside_mp3_mode", {"--fat-safe", "a.txt"}, "--fat-safe"}),
    [](const testing::TestParamInfo<UsageError>& info) { return info.param.name; });

TEST_F(LumoRename, HelpAndVersion) {
  const ProgramRun help = run({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.out.rfind("Usage:\n", 0), 0u) << help.out;
  // "tooLong" is no flag but a word the help has to mention as well.
  for (const char* flag : {"--mode", "--find", "--regex", "--name-at", "--ext-case", "--pattern", "--track-digits",
                           "--prefer", "--from", "--code-page", "--json", "--rename", "--undo", "--order", "tooLong"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  const ProgramRun version = run({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  // The version macro must expand to a string literal, as it is joined with its neighbours at
  // compile time.
  EXPECT_EQ(version.out, "lumo-rename " LUMO_VERSION "\n");
}

}  // namespace
}  // namespace lumo::test

// googletest starts first and takes its own flags out of argc and argv, so Qt sees what remains.
// The application object has to outlive the test run, and Qt keeps a reference to argc, which
// therefore must live as long.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
