// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "support/temp_dir.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_file.h"
#include "tags/tag_update.h"

namespace lumo {
namespace {

using test::bytes;
using test::id3v2Tag;
using test::v23Frame;

// Drives the reading, writing and removing of MP3 tags on real files in a temporary directory and
// compares the bytes on disk afterwards. A typical test builds a file from its parts, opens a
// handle on it, changes a tag through the handle and then reads the file again by its path, which
// shows what another program would find there. Cases that need a file size limit or an ordinary
// user run in a child process and report by exit status. The members are built in the order they
// stand, so the directory has to come before the path taken from it.
class TagFile : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::string path = dir.file("song.mp3");
  std::string audio = test::silentAudio();

  Mp3File open() { return openMp3File(path, Mp3Access::readWrite); }
};

// The length of a new tag of no fields (the header and the frames 1024 bytes, with the
// usual padding) where it grows its file: its padding is then 2048 bytes.
constexpr std::size_t grownEmptyTag = 1024 - id3v2Padding + 2048;

TEST_F(TagFile, WriteIntoFileWithoutTag) {
  test::writeFile(path, audio);
  Mp3File file = open();
  TagRecord record;
  record.title = "abc";
  record.artist = "周杰伦";
  ASSERT_TRUE(writeId3v2(file, record));
  const std::string contents = test::readFile(path);
  // The title adds 3 bytes, one for each letter. The artist adds 8: the mark of 2 bytes and three
  // characters of 2 bytes each. The audio is therefore expected 11 bytes later than after a tag of
  // no fields.
  ASSERT_EQ(contents.size(), audio.size() + grownEmptyTag + 3 + 8);  // 周杰伦 in UTF-16 with its mark
  EXPECT_EQ(contents.substr(grownEmptyTag + 11), audio);
  TagRecord read;
  ASSERT_TRUE(readId3v2(file, read));  // the handle now refers to the new file
  EXPECT_EQ(read, record);
}

// The new tag takes the old one's room, in place, and nothing of the old frames stays.
TEST_F(TagFile, OldTagIsTakenOutWhole) {
  // 20 000 bytes: a 10-byte header and a frame of 19 990 - 10 bytes.
  const std::string old = id3v2Tag(3, v23Frame("TIT2", bytes("\0") + std::string(19979, 'o')));
  ASSERT_EQ(old.size(), 20000u);
  // The size field leaves out the 10-byte header and holds 7 bits in each byte: 19 990 = 1 * 16384
  // + 28 * 128 + 22, so 00 01 1C 16. Checking the fixture first keeps a mistake in it from looking
  // like one of the writer.
  ASSERT_EQ(old.substr(6, 4), bytes("\x00\x01\x1C\x16"));
  test::writeFile(path, old + audio);
  Mp3File file = open();
  ASSERT_TRUE(writeId3v2(file, TagRecord{}));
  const std::string contents = test::readFile(path);
  EXPECT_EQ(contents.size(), old.size() + audio.size());
  EXPECT_EQ(contents.substr(old.size()), audio);
  EXPECT_EQ(contents.substr(0, old.size()).find("oooo"), std::string::npos);
}

TEST_F(TagFile, WritingTwiceGivesTheSameFile) {
  const std::string old = id3v2Tag(4, test::v24Frame("TIT2", bytes("\x03old")) +
                                          test::v24Frame("APIC", bytes("\x03image/png\0\x03\xE4\xB8\x83\0\x89PNG")));
  const std::string v1 = bytes("TAG") + std::string(125, '\0');
  test::writeFile(path, old + audio + v1);
  Mp3File file = open();
  TagRecord record;
  record.title = "new";
  ASSERT_TRUE(writeId3v2(file, record));
  const std::string once = test::readFile(path);
  // This write meets the tag that the first one made, no longer the v2.4 tag. If the length or
  // padding drifted with the tag being replaced, the two files would differ.
  ASSERT_TRUE(writeId3v2(file, record));
  EXPECT_EQ(test::readFile(path), once);
  EXPECT_TRUE(once.ends_with(audio + v1));
}

TEST_F(TagFile, Remove) {
  test::writeFile(path, audio);
  {
    // The inner block closes this handle before the path is opened again below; while it is held,
    // a second open for writing fails.
    Mp3File file = open();
    EXPECT_TRUE(removeId3v2(file));
  }
  EXPECT_EQ(test::readFile(path), audio);

  // A v2.4 tag with a footer: the footer goes with it.
  const std::string footer = bytes("3DI\x04\x00\x10\x00\x00\x00\x0C");
  // Flag 0x10 announces the footer, which the size field does not count: it says 12, a frame
  // header of 10 bytes and 2 of data. The whole tag takes 10 + 12 + 10 = 32 bytes, and taking out
  // only 22 would leave the footer in front of the audio.
  test::writeFile(path, id3v2Tag(4, test::v24Frame("TIT2", bytes("\0t")), 0x10) + footer + audio);
  Mp3File file = open();
  ASSERT_TRUE(readMp3Tags(file, {}).v2);
  ASSERT_TRUE(removeId3v2(file));
  EXPECT_EQ(test::readFile(path), audio);
  EXPECT_FALSE(readMp3Tags(file, {}).v2);
}

TEST_F(TagFile, TagLongerThanTheFileChangesNothing) {
  // The size bytes 00 01 00 00 stand for 1 * 16384 bytes, while only 12 bytes of frame and 432 of
  // audio follow the header. The tag's end lies past the end of the file, so it does not tell
  // where the audio begins.
  const std::string damaged = bytes("ID3\x03\x00\x00\x00\x01\x00\x00") + v23Frame("TIT2", bytes("\0t")) + audio;
  test::writeFile(path, damaged);
  Mp3File file = open();
  TagRecord read;
  ASSERT_TRUE(readId3v2(file, read));  // reading takes the bytes that are there
  EXPECT_EQ(read.title, "t");
  EXPECT_FALSE(writeId3v2(file, TagRecord{}));
  EXPECT_FALSE(removeId3v2(file));
  EXPECT_EQ(test::readFile(path), damaged);
}

TEST_F(TagFile, TagWindowSequenceOnOneHandle) {
  test::writeFile(path, id3v2Tag(3, v23Frame("TIT2", bytes("\0old"))) + audio);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  Mp3File file = open();
  ASSERT_TRUE(file.isOpen());
  // Both handles belong to this one process, so the lock has to hold between handles and not just
  // between processes.
  EXPECT_FALSE(openMp3File(path, Mp3Access::readWrite).isOpen()) << "a second writer is shut out";
  EXPECT_TRUE(openMp3File(path, Mp3Access::read).isOpen()) << "readers are not";

  TagRecord record;
  record.title = "v1 title";
  ASSERT_TRUE(writeId3v1(file, record, 17));
  record.title = "v2 title";
  ASSERT_TRUE(writeId3v2(file, record));
  EXPECT_FALSE(openMp3File(path, Mp3Access::readWrite).isOpen()) << "the new file is locked too";

  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  TagRecord v1, v2;
  ASSERT_TRUE(readId3v1(file, v1));
  ASSERT_TRUE(readId3v2(file, v2));
  EXPECT_EQ(v1.title, "v1 title");
  EXPECT_EQ(v2.title, "v2 title");
  ASSERT_TRUE(removeId3v1(file));
  ASSERT_TRUE(removeId3v2(file));
  EXPECT_EQ(test::readFile(path), audio);
  file = Mp3File();
  EXPECT_TRUE(openMp3File(path, Mp3Access::readWrite).isOpen()) << "closing releases the lock";
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "song.mp3") << "no new file is left behind";
}

