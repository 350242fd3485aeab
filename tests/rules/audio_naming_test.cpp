// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "files/file_list.h"
#include "rules/mp3_mode.h"
#include "rules/mp3_tag_cache.h"
#include "support/audio_fixtures.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::TempDir;

// A mixed album, a file of every format tagged by mutagen, beside a file of no format and
// a FLAC file without tags: each audio file is named from its own tag, keeps its extension
// and shows the kind of tag it was named from; the kept tags name them the same.
TEST(AudioNaming, NamesFilesOfEveryFormatFromTheirTags) {
  TempDir dir;
  FileList list;
  std::vector<std::string> names;
  std::vector<std::string> expectedNames;
  std::vector<std::string> expectedStatuses;
  for (const test::AudioFixtureFormat& format : test::audioFixtureFormats()) {
    const std::string path = test::makeAudioFixture(dir.path(), format, format.name,
                                                    {"artist=周杰伦", "title=七里香", "track=3/10", "album=叶惠美"});
    ASSERT_FALSE(path.empty()) << format.name;
    names.push_back(path.substr(dir.path().size()));
    expectedNames.push_back(std::string("3 - 周杰伦 - 七里香.") + format.extension);
    const std::string_view extension = format.extension;
    expectedStatuses.emplace_back(extension == "flac" || extension == "ogg" || extension == "opus" ||
                                          extension == "spx" || extension == "oga"
                                      ? "Vorbis注释"
                                  : extension == "m4a"                                            ? "MP4标签"
                                  : extension == "wma"                                            ? "WMA标签"
                                  : extension == "ape" || extension == "wv" || extension == "mpc" ? "APE标签"
                                                                                                  : "ID3v2标签");
  }
  const auto& formats = test::audioFixtureFormats();
  test::makeAudioFixture(dir.path(), formats.front(), "UNTAGGED", {});
  names.push_back("UNTAGGED.flac");
  expectedNames.emplace_back("");
  expectedStatuses.emplace_back("无标签");
  test::writeFile(dir.file("notes.txt"), "周杰伦 - 七里香");
  names.push_back("notes.txt");
  expectedNames.emplace_back("");
  expectedStatuses.emplace_back("非MP3文件");
  appendEntries(list, names, dir.path());

  const Mp3NamingOptions options{.pattern = "#4 - #1 - #2"};
  applyMp3Mode(list, options, list.count(), NamingOptions{});
  for (std::size_t i = 0; i < list.count(); ++i) {
    EXPECT_EQ(list.entries[i].newName, expectedNames[i]) << names[i];
    EXPECT_EQ(list.entries[i].tagStatus, expectedStatuses[i]) << names[i];
  }

  FileList again;
  appendEntries(again, names, dir.path());
  Mp3TagCache cache;
  refreshTagCache(cache, again, TagNamingOptions{});
  EXPECT_EQ(cache.size(), list.count() - 1) << "every audio file is kept";
  applyMp3Mode(again, options, again.count(), NamingOptions{}, &cache);
  for (std::size_t i = 0; i < again.count(); ++i) EXPECT_EQ(again.entries[i].newName, expectedNames[i]) << names[i];
}

}  // namespace
}  // namespace lumo
