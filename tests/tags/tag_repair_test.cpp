#include <gtest/gtest.h>

#include <unistd.h>

#include "support/temp_dir.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_repair.h"

namespace lumo {
namespace {

using test::bytes;

TEST(RepairTagsToUnicode, EachFileInTurnUntilToldToStop) {
  test::TempDir dir;
  const std::string gbk = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xC6\xDF")));
  const std::string audio = test::silentAudio();
  test::writeFile(dir.file("a.mp3"), gbk + audio);
  test::writeFile(dir.file("b.mp3"), audio);
  test::writeFile(dir.file("c.mp3"), gbk + audio);
  // Through a link the file it names is repaired, and the link stays a link.
  ASSERT_EQ(::symlink(dir.file("c.mp3").c_str(), dir.file("link.mp3").c_str()), 0);
  const std::vector<std::string> paths{dir.file("a.mp3"), dir.file("b.mp3"), dir.file("gone.mp3"),
                                       dir.file("link.mp3")};
  std::vector<std::pair<std::size_t, StepOutcome>> outcomes;
  const auto heard = [&](std::size_t index, const TagUpdateOutcome& outcome) {
    outcomes.emplace_back(index, outcome.id3v2);
  };
  repairTagsToUnicode(paths, {}, {}, heard);
  EXPECT_EQ(
      outcomes,
      (std::vector<std::pair<std::size_t, StepOutcome>>{
          {0, StepOutcome::done}, {1, StepOutcome::unchanged}, {2, StepOutcome::failed}, {3, StepOutcome::done}}));
  EXPECT_EQ(readMp3Tags(dir.file("c.mp3"), {}, {}).v2->title, "七");
  char target[256] = {};
  EXPECT_GT(::readlink(dir.file("link.mp3").c_str(), target, sizeof target - 1), 0);

  test::writeFile(dir.file("a.mp3"), gbk + audio);
  int asked = 0;
  outcomes.clear();
  repairTagsToUnicode(paths, {}, {}, heard, [&] { return ++asked <= 1; });
  EXPECT_EQ(outcomes.size(), 1u) << "stopped before the second file";
}

// The files' directory is listed for the copies killed writes left once, for the whole
// run; those of the files repaired go, those of other files stay.
TEST(RepairTagsToUnicode, RemovesTheDeadCopiesOfItsFiles) {
  test::TempDir dir;
  const std::string gbk = test::id3v2Tag(3, test::v23Frame("TIT2", bytes("\0\xC6\xDF")));
  test::writeFile(dir.file("a.mp3"), gbk + test::silentAudio());
  test::writeFile(dir.file("b.mp3"), test::silentAudio());
  for (const char* name : {".a.mp3.lumo-Dead01", ".b.mp3.lumo-Dead02", ".c.mp3.lumo-Dead03"})
    test::writeFile(dir.file(name), "a copy");
  repairTagsToUnicode({dir.file("a.mp3"), dir.file("b.mp3")}, {}, {}, {});
  EXPECT_FALSE(test::fileExists(dir.file(".a.mp3.lumo-Dead01")));
  EXPECT_FALSE(test::fileExists(dir.file(".b.mp3.lumo-Dead02"))) << "also of a file with nothing to repair";
  EXPECT_TRUE(test::fileExists(dir.file(".c.mp3.lumo-Dead03")));
  EXPECT_EQ(readMp3Tags(dir.file("a.mp3"), {}, {}).v2->title, "七");
}

}  // namespace
}  // namespace lumo
