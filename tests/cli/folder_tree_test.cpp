// SPDX-License-Identifier: GPL-3.0-or-later
// Folder trees from tags on the command line: "/" in the pattern, --into, a tag that holds
// "/", a missing album; the pass killed part way and its undo.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "program_run.h"
#include "support/temp_dir.h"
#include "tags/tag_bytes.h"

namespace lumo::test {
namespace {

// An MP3 file whose ID3v2.3 tag holds the texts given (ISO-8859-1 for ASCII, else UTF-16).
std::string song(std::string_view artist, std::string_view album, std::string_view title, std::string_view track) {
  // Gives the body of a text frame: one byte for the encoding, then the text. An empty text would
  // count as ASCII, but empty values get no frame at all.
  const auto text = [](std::string_view value) {
    const bool ascii =
        std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // The zero byte needs the count form, since a string made from the literal "\0" would be
    // empty.
    if (ascii) return std::string(1, '\0') + std::string(value);
    std::u16string wide = QString::fromUtf8(value.data(), qsizetype(value.size())).toStdU16String();
    // Encoding 1 is followed by the byte order mark FF FE, so the low byte of each unit comes
    // first: 七 is U+4E03 and becomes 03 4E.
    std::string bytes = "\x01\xFF\xFE";
    for (const char16_t c : wide) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
  };
  std::string frames;
  for (const auto& [id, value] : {std::pair{"TPE1", artist}, {"TALB", album}, {"TIT2", title}, {"TRCK", track}})
    if (!value.empty()) frames += v23Frame(id, text(value));
  return id3v2Tag(3, frames) + silentAudio();
}

// Lists everything below root by its path from there, folders with "/" at the end so that a file
// and a folder of one name differ. The length of root is cut off, so root must end in "/" for
// names without a leading one. A missing root gives an empty set, the same as an empty folder.
std::set<std::string> treeOf(const std::string& root) {
  std::set<std::string> paths;
  if (!std::filesystem::exists(root)) return paths;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root))
    paths.insert(item.path().string().substr(root.size()) + (item.is_directory() ? "/" : ""));
  return paths;
}

// Five songs in one folder and a target folder that does not exist yet. The runs of a test share
// stateHome, so a later --undo can find the pass before it.
class FolderTree : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(music);
    writeFile(music + "01.mp3", song("周杰伦", "七里香", "七里香", "1"));
    writeFile(music + "02.mp3", song("周杰伦", "七里香", "借口", "2"));
    // Two cases in one file: the artist's "/" must become "_" and not a folder level, and of the
    // track "1/10" only the 1 goes into the name.
    writeFile(music + "03.mp3", song("AC/DC", "Back in Black", "Hells Bells", "1/10"));
    writeFile(music + "04.mp3", song("AC/DC", "", "T.N.T.", ""));  // no album, no track
    writeFile(music + "05.mp3", song("Solo", "Demo", "One", "3"));
    before = treeOf(music);
  }

  ProgramRun run(const std::vector<std::string>& arguments, std::vector<std::string> environment = {}) {
    return runProgram(arguments, {music, stateHome, std::move(environment)});
  }
  // As albumTree shows, #1 is the artist, #3 the album, #4 the track and #2 the title. The part in
  // brackets goes when its track is missing, and an empty album makes no folder level: 04.mp3
  // becomes AC_DC/T.N.T..mp3, its second dot being the one before the extension.
  std::vector<std::string> passArguments() const {
    return {"--mode", "mp3", "--pattern", "#1/#3/[#4 - ]#2", "--into", sorted, "--rename", "."};
  }

  // Must stay before the paths below, which are built from it in the order of declaration.
  TempDir base;
  std::string music = base.file("music/");
  std::string sorted = base.file("sorted");  // not there yet
  std::string stateHome = base.file("state");
  std::set<std::string> before;
  // Six folders and five files. Folders are entries too, so a stray empty folder would make the
  // comparison fail.
  const std::set<std::string> albumTree = {"周杰伦/",
                                           "周杰伦/七里香/",
                                           "周杰伦/七里香/1 - 七里香.mp3",
                                           "周杰伦/七里香/2 - 借口.mp3",
                                           "AC_DC/",
                                           "AC_DC/Back in Black/",
                                           "AC_DC/Back in Black/1 - Hells Bells.mp3",
                                           "AC_DC/T.N.T..mp3",
                                           "Solo/",
                                           "Solo/Demo/",
                                           "Solo/Demo/3 - One.mp3"};
};

