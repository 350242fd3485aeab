// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <set>

#include "support/temp_dir.h"
#include "system/file_io.h"
#include "system/replace_file.h"

namespace lumo {
namespace {

using test::namesIn;

// Checks that a file's contents are replaced through a copy written beside it, so that a failure
// leaves the old file whole. The tests follow a copy's life: it is created under a hidden name and
// locked, written, then either committed over its target or removed with its object. The lock is
// what tells a copy still being written from one a killed writer left, and the later tests plant
// both kinds to see which are swept away. Modes and directory listings are compared after the
// steps, so a stray copy or a lost permission shows.
mode_t permissionsOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

mode_t currentUmask() {
  // The mask can be read only by setting it, so it is put back at once. It belongs to the process:
  // a file made by another thread in between would get no masking.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(ReplaceFileContents, NewAndOldFilesAndLinks) {
  const test::TempDir dir;
  ASSERT_TRUE(replaceFileContents(dir.file("new.ini"), "new"));
  EXPECT_EQ(test::readFile(dir.file("new.ini")), "new");
  // With a umask of 022, for example, a new file gets 0644, not the 0600 a copy has while it is
  // written.
  EXPECT_EQ(permissionsOf(dir.file("new.ini")), 0666 & ~currentUmask());

  test::writeFile(dir.file("old.ini"), "a much longer old content");
  ASSERT_EQ(::chmod(dir.file("old.ini").c_str(), 0640), 0);
  ASSERT_TRUE(replaceFileContents(dir.file("old.ini"), "old"));
  EXPECT_EQ(test::readFile(dir.file("old.ini")), "old");
  EXPECT_EQ(permissionsOf(dir.file("old.ini")), 0640u);

  // The link's target is relative and so is looked up in the link's own directory, not in the
  // working directory.
  std::filesystem::create_symlink("old.ini", dir.file("link.ini"));
  ASSERT_TRUE(replaceFileContents(dir.file("link.ini"), "through the link"));
  // A rename onto the link's own name would have left a regular file here and the old text in
  // old.ini.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
  EXPECT_EQ(test::readFile(dir.file("old.ini")), "through the link");

  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"new.ini", "old.ini", "link.ini"})) << "no copy stays";
}

TEST(ReplaceFileContents, AFailureLeavesTheFileAndNoCopy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  const test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("locked").c_str(), 0755), 0);
  test::writeFile(dir.file("locked/config.ini"), "old");
  // Without write permission on the directory no name can be created, renamed or removed in it,
  // whatever the file's own mode allows.
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0555), 0);
  EXPECT_FALSE(replaceFileContents(dir.file("locked/config.ini"), "new"));
  EXPECT_EQ(test::readFile(dir.file("locked/config.ini")), "old");
  EXPECT_EQ(namesIn(dir.file("locked")), std::set<std::string>{"config.ini"});
  EXPECT_FALSE(replaceFileContents(dir.file("missing/config.ini"), "new"));
}

// The form and the lock that let a later run tell a dead copy from one being written.
TEST(BesideCopy, IsNamedAfterItsFileAndLockedUntilItGoes) {
  const test::TempDir dir;
  test::writeFile(dir.file("song.mp3"), "old");
  struct stat old {};
  ASSERT_EQ(::stat(dir.file("song.mp3").c_str(), &old), 0);
  // Lives outside the block, so that the path can still be checked after the copy's object is
  // gone.
  std::string copyPath;
  {
    std::optional<BesideCopy> copy = BesideCopy::create(dir.file("song.mp3"), &old);
    ASSERT_TRUE(copy);
    copyPath = copy->path();
    const std::string name = std::filesystem::path(copyPath).filename();
    EXPECT_TRUE(copyPath.starts_with(dir.path()));
    EXPECT_TRUE(name.starts_with(".song.mp3.lumo-")) << name;
    // The fixed part has 15 bytes and the random ending 6, so the whole name has 21. The sweep for
    // dead copies relies on this exact length.
    EXPECT_EQ(name.size(), std::string(".song.mp3.lumo-").size() + 6) << name;
    EXPECT_EQ(permissionsOf(copyPath), 0600u) << "private while it is written";

    // A flock belongs to the open file description, so a second open in the same process competes
    // for it just as another process would. A dup of the copy's descriptor would share the lock
    // and prove nothing.
    const int other = ::open(copyPath.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a living copy is locked";
    ::close(other);
  }
  EXPECT_FALSE(test::fileExists(copyPath)) << "a copy never committed is removed";
  EXPECT_EQ(test::readFile(dir.file("song.mp3")), "old");

  // A long name is cut so that the copy's name still fits.
  const std::string longName(250, 'n');
  test::writeFile(dir.file(longName), "x");
  // Uncut, the name would take 1 + 250 + 6 + 6 = 263 bytes, over the usual limit of 255; with the
  // first 100 bytes it takes 113.
  std::optional<BesideCopy> copy = BesideCopy::create(dir.file(longName), nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(std::filesystem::path(copy->path()).filename(),
            "." + std::string(100, 'n') + ".lumo-" + copy->path().substr(copy->path().size() - 6));
}

TEST(BesideCopy, CommitPutsTheCopyInPlaceAndHandsOverItsLockedDescriptor) {
  const test::TempDir dir;
  test::writeFile(dir.file("song.mp3"), "old");
  // Differs from the 0600 of a copy being written, so the check after the commit shows that the
  // old file's mode was carried over.
  ASSERT_EQ(::chmod(dir.file("song.mp3").c_str(), 0604), 0);
  struct stat old {};
  ASSERT_EQ(::stat(dir.file("song.mp3").c_str(), &old), 0);
  std::optional<BesideCopy> copy = BesideCopy::create(dir.file("song.mp3"), &old);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->release(), -1) << "nothing to hand over before the commit";
  ASSERT_TRUE(writeAll(copy->descriptor(), "new"));
  ASSERT_TRUE(copy->commit());
  // From here the caller owns the descriptor and must close it, which also ends the lock.
  const int kept = copy->release();
  ASSERT_GE(kept, 0);
  // Destroying the object after the release must neither close the descriptor nor remove the file
  // now in place.
  copy.reset();

  EXPECT_EQ(test::readFile(dir.file("song.mp3")), "new");
  EXPECT_EQ(permissionsOf(dir.file("song.mp3")), 0604u);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"song.mp3"});
  // Opened by name, so the refused lock also shows that the file now called song.mp3 is the very
  // one behind `kept`.
  const int other = ::open(dir.file("song.mp3").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the lock goes with the descriptor";
  ::close(kept);
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
}

