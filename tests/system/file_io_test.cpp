// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"
#include "system/file_io.h"

namespace lumo {
namespace {

// Exercises reading a whole file under a size limit, by path and by descriptor, and reading and
// writing at given offsets. The path tests tell apart a file that was read, one that is missing,
// one that is not regular, one that is too large and one that failed with an error code. The
// descriptor tests check that the caller's descriptor stays open and that its position does not
// decide where a whole read begins.
TEST(ReadWholeFile, OnlyRegularFilesWithinTheMaximumAreRead) {
  const test::TempDir dir;
  test::writeFile(dir.file("small"), "a\r\nb");
  test::writeFile(dir.file("empty"), "");
  test::writeFile(dir.file("large"), std::string(1001, 'x'));
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);           // nobody writes it: a read would wait forever
  std::filesystem::create_symlink("/dev/zero", dir.file("zeros"));  // a read would never end
  std::filesystem::create_symlink(dir.file("small"), dir.file("link"));

  struct Case {
    const char* label;
    std::string path;
    ReadOutcome outcome;
    std::string bytes;
  };
  const Case cases[] = {
      {"regular", dir.file("small"), ReadOutcome::read, "a\r\nb"},
      {"empty", dir.file("empty"), ReadOutcome::read, ""},
      {"link-to-regular", dir.file("link"), ReadOutcome::read, "a\r\nb"},
      {"exactly-the-maximum", dir.file("large"), ReadOutcome::read, std::string(1001, 'x')},
      {"missing", dir.file("none"), ReadOutcome::missing, ""},
      {"missing-folder", dir.file("none/file"), ReadOutcome::missing, ""},
      {"file-as-folder", dir.file("small/file"), ReadOutcome::missing, ""},
      {"directory", dir.file("folder"), ReadOutcome::notRegular, ""},
      {"fifo", dir.file("fifo"), ReadOutcome::notRegular, ""},
      {"device", dir.file("zeros"), ReadOutcome::notRegular, ""},
  };
  for (const Case& c : cases) {
    // The limit equals the size of "large", so this pins it as inclusive; the check after the loop
    // lowers it by one byte.
    const WholeFile file = readWholeFile(c.path, 1001);
    EXPECT_EQ(file.outcome, c.outcome) << c.label;
    EXPECT_EQ(file.bytes, c.bytes) << c.label;
    // A missing path or a wrong kind of file is an outcome of its own, not a failure, so no error
    // code comes with it.
    EXPECT_EQ(file.error, 0) << c.label;
  }
  const WholeFile large = readWholeFile(dir.file("large"), 1000);
  EXPECT_EQ(large.outcome, ReadOutcome::tooLarge);
  EXPECT_TRUE(large.bytes.empty());
}

TEST(ReadWholeFile, AFileThatCannotBeReadIsAFailureWithItsCause) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const test::TempDir dir;
  test::writeFile(dir.file("secret"), "x");
  ASSERT_EQ(::chmod(dir.file("secret").c_str(), 0), 0);
  const WholeFile file = readWholeFile(dir.file("secret"), 100);
  EXPECT_EQ(file.outcome, ReadOutcome::failed);
  EXPECT_EQ(file.error, EACCES);
}

TEST(ReadWholeFile, AnOpenDescriptorIsReadFromItsStartAndStaysOpen) {
  const test::TempDir dir;
  test::writeFile(dir.file("file"), "0123456789");
  const int fd = ::open(dir.file("file").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // Were the read to begin at the descriptor's position, it would give only "456789".
  ASSERT_EQ(::lseek(fd, 4, SEEK_SET), 4);
  EXPECT_EQ(readWholeFile(fd, 100).bytes, "0123456789");
  EXPECT_EQ(readWholeFile(fd, 9).outcome, ReadOutcome::tooLarge);
  // close succeeds only on a descriptor that is still open, so this shows that neither read closed
  // it.
  EXPECT_EQ(::close(fd), 0);
}

TEST(PositionedIo, ReadsStopAtTheEndAndWritesLandAtTheirOffset) {
  const test::TempDir dir;
  test::writeFile(dir.file("file"), "0123456789");
  const int fd = ::open(dir.file("file").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string bytes;
  // Ten bytes are asked for and three are left; a short read at the end of the file still
  // succeeds.
  ASSERT_TRUE(readAt(fd, 7, 10, bytes));
  EXPECT_EQ(bytes, "789");
  ASSERT_TRUE(readAt(fd, 20, 4, bytes));
  // The string held "789" from the read before, so a read past the end must empty it.
  EXPECT_EQ(bytes, "");
  // Four bytes at offset 8 overwrite "89" and lengthen the file from 10 to 12.
  ASSERT_TRUE(writeAllAt(fd, 8, "abcd"));
  ASSERT_TRUE(writeAll(fd, "XY"));  // at the descriptor's own position, still 0
  ::close(fd);
  EXPECT_EQ(test::readFile(dir.file("file")), "XY234567abcd");
  // On a closed descriptor the read fails, unlike the one past the end, which succeeded with no
  // bytes.
  EXPECT_FALSE(readAt(fd, 0, 1, bytes));
  EXPECT_FALSE(writeAll(fd, "x"));
}

}  // namespace
}  // namespace lumo