// Three runs on the same files: a dry run, the pass and its undo.
TEST_F(FolderTree, AnAlbumTreeIsShownMadeAndUndone) {
  const ProgramRun shown = run({"--mode", "mp3", "--pattern", "#1/#3/[#4 - ]#2", "--into", sorted, "."});
  EXPECT_EQ(shown.exitStatus, 0) << shown.err;
  EXPECT_NE(shown.out.find("03.mp3\t" + sorted + "/AC_DC/Back in Black/1 - Hells Bells.mp3\t\n"), std::string::npos)
      << shown.out;
  EXPECT_EQ(treeOf(base.path()).count("sorted/"), 0u) << "a dry run makes no folder";

  const ProgramRun pass = run(passArguments());
  EXPECT_EQ(pass.exitStatus, 0) << pass.out << pass.err;
  EXPECT_EQ(treeOf(sorted + "/"), albumTree);
  // Compares the bytes, so a move that changed the tag or the audio would show.
  EXPECT_EQ(readFile(sorted + "/Solo/Demo/3 - One.mp3"), song("Solo", "Demo", "One", "3"));
  EXPECT_TRUE(treeOf(music).empty());

  const ProgramRun undo = run({"--undo"});
  EXPECT_EQ(undo.exitStatus, 0) << undo.out << undo.err;
  EXPECT_EQ(treeOf(music), before);
  EXPECT_FALSE(std::filesystem::exists(sorted)) << "the folders the pass made are gone";
}

// Below each file's own folder when there is no --into; a folder that was there stays.
TEST_F(FolderTree, BelowTheFilesOwnFolderWhatWasThereStays) {
  // Solo exists before the pass, so the pass moves a file into it without having made it. The undo
  // must keep it, while AC_DC and 周杰伦, which the pass made, must go.
  std::filesystem::create_directories(music + "Solo");
  writeFile(music + "Solo/notes.txt", "mine");
  const ProgramRun pass = run({"--mode", "mp3", "--pattern", "#1/#2", "--rename", "."});
  EXPECT_EQ(pass.exitStatus, 0) << pass.out << pass.err;
  EXPECT_EQ(readFile(music + "Solo/One.mp3"), song("Solo", "Demo", "One", "3"));
  EXPECT_EQ(readFile(music + "AC_DC/T.N.T..mp3"), song("AC/DC", "", "T.N.T.", ""));
  const ProgramRun undo = run({"--undo"});
  EXPECT_EQ(undo.exitStatus, 0) << undo.out << undo.err;
  // before was taken in SetUp, ahead of the folder and the note made here, so both are added.
  std::set<std::string> expected = before;
  expected.insert({"Solo/", "Solo/notes.txt"});
  EXPECT_EQ(treeOf(music), expected);
}

// Killed before its last moves: the files moved so far and those not yet, each comes back,
// and every folder the pass made goes.
TEST_F(FolderTree, APassKilledPartWayIsUndoneWholeAndItsFoldersRemoved) {
  std::vector<std::string> shim = {"LD_PRELOAD=" LUMO_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                                   "LUMO_FAULT_DIR=" + base.path()};
  // The first run only records: without LUMO_FAULT_AT nothing is made to fail.
  std::vector<std::string> logged = shim;
  logged.push_back("LUMO_FAULT_LOG=" + base.file("calls"));
  const ProgramRun clean = run(passArguments(), logged);
  ASSERT_EQ(clean.exitStatus, 0) << clean.err;
  // Brings the files back so that the killed run starts from the same state and makes the same
  // calls. It runs without the shim, so its own calls stay out of the log.
  ASSERT_EQ(run({"--undo"}).exitStatus, 0);
  ASSERT_EQ(treeOf(music), before);

  // The calls of the moves: the last renameat2 calls of the pass, one a file.
  std::vector<long> moves;
  std::istringstream log(readFile(base.file("calls")));
  // Counts lines from 1, as LUMO_FAULT_AT does.
  long number = 0;
  for (std::string call; std::getline(log, call);)
    if (++number, call == "renameat2") moves.push_back(number);
  ASSERT_GE(moves.size(), 5u);
  std::vector<std::string> killing = shim;
  // The fourth of the five moves: if they were calls 40 to 44, this is 43. Being killed before it
  // leaves three files moved and two in place.
  killing.push_back("LUMO_FAULT_AT=" + std::to_string(moves[moves.size() - 2]));
  killing.push_back("LUMO_FAULT_MODE=kill-before");
  const ProgramRun killed = run(passArguments(), killing);
  EXPECT_EQ(killed.exitStatus, -1) << "killed";
  EXPECT_EQ(treeOf(music).size(), 2u) << "two files were still to move";
  EXPECT_TRUE(std::filesystem::exists(sorted));

  const ProgramRun undo = run({"--undo"});
  EXPECT_EQ(undo.exitStatus, 0) << undo.out << undo.err;
  EXPECT_EQ(treeOf(music), before);
  for (const char* name : {"01.mp3", "03.mp3", "05.mp3"}) EXPECT_TRUE(std::filesystem::exists(music + name)) << name;
  EXPECT_FALSE(std::filesystem::exists(sorted));
}

}  // namespace
}  // namespace lumo::test
