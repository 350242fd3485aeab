#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "support/attributes.h"
#include "support/temp_dir.h"
#include "system/edit_in_place.h"

namespace lumo {
namespace {

std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

std::string edited(const std::string& old, const FileEdit& edit) {
  return edit.newStart + old.substr(std::size_t(edit.startLength), std::size_t(edit.endOffset - edit.startLength)) +
         edit.newEnd;
}

bool isEmptyDirectory(const std::string& path) { return std::filesystem::is_empty(path); }

class EditInPlace : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::TempDir saved;
  std::string path = dir.file("song.mp3");
  std::string old = "HEAD" + pattern(100000) + "TAIL";
  std::int64_t length = std::int64_t(old.size());

  void SetUp() override { test::writeFile(path, old); }

  // Runs the edit in a child process that may write no more than `limit` bytes into any
  // file; past it, the write fails (`killed` false) or the kernel kills the child.
  int editLimited(const FileEdit& edit, rlim_t limit, bool killed) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
      const rlimit fileSize{limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(3);
      const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      const FileFault fault = editInPlace(descriptor, path, edit, saved.path());
      ::_exit(fault.action == FileAction::writeInPlace ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  }
};

TEST_F(EditInPlace, EachEditLandsInTheSameFileAndLeavesNothingSaved) {
  const struct {
    const char* label;
    FileEdit edit;
  } cases[] = {
      {"both ends, same sizes", {4, "NEW!", length - 4, "END!"}},
      {"a longer start moves the rest", {4, "a longer head", length - 4, "TAIL"}},
      {"a shorter start moves it back", {4, "h", length, ""}},
      {"the start taken off", {4, "", length, ""}},
      {"an end added", {0, "", length, "TAG-block"}},
      {"the end cut off", {0, "", length - 4, ""}},
  };
  for (const auto& c : cases) {
    SetUp();
    const ino_t inode = test::inodeOf(path);
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const FileFault fault = editInPlace(descriptor, path, c.edit, saved.path());
    ::close(descriptor);
    EXPECT_FALSE(fault.failed()) << c.label << ": " << int(fault.action) << " " << fault.error;
    EXPECT_EQ(test::readFile(path), edited(old, c.edit)) << c.label;
    EXPECT_EQ(test::inodeOf(path), inode) << c.label;
    EXPECT_TRUE(isEmptyDirectory(saved.path())) << c.label << ": the saved bytes go once the edit is done";
  }
}

TEST_F(EditInPlace, WithoutAPlaceForTheOldBytesNothingIsWritten) {
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_EQ(editInPlace(descriptor, path, {4, "NEW!", length, ""}, "").action, FileAction::noSavedBytes);
  ::close(descriptor);
  EXPECT_EQ(test::readFile(path), old);
}

TEST_F(EditInPlace, AWriteThatFailsPartWayPutsTheOldBytesBack) {
  // Room for the saved copy of the whole file, not for the file grown by the new start.
  const FileEdit growing{4, std::string(8192, 'N'), length, ""};
  EXPECT_EQ(editLimited(growing, rlim_t(length) + 4096, false), 0);
  EXPECT_EQ(test::readFile(path), old);
  EXPECT_TRUE(isEmptyDirectory(saved.path()));
}

TEST_F(EditInPlace, AnEditCutShortIsUndoneByTheNextRepair) {
  const FileEdit growing{4, std::string(8192, 'N'), length, ""};
  ASSERT_EQ(editLimited(growing, rlim_t(length) + 4096, true), -SIGXFSZ);
  ASSERT_NE(test::readFile(path), old) << "killed part way: the file is mixed";
  ASSERT_FALSE(isEmptyDirectory(saved.path())) << "and its old bytes are saved";

  const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_EQ(repairCutShortEdit(descriptor, path, saved.path()).outcome, RepairOutcome::restored);
  EXPECT_EQ(test::readFile(path), old);
  EXPECT_TRUE(isEmptyDirectory(saved.path()));
  EXPECT_EQ(repairCutShortEdit(descriptor, path, saved.path()).outcome, RepairOutcome::nothingToRepair);
  ::close(descriptor);
}

// Saved bytes outlive their edit when the edit was cut short, or when the record could not
// be removed; should another program change the file meanwhile, the old bytes belong to a
// file that is no more. They are dropped and the file is left as the other program wrote it.
TEST_F(EditInPlace, AFileChangedSinceByAnotherProgramKeepsItsBytes) {
  const struct {
    const char* name;
    FileEdit edit;  // cut short past the old length
    std::string other;
  } cases[] = {
      {"the tag grows, then another program writes a longer file",
       {4, std::string(8192, 'N'), length, ""},
       "OTHER" + pattern(120000)},
      {"the ends only, then another program changes the audio", {4, "WXYZ", length, std::string(8192, 'E')}, old},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeFile(path, old);
    ASSERT_EQ(editLimited(c.edit, rlim_t(length) + 4096, true), -SIGXFSZ);
    ASSERT_FALSE(isEmptyDirectory(saved.path()));
    std::string other = c.other;
    if (other.size() == old.size()) other[10] = '!';
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::ftruncate(descriptor, 0), 0);
    ASSERT_EQ(::pwrite(descriptor, other.data(), other.size(), 0), ssize_t(other.size()));

    EXPECT_EQ(repairCutShortEdit(descriptor, path, saved.path()).outcome, RepairOutcome::changedSince);
    EXPECT_EQ(test::readFile(path), other);
    EXPECT_TRUE(isEmptyDirectory(saved.path()));
    ::close(descriptor);
  }
}

}  // namespace
}  // namespace lumo