TEST_F(TagFile, WriteThroughASymbolicLinkKeepsTheLink) {
  test::writeFile(path, audio);
  const std::string link = dir.file("link.mp3");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  Mp3File file = openMp3File(link, Mp3Access::readWrite);
  ASSERT_TRUE(writeId3v2(file, TagRecord{}));
  struct stat info {};
  // lstat looks at the link itself, where stat would follow it to the song. A new file renamed
  // onto the link's own name would show up here as a regular file.
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(test::readFile(path).size(), grownEmptyTag + audio.size());
}

TEST_F(TagFile, NameOfTheLongestLength) {
  // 251 + 4 = 255 bytes, the most a name may have on the usual Linux file systems. A name for the
  // new file made by adding to the whole of this one would be refused.
  const std::string longest = dir.file(std::string(251, 'n') + ".mp3");
  test::writeFile(longest, audio);
  Mp3File file = openMp3File(longest, Mp3Access::readWrite);
  ASSERT_TRUE(writeId3v2(file, TagRecord{}));
  EXPECT_EQ(test::readFile(longest).size(), grownEmptyTag + audio.size());
}

TEST_F(TagFile, ReadOnlyHandleCannotWrite) {
  test::writeFile(path, audio);
  Mp3File file = openMp3File(path, Mp3Access::read);
  EXPECT_FALSE(writeId3v2(file, TagRecord{}));
  EXPECT_FALSE(removeId3v2(file));
  EXPECT_EQ(test::readFile(path), audio);
}

