/*
 * Runs the built program on a folder of small audio files and checks the text it prints and its
 * exit status. The first test goes through flag sets on one folder, which stays unchanged because
 * no run is told to rename; the second checks that bad flag combinations end with status 2.
 */
#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "support/temp_dir.h"

namespace lumo::test {
namespace {

ProgramResult lumoRename(const std::vector<std::string>& arguments) {
  return runProgram(LUMO_RENAME_PROGRAM, arguments);
}

TEST(Mp3ModeCommandLine, PrintsNamesAndTagStatuses) {
  TempDir music;
  const std::string v2 = readFixture("v23-utf16-chinese.mp3");  // 周杰伦, 七里香, genre Pop
  const std::string v1 = readFixture("id3v1-gbk.mp3");          // 周杰伦, 七里香, genre byte 17
  // An ID3v1 tag is the last 128 bytes of a file, so this tail, put behind the other fixture,
  // gives one file with both tags.
  writeFile(music.file("both.mp3"), v2 + v1.substr(v1.size() - 128));
  // The bytes are those of a tagged MP3, so only the name can make the program turn it down.
  writeFile(music.file("clip.wav"), v2);
  writeFile(music.file("untagged.mp3"), std::string(500, '\x55'));

  struct Case {
    const char* name;
    std::vector<std::string> flags;
    const char* output;
  };
  // Artist and title are the same in both tags; the genre, Pop or 17, shows which one was read.
  const Case cases[] = {
      {"v2-first",
       {"--pattern", "#1 - #2 (#6)"},
       "both.mp3\t周杰伦 - 七里香 (Pop).mp3\t\nclip.wav\t\t非MP3文件\nuntagged.mp3\t\t无标签\n"},
      {"v1-first",
       {"--pattern", "#1 - #2 (#6)", "--prefer", "v1"},
       "both.mp3\t周杰伦 - 七里香 (17).mp3\t\nclip.wav\t\t非MP3文件\nuntagged.mp3\t\t无标签\n"},
      {"no-pattern", {}, "both.mp3\t\t\nclip.wav\t\t\nuntagged.mp3\t\t\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"--mode", "mp3"};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    arguments.push_back(music.path());
    const ProgramResult result = lumoRename(arguments);
    EXPECT_EQ(result.exitStatus, 0) << c.name;
    EXPECT_EQ(result.output, c.output) << c.name << result.errors;
  }
  EXPECT_TRUE(fileExists(music.file("both.mp3"))) << "without --rename nothing is renamed";
}

TEST(Mp3ModeCommandLine, RefusesAVersionItDoesNotKnowAndFlagsOfOtherModes) {
  TempDir music;
  writeFile(music.file("a.mp3"), "");
  const ProgramResult unknown = lumoRename({"--mode", "mp3", "--prefer", "v3", music.path()});
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_NE(unknown.errors.find("--prefer takes v1 or v2, not 'v3'"), std::string::npos) << unknown.errors;
  // The refusal comes before any file is listed.
  EXPECT_EQ(unknown.output, "");
  EXPECT_EQ(lumoRename({"--pattern", "#1", music.path()}).exitStatus, 2) << "--pattern belongs to --mode mp3";
  EXPECT_EQ(lumoRename({"--mode", "mp3", "--prefix", "x", music.path()}).exitStatus, 2);
}

}  // namespace
}  // namespace lumo::test
