#include "files/rename_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
std::optional<FileId> entryId(int directoryFd, const char* name) {
  struct stat info {};
  if (fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

bool isSameEntry(int directoryFd, const char* a, const char* b) {
  const auto idA = entryId(directoryFd, a);
  return idA && idA == entryId(directoryFd, b);
}

MoveOutcome failedWith(int error) { return {MoveResult::Failed, error}; }

// Network and some FUSE file systems refuse a flag rather than the rename.
bool refusesTheFlag(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

MoveOutcome moveByRenameFlag(int fromFd, const char* from, int toFd, const char* to) {
  if (renameat2(fromFd, from, toFd, to, RENAME_NOREPLACE) == 0) return {MoveResult::Moved};
  if (errno == EEXIST) return {MoveResult::TargetExists, EEXIST};
  if (refusesTheFlag(errno)) return {MoveResult::Unsupported, errno};
  return failedWith(errno);
}

MoveOutcome moveByHardLink(int fromFd, const char* from, int toFd, const char* to) {
  // link() never replaces: an existing target makes it fail with EEXIST.
  if (linkat(fromFd, from, toFd, to, 0) != 0) {
    if (errno == EEXIST) return {MoveResult::TargetExists, EEXIST};
    // FAT refuses hard links with EPERM; so does a kernel that protects hard links to
    // another user's file, which the placeholder can still rename.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK)
      return {MoveResult::Unsupported, errno};
    return failedWith(errno);
  }
  if (unlinkat(fromFd, from, 0) == 0) return {MoveResult::Moved};
  const int error = errno;
  // The old name cannot go: take the new one back, so that nothing changed.
  const auto source = entryId(fromFd, from);
  if (source && source == entryId(toFd, to)) unlinkat(toFd, to, 0);
  return failedWith(error);
}

MoveOutcome moveByPlaceholder(int fromFd, const char* from, int toFd, const char* to) {
  // The source must be there before a placeholder may claim the target.
  if (!entryId(fromFd, from)) return failedWith(errno);
  const int fd = openat(toFd, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? MoveOutcome{MoveResult::TargetExists, EEXIST} : failedWith(errno);
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  close(fd);
  const FileId placeholder{info.st_dev, info.st_ino};
  // Only the placeholder made here may be replaced; someone who swapped in a file of
  // their own keeps it.
  if (known && entryId(toFd, to) == placeholder) {
    if (renameat(fromFd, from, toFd, to) == 0) return {MoveResult::Moved};
    const int error = errno;
    unlinkat(toFd, to, 0);
    return failedWith(error);
  }
  return failedWith(EEXIST);
}

// The target is the source under another spelling (a file system that ignores case):
// move the file away to the temporary name, then to the spelling asked for. Where the
// two names are in truth separate entries (hard links of one file), the second step
// finds the target and the file goes back.
RenameFailure renameThroughTemporaryName(int directoryFd, const char* from, const char* to, const char* temporary) {
  const MoveOutcome away = moveWithoutReplacing(directoryFd, from, temporary);
  if (away.result != MoveResult::Moved) return RenameFailure::system(away.error);
  const MoveOutcome there = moveWithoutReplacing(directoryFd, temporary, to);
  if (there.result == MoveResult::Moved) return {};
  moveWithoutReplacing(directoryFd, temporary, from);
  return RenameFailure::system(there.error);
}

}  // namespace

std::string TemporaryName::text() const { return std::string(prefix) + std::to_string(number) + ".tmp"; }

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

MoveOutcome moveWithoutReplacing(NoReplaceMethod method, int fromFd, const char* from, int toFd, const char* to) {
  switch (method) {
    case NoReplaceMethod::RenameFlag: return moveByRenameFlag(fromFd, from, toFd, to);
    case NoReplaceMethod::HardLink: return moveByHardLink(fromFd, from, toFd, to);
    case NoReplaceMethod::Placeholder: return moveByPlaceholder(fromFd, from, toFd, to);
  }
  return failedWith(EINVAL);
}

MoveOutcome moveWithoutReplacing(NoReplaceMethod method, int directoryFd, const char* from, const char* to) {
  return moveWithoutReplacing(method, directoryFd, from, directoryFd, to);
}

MoveOutcome moveWithoutReplacing(int fromFd, const char* from, int toFd, const char* to) {
  MoveOutcome outcome;
  for (const NoReplaceMethod method :
       {NoReplaceMethod::RenameFlag, NoReplaceMethod::HardLink, NoReplaceMethod::Placeholder}) {
    outcome = moveWithoutReplacing(method, fromFd, from, toFd, to);
    if (outcome.result != MoveResult::Unsupported) return outcome;
  }
  return failedWith(outcome.error);
}

MoveOutcome moveWithoutReplacing(int directoryFd, const char* from, const char* to) {
  return moveWithoutReplacing(directoryFd, from, directoryFd, to);
}

RenameFailure moveToDirectory(int fromFd, const std::string& oldName, int toFd, const std::string& newName) {
  if (newName.empty()) return {FailureCause::NoNewName};
  if (!isPlainFileName(oldName) || !isPlainFileName(newName)) return {FailureCause::InvalidName};
  const MoveOutcome outcome = moveWithoutReplacing(fromFd, oldName.c_str(), toFd, newName.c_str());
  if (outcome.result == MoveResult::Moved) return {};
  return RenameFailure::system(outcome.error);
}

MoveOutcome exchangeNames(int directoryFd, const char* a, const char* b) {
  if (renameat2(directoryFd, a, directoryFd, b, RENAME_EXCHANGE) == 0) return {MoveResult::Moved};
  if (refusesTheFlag(errno)) return {MoveResult::Unsupported, errno};
  return failedWith(errno);
}

RenameFailure renameInDirectory(int directoryFd, const std::string& oldName, const std::string& newName,
                                const TemporaryName& temporary) {
  if (newName.empty()) return {FailureCause::NoNewName};
  if (!isPlainFileName(oldName) || !isPlainFileName(newName)) return {FailureCause::InvalidName};
  if (oldName == newName) return entryId(directoryFd, oldName.c_str()) ? RenameFailure{} : RenameFailure::system(errno);
  const MoveOutcome outcome = moveWithoutReplacing(directoryFd, oldName.c_str(), newName.c_str());
  if (outcome.result == MoveResult::Moved) return {};
  if (outcome.result == MoveResult::TargetExists && isSameEntry(directoryFd, oldName.c_str(), newName.c_str())) {
    const std::string temporaryName = temporary.text();
    if (!isPlainFileName(temporaryName)) return {FailureCause::InvalidName};
    return renameThroughTemporaryName(directoryFd, oldName.c_str(), newName.c_str(), temporaryName.c_str());
  }
  return RenameFailure::system(outcome.error);
}

}  // namespace lumo