// What a killed writer leaves, and what must stay: a copy being written (locked), copies of
// other files, files that only look alike.
TEST(BesideCopy, ANewCopyFirstRemovesTheDeadCopiesOfItsTarget) {
  const test::TempDir dir;
  test::writeFile(dir.file("song.mp3"), "old");
  // Just the first name should go. The second is locked below, the third belongs to another
  // target, the fourth ends in 8 characters instead of 6, and the last lacks the leading dot.
  const char* const names[] = {".song.mp3.lumo-Dead01", ".song.mp3.lumo-Live01", ".other.mp3.lumo-Dead02",
                               ".song.mp3.lumo-TooLong7", "song.mp3.lumo-Dead03"};
  for (const char* name : names) test::writeFile(dir.file(name), "a copy");
  const int live = ::open(dir.file(".song.mp3.lumo-Live01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX | LOCK_NB), 0);

  std::optional<BesideCopy> copy = BesideCopy::create(dir.file("song.mp3"), nullptr);
  ASSERT_TRUE(copy);
  // Taken before the reset, which removes the uncommitted copy and so keeps it out of the listing
  // below. The live lock is also held until after the create, since closing its descriptor would
  // make that copy look dead.
  const std::string made = std::filesystem::path(copy->path()).filename();
  copy.reset();
  ::close(live);
  // Starting one past the beginning leaves out Dead01, the copy that must be gone.
  std::set<std::string> expected(std::begin(names) + 1, std::end(names));
  expected.insert("song.mp3");
  EXPECT_EQ(namesIn(dir.path()), expected) << "the copy just made was " << made;
}

// The form for many targets, as a run over many files of a directory uses it before the
// first file: each target's dead copies go, in every directory named, and nothing else.
TEST(BesideCopy, DeadCopiesOfManyTargetsGoWithOneCall) {
  const test::TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  const std::string longName(150, 'n');
  const char* const dead[] = {".a.mp3.lumo-Dead01", ".b.mp3.lumo-Dead02", "sub/.c.mp3.lumo-Dead03"};
  // In turn: a target not named in the call, an ending of 5 characters instead of 6, and a copy in
  // sub/ while a.mp3 was named in the directory above.
  const char* const kept[] = {".other.mp3.lumo-Dead04", ".a.mp3.lumo-Dead5", "sub/.a.mp3.lumo-Dead06"};
  for (const char* name : dead) test::writeFile(dir.file(name), "a copy");
  for (const char* name : kept) test::writeFile(dir.file(name), "a copy");
  const std::string longCopy = "." + std::string(100, 'n') + ".lumo-Dead07";
  test::writeFile(dir.file(longCopy), "a copy");

  // None of these targets exists here: the sweep goes by their names alone.
  removeDeadCopies({dir.file("a.mp3"), dir.file("b.mp3"), dir.file("sub/c.mp3"), dir.file(longName)});
  for (const char* name : dead) EXPECT_FALSE(test::fileExists(dir.file(name))) << name;
  EXPECT_FALSE(test::fileExists(dir.file(longCopy))) << "a long name's copy, by the name's first 100 bytes";
  for (const char* name : kept) EXPECT_TRUE(test::fileExists(dir.file(name))) << name;
}

}  // namespace
}  // namespace lumo
