// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "text/case.h"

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
  // Its text tells the undo of a pass killed before the rename that it is a placeholder.
  (void)!write(fd, placeholderText.data(), placeholderText.size());
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  close(fd);
  const FileId placeholder{info.st_dev, info.st_ino};
  // Only the placeholder made here may be replaced; someone who swapped in a file of
  // their own keeps it.
  if (known && entryId(toFd, to) == placeholder) {
    if (renameat(fromFd, from, toFd, to) == 0) return {MoveResult::Moved};
    const int error = errno;
    if (entryId(toFd, to) == placeholder) unlinkat(toFd, to, 0);
    return failedWith(error);
  }
  return failedWith(EEXIST);
}

// The target name is the source's own entry under another spelling, as a file system that
// ignores case (or normalises names) finds it: no entry of the directory is spelled so, and
// the name leads to the source's file, or differs from the source's name in letter case
// alone (a FUSE file system numbers its files by the name they were found by, so two
// spellings of one entry have two numbers). A name that is an entry of its own is another
// file, or another link of the same one, and is never taken.
bool isAliasOfSource(int directoryFd, const std::string& from, const std::string& to) {
  if (!isSameEntry(directoryFd, from.c_str(), to.c_str()) && !equalIgnoringCase(from, to)) return false;
  return !listsEntry(directoryFd, to);
}

// The target is the source under another spelling (a file system that ignores case):
// move the file away to the temporary name, then to the spelling asked for. Where the
// name leads to another file after all, the second step finds it and the file goes back.
RenameFailure renameThroughTemporaryName(int directoryFd, const char* from, const char* to, const char* temporary) {
  const MoveOutcome away = moveWithoutReplacing(directoryFd, from, temporary);
  if (away.result != MoveResult::Moved) return RenameFailure::system(away.error);
  const MoveOutcome there = moveWithoutReplacing(directoryFd, temporary, to);
  if (there.result == MoveResult::Moved) return {};
  RenameFailure failure = RenameFailure::system(there.error);
  failure.leftInTransit = moveWithoutReplacing(directoryFd, temporary, from).result != MoveResult::Moved;
  return failure;
}

// What a refusal of the move means to the user. A file system that refuses a name (exFAT
// and NTFS refuse ":" and "?") may say that it found no such file; the source is there, so
// it is the name that cannot be.
RenameFailure refusal(int directoryFd, const char* from, int error) {
  if (error == ENOENT && entryId(directoryFd, from)) return RenameFailure::system(EINVAL);
  return RenameFailure::system(error);
}

}  // namespace

std::string TemporaryName::text() const { return std::string(prefix) + std::to_string(number) + ".tmp"; }

bool listsEntry(int directoryFd, std::string_view name) {
  const int listFd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return true;
  DIR* stream = fdopendir(listFd);
  if (!stream) {
    close(listFd);
    return true;
  }
  bool listed = false;
  while (const dirent* item = readdir(stream))
    if (name == item->d_name) {
      listed = true;
      break;
    }
  closedir(stream);
  return listed;
}

bool isPlaceholder(int directoryFd, const std::string& name) {
  struct stat info {};
  if (!isPlainFileName(name) || fstatat(directoryFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode) || info.st_size != static_cast<off_t>(placeholderText.size()))
    return false;
  const int fd = openat(directoryFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char text[placeholderText.size() + 1];
  const ssize_t read = ::read(fd, text, sizeof text);
  close(fd);
  return read == static_cast<ssize_t>(placeholderText.size()) &&
         std::string_view(text, placeholderText.size()) == placeholderText;
}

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
  return refusal(fromFd, oldName.c_str(), outcome.error);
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
  if (outcome.result == MoveResult::TargetExists && isAliasOfSource(directoryFd, oldName, newName)) {
    const std::string temporaryName = temporary.text();
    if (!isPlainFileName(temporaryName)) return {FailureCause::InvalidName};
    return renameThroughTemporaryName(directoryFd, oldName.c_str(), newName.c_str(), temporaryName.c_str());
  }
  return refusal(directoryFd, oldName.c_str(), outcome.error);
}

}  // namespace lumo
