#include "files/rename_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace lumo {

namespace {

struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId&) const = default;
};

// The entry itself, not what a link points to: a link is renamed as a link.
std::optional<FileId> entryId(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

bool isSameEntry(const std::string& a, const std::string& b) {
  const auto idA = entryId(a);
  return idA && idA == entryId(b);
}

MoveResult moveByRenameFlag(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return MoveResult::Moved;
  if (errno == EEXIST) return MoveResult::TargetExists;
  // Network and some FUSE file systems refuse the flag rather than the rename.
  if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return MoveResult::Unsupported;
  return MoveResult::Failed;
}

MoveResult moveByHardLink(const std::string& from, const std::string& to) {
  // link() never replaces: an existing target makes it fail with EEXIST.
  if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) {
    if (errno == EEXIST) return MoveResult::TargetExists;
    // FAT refuses hard links with EPERM; so does a kernel that protects hard links to
    // another user's file, which the placeholder can still rename.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK) return MoveResult::Unsupported;
    return MoveResult::Failed;
  }
  if (unlink(from.c_str()) == 0) return MoveResult::Moved;
  // The old name cannot go: take the new one back, so that nothing changed.
  if (isSameEntry(from, to)) unlink(to.c_str());
  return MoveResult::Failed;
}

MoveResult moveByPlaceholder(const std::string& from, const std::string& to) {
  const int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  close(fd);
  const FileId placeholder{info.st_dev, info.st_ino};
  // Only the placeholder made here may be replaced; someone who swapped in a file of
  // their own keeps it.
  if (known && entryId(to) == placeholder && rename(from.c_str(), to.c_str()) == 0) return MoveResult::Moved;
  if (known && entryId(to) == placeholder) unlink(to.c_str());
  return MoveResult::Failed;
}

MoveResult moveByFirstOfferedMethod(const std::string& from, const std::string& to) {
  for (const NoReplaceMethod method :
       {NoReplaceMethod::RenameFlag, NoReplaceMethod::HardLink, NoReplaceMethod::Placeholder}) {
    const MoveResult result = moveWithoutReplacing(method, from, to);
    if (result != MoveResult::Unsupported) return result;
  }
  return MoveResult::Failed;
}

// The target is the source under another spelling (a file system that ignores case):
// move the file away to a name of its own, then to the spelling asked for. Where the
// two names are in truth separate entries (hard links of one file), the second step
// finds the target and the file goes back.
bool renameThroughTemporaryName(const std::string& directory, const std::string& from, const std::string& to) {
  static std::atomic<unsigned> counter{0};
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const std::string temporary =
        directory + ".lumo-rename-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const MoveResult away = moveByFirstOfferedMethod(from, temporary);
    if (away == MoveResult::TargetExists) continue;
    if (away != MoveResult::Moved) return false;
    if (moveByFirstOfferedMethod(temporary, to) == MoveResult::Moved) return true;
    moveByFirstOfferedMethod(temporary, from);
    return false;
  }
  return false;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

MoveResult moveWithoutReplacing(NoReplaceMethod method, const std::string& from, const std::string& to) {
  switch (method) {
    case NoReplaceMethod::RenameFlag: return moveByRenameFlag(from, to);
    case NoReplaceMethod::HardLink: return moveByHardLink(from, to);
    case NoReplaceMethod::Placeholder: return moveByPlaceholder(from, to);
  }
  return MoveResult::Failed;
}

bool renameFile(const std::string& directory, std::string_view oldName, std::string_view newName) {
  if (!isPlainFileName(oldName) || !isPlainFileName(newName) || directory.find('\0') != std::string::npos) return false;
  const std::string from = directory + std::string(oldName);
  if (oldName == newName) return entryId(from).has_value();
  const std::string to = directory + std::string(newName);
  switch (moveByFirstOfferedMethod(from, to)) {
    case MoveResult::Moved: return true;
    case MoveResult::TargetExists: return isSameEntry(from, to) && renameThroughTemporaryName(directory, from, to);
    default: return false;
  }
}

}  // namespace lumo
