// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>

#include "files/rename_file.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::fileExists;
using test::namesIn;
using test::readFile;
using test::TempDir;
using test::writeFile;

// renameInDirectory on a directory given by its path.
RenameFailure renameFile(const std::string& directory, const std::string& oldName, const std::string& newName) {
  const int fd = open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const RenameFailure failure = renameInDirectory(fd, oldName, newName, TemporaryName{".lumo-test-", 0});
  close(fd);
  return failure;
}

MoveResult move(NoReplaceMethod method, const std::string& from, const std::string& to) {
  return moveWithoutReplacing(method, AT_FDCWD, from.c_str(), to.c_str()).result;
}

const NoReplaceMethod allMethods[] = {NoReplaceMethod::RenameFlag, NoReplaceMethod::HardLink,
                                      NoReplaceMethod::Placeholder};

const char* methodName(NoReplaceMethod method) {
  switch (method) {
    case NoReplaceMethod::RenameFlag: return "rename-flag";
    case NoReplaceMethod::HardLink: return "hard-link";
    case NoReplaceMethod::Placeholder: return "placeholder";
  }
  return "?";
}

// Every method, on its own: moves to a free name, refuses an existing one and leaves
// both files, and leaves no trace when the source is missing.
TEST(MoveWithoutReplacing, EachMethodMovesOnlyToAFreeName) {
  for (const NoReplaceMethod method : allMethods) {
    SCOPED_TRACE(methodName(method));
    TempDir dir;
    writeFile(dir.file("a"), "A");
    EXPECT_EQ(move(method, dir.file("a"), dir.file("b")), MoveResult::Moved);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"b"});
    EXPECT_EQ(readFile(dir.file("b")), "A");

    writeFile(dir.file("c"), "C");
    EXPECT_EQ(move(method, dir.file("b"), dir.file("c")), MoveResult::TargetExists);
    EXPECT_EQ(readFile(dir.file("b")), "A");
    EXPECT_EQ(readFile(dir.file("c")), "C");

    const MoveOutcome missing =
        moveWithoutReplacing(method, AT_FDCWD, dir.file("missing").c_str(), dir.file("d").c_str());
    EXPECT_EQ(missing.result, MoveResult::Failed);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"b", "c"}));
  }
}

TEST(RenameFile, NamesThatAreNotPlainFileNamesMoveNothing) {
  struct Case {
    const char* label;
    std::string newName;
  };
  const Case cases[] = {
      {"slash/into-existing-folder", "sub/x.txt"},
      {"slash/absolute", "/tmp/x.txt"},
      {"dot-dot", ".."},
      {"dot", "."},
      {"empty", ""},
      {"nul-byte", std::string("x\0y", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeFile(dir.file("f.txt"), "F");
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    EXPECT_EQ(renameFile(dir.path(), "f.txt", c.newName).cause,
              c.newName.empty() ? FailureCause::NoNewName : FailureCause::InvalidName);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"f.txt", "sub"}));
    EXPECT_TRUE(namesIn(dir.file("sub")).empty());
    EXPECT_EQ(readFile(dir.file("f.txt")), "F");
  }
}

TEST(RenameFile, OutcomesOnDisk) {
  TempDir dir;
  writeFile(dir.file("a.txt"), "A");
  writeFile(dir.file("b.txt"), "B");
  EXPECT_EQ(renameFile(dir.path(), "a.txt", "b.txt"), RenameFailure::system(EEXIST))
      << "an existing target is never replaced";
  EXPECT_EQ(readFile(dir.file("a.txt")), "A");
  EXPECT_EQ(readFile(dir.file("b.txt")), "B");

  EXPECT_FALSE(renameFile(dir.path(), "a.txt", "a.txt").failed()) << "the unchanged name, file present";
  EXPECT_EQ(renameFile(dir.path(), "gone.txt", "gone.txt"), RenameFailure::system(ENOENT))
      << "the unchanged name, file missing";
  EXPECT_EQ(renameFile(dir.path(), "gone.txt", "new.txt"), RenameFailure::system(ENOENT));
  EXPECT_EQ(renameFile(dir.path(), "..", "up").cause, FailureCause::InvalidName)
      << "an old name that is not a file name";

  EXPECT_FALSE(renameFile(dir.path(), "a.txt", "c.txt").failed());
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"b.txt", "c.txt"}));
  EXPECT_EQ(readFile(dir.file("c.txt")), "A");
}