// Runs `body` in a child process and returns its exit status.
template <typename Body>
int inChild(Body body) {
  const pid_t child = ::fork();
  // _exit ends the child without running the destructors and exit handlers it inherited, which
  // would otherwise remove the temporary directory under the parent or print buffered output
  // twice.
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  // 100 stands for a child that did not exit by itself, such as one killed by a signal, and lies
  // apart from the statuses 0 to 4 that the bodies return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(TagFile, DirectoryWithoutRoomForTheNewFileChangesNothing) {
  const std::string original = id3v2Tag(3, v23Frame("TIT2", bytes("\0old"))) + audio;
  test::writeFile(path, original);
  // The file may be written, its directory not. Root may write anywhere, so the check
  // runs as an ordinary user then.
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int result = inChild([&] {
    // The group goes first, since a process that has given up root may no longer change it. The
    // child alone gives up its rights. Statuses 1 and 2 mean that a change went through, 3 and 4
    // that the setup failed.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    Mp3File file = openMp3File(path, Mp3Access::readWrite);
    if (!file.isOpen()) return 4;
    TagRecord record;
    record.title = "new";
    if (writeId3v2(file, record)) return 1;
    if (removeId3v2(file)) return 2;
    return 0;
  });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::readFile(path), original);
}

TEST_F(TagFile, WriteFailingPartWayChangesNothing) {
  // A file larger than the new file may grow: writing it stops part way (EFBIG).
  const std::string original = id3v2Tag(3, v23Frame("TIT2", bytes("\0old"))) + std::string(3 << 20, 'a');
  test::writeFile(path, original);
  const int result = inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is 1 MiB against a file of a little over 3 MiB. With SIGXFSZ ignored, the write
    // returns an error instead of ending the process. The limit stays in the child, so later tests
    // can write large files.
    const rlimit limit{1 << 20, 1 << 20};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    Mp3File file = openMp3File(path, Mp3Access::readWrite);
    if (!file.isOpen()) return 4;
    if (writeId3v2(file, TagRecord{})) return 1;
    if (removeId3v2(file)) return 2;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::readFile(path), original);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "song.mp3") << "the part-written file is gone";
}

TEST_F(TagFile, FailedId3v1AppendLeavesTheLength) {
  test::writeFile(path, audio);
  const int result = inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // An ID3v1 tag needs 128 bytes and the limit leaves room for 64, so the append can get half
    // way before it fails. The file must then be back at its 432 bytes.
    const rlimit limit{audio.size() + 64, audio.size() + 64};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    Mp3File file = open();
    if (!file.isOpen()) return 4;
    return writeId3v1(file, TagRecord{}, 0) ? 1 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::readFile(path), audio);
}

TEST_F(TagFile, OnlyRegularFilesOpen) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(openMp3File(path, Mp3Access::read).isOpen()) << "and it did not wait for a writer";
  EXPECT_FALSE(readMp3Tags(path, {}, {}).opened);
  // The system lets a directory be opened for reading, so a successful open is not enough: the
  // kind of file has to be checked as well.
  EXPECT_FALSE(openMp3File(dir.path(), Mp3Access::read).isOpen());
  EXPECT_FALSE(openMp3File(dir.file("missing.mp3"), Mp3Access::readWrite).isOpen());
}

}  // namespace
}  // namespace lumo