TEST(RenameFile, NamesThatAreNotUtf8MoveByteForByte) {
  TempDir dir;
  const std::string gbkName = "\xB8\xE8\xC7\xFA.mp3";  // "歌曲.mp3" in GBK
  const std::string brokenName = "a\xFF\xFE.txt";
  writeFile(dir.file(gbkName), "song");
  ASSERT_FALSE(renameFile(dir.path(), gbkName, brokenName).failed());
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{brokenName});
  ASSERT_FALSE(renameFile(dir.path(), brokenName, gbkName).failed());
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{gbkName});
  EXPECT_EQ(readFile(dir.file(gbkName)), "song");
}

// Two names of one file, as a file system that ignores case presents "A.txt" and
// "a.txt". On this (case-sensitive) file system they are two entries, so the rename
// must fail and leave both, instead of reporting a rename that did nothing.
TEST(RenameFile, TwoNamesOfOneFileAreNotTakenForACaseOnlyRename) {
  TempDir dir;
  writeFile(dir.file("A.txt"), "A");
  ASSERT_EQ(link(dir.file("A.txt").c_str(), dir.file("a.txt").c_str()), 0);
  EXPECT_EQ(renameFile(dir.path(), "A.txt", "a.txt"), RenameFailure::system(EEXIST));
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"A.txt", "a.txt"}));
}

// Another process creates the target between the moment the name was planned and the
// rename. Each round starts both sides together, the rename a little later every round,
// so that over the rounds each side sometimes comes first and sometimes they collide.
// Whoever comes first owns the name; the other's file is never replaced.
TEST(RenameFile, ARaceForTheTargetNeverReplacesTheOtherFile) {
  constexpr int rounds = 300;
  for (const NoReplaceMethod method : allMethods) {
    SCOPED_TRACE(methodName(method));
    TempDir dir;
    for (int r = 0; r < rounds; ++r) writeFile(dir.file("src" + std::to_string(r)), "mine" + std::to_string(r));
    int go[2];
    int report[2];  // the child's outcome of each round: '1' when it created the target
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int r = 0; r < rounds; ++r) {
        char start;
        if (read(go[0], &start, 1) != 1) _exit(3);
        const std::string target = dir.file("dst" + std::to_string(r));
        const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
          const std::string marker = "theirs" + std::to_string(r);
          if (write(fd, marker.data(), marker.size()) != static_cast<ssize_t>(marker.size())) _exit(4);
          close(fd);
        }
        if (write(report[1], fd >= 0 ? "1" : "0", 1) != 1) _exit(5);
      }
      _exit(0);
    }
    std::vector<bool> moved(rounds);
    std::string created(rounds, '?');
    for (int r = 0; r < rounds; ++r) {
      ASSERT_EQ(write(go[1], "x", 1), 1);
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(r % 100);
      while (std::chrono::steady_clock::now() < until) {
      }
      moved[r] =
          move(method, dir.file("src" + std::to_string(r)), dir.file("dst" + std::to_string(r))) == MoveResult::Moved;
      ASSERT_EQ(read(report[0], &created[r], 1), 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const int fd : {go[0], go[1], report[0], report[1]}) close(fd);

    for (int r = 0; r < rounds; ++r) {
      const std::string source = dir.file("src" + std::to_string(r));
      const std::string target = dir.file("dst" + std::to_string(r));
      const bool theirs = created[r] == '1';
      ASSERT_NE(theirs, moved[r]) << "round " << r << ": exactly one side may own the name";
      if (theirs) {
        EXPECT_EQ(readFile(target), "theirs" + std::to_string(r)) << r;
        EXPECT_EQ(readFile(source), "mine" + std::to_string(r)) << r;
      } else {
        EXPECT_EQ(readFile(target), "mine" + std::to_string(r)) << r;
        EXPECT_FALSE(fileExists(source)) << r;
      }
    }
  }
}

}  // namespace
}  // namespace lumo
