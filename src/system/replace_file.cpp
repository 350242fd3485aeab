// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "system/extended_attributes.h"
#include "system/file_io.h"
#include "system/file_stamp.h"
#include "system/paths.h"

namespace lumo {

namespace {

// Long enough that a name near the longest allowed still leaves room for the rest.
constexpr std::size_t keptNameBytes = 100;
constexpr int creationAttempts = 100;
constexpr std::size_t suffixLength = 6;

// Six letters or digits. They need not be secret, only unlikely to meet a name already
// there (the exclusive create catches the rest), so the clock serves when the kernel's
// random source does not.
std::string randomSuffix() {
  static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[suffixLength] = {};
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t seed =
        std::uint64_t(now.tv_nsec) ^ (std::uint64_t(now.tv_sec) << 30) ^ std::uint64_t(::getpid());
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (8 * i));
  }
  std::string suffix(sizeof random, '\0');
  for (std::size_t i = 0; i < sizeof random; ++i) suffix[i] = letters[random[i] % (sizeof letters - 1)];
  return suffix;
}

// The name of every copy for the target begins with this.
std::string copyNameStem(const std::string& targetName) {
  // Appended piece by piece: a chain of operator+ here draws GCC 12's false overlap warning.
  std::string stem = ".";
  stem.append(targetName, 0, keptNameBytes).append(besideCopyMarker);
  return stem;
}

// The stem of a name of a copy's form, for finding the target it was made for; empty for
// any other name.
std::string_view copyStemOf(std::string_view name) {
  if (name.size() < 1 + besideCopyMarker.size() + suffixLength || !name.starts_with('.')) return {};
  const std::string_view stem = name.substr(0, name.size() - suffixLength);
  if (!stem.ends_with(besideCopyMarker)) return {};
  for (const char c : name.substr(stem.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  return stem;
}

// A copy whose lock can be had is dead. It is removed only while we hold that lock and
// the name still holds that very file, so that a copy made meanwhile is never touched.
void removeIfDead(int directory, const char* name) {
  const int copy = ::openat(directory, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (copy < 0) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(copy, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(copy, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && isSameFile(opened, named))
    (void)::unlinkat(directory, name, 0);
  ::close(copy);
}

}  // namespace

bool syncDirectoryOf(const std::string& path) {
  const int directory = ::open(openableDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return false;
  const bool synced = ::fsync(directory) == 0;  // makes the rename itself durable; the data already are
  ::close(directory);
  return synced;
}

void removeDeadCopies(const std::string& target) { removeDeadCopies(std::vector<std::string>{target}); }

void removeDeadCopies(const std::vector<std::string>& targets) {
  // The stems of the targets' copies, by the directory they lie in.
  std::map<std::string, std::set<std::string, std::less<>>> stems;
  for (const std::string& target : targets)
    stems[openableDirectory(target)].insert(copyNameStem(splitPath(target).name));
  for (const auto& [path, wanted] : stems) {
    const int directory = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) continue;
    DIR* listing = ::fdopendir(directory);
    if (!listing) {
      ::close(directory);
      continue;
    }
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view stem = copyStemOf(entry->d_name);
      if (!stem.empty() && wanted.contains(stem)) removeIfDead(directory, entry->d_name);
    }
    ::closedir(listing);
  }
}

std::optional<BesideCopy> BesideCopy::create(const std::string& target, const struct stat* like, int* error,
                                             DirectoryUpkeep upkeep) {
  if (upkeep == DirectoryUpkeep::perFile) removeDeadCopies(target);
  const PathParts parts = splitPath(target);
  const std::string stem = parts.directory + copyNameStem(parts.name);
  // A copy of an existing file stays private until it takes that file's permissions.
  const mode_t mode = like ? 0600 : 0666;
  const auto failed = [error](int cause) {
    if (error) *error = cause;
    return std::nullopt;
  };
  for (int attempt = 0; attempt < creationAttempts; ++attempt) {
    std::string path = stem + randomSuffix();
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) return failed(errno);
    // Locked before the first byte is written, so that no one ever finds it unlocked
    // while it is in use. Another run may have taken it for dead in the moment between
    // the two calls (holding its lock, or having removed it): then another name is tried.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      const int cause = errno;
      ::close(descriptor);
      ::unlink(path.c_str());
      if (cause == EWOULDBLOCK) continue;
      return failed(cause);
    }
    struct stat created {};
    if (::fstat(descriptor, &created) != 0) {
      const int cause = errno;
      ::close(descriptor);
      ::unlink(path.c_str());
      return failed(cause);
    }
    if (created.st_nlink == 0) {  // removed as dead meanwhile
      ::close(descriptor);
      continue;
    }
    return BesideCopy(descriptor, std::move(path), target, like ? std::optional<struct stat>(*like) : std::nullopt,
                      upkeep);
  }
  return failed(EEXIST);
}

BesideCopy::BesideCopy(BesideCopy&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      like_(other.like_),
      upkeep_(other.upkeep_),
      committed_(other.committed_),
      failure_(other.failure_) {}

BesideCopy::~BesideCopy() { discard(); }

void BesideCopy::discard() {
  if (descriptor_ < 0) return;
  ::close(std::exchange(descriptor_, -1));
  if (!committed_) ::unlink(path_.c_str());
}

bool BesideCopy::fail(FileAction action) {
  failure_ = {action, errno};
  discard();
  return false;
}

bool BesideCopy::commit(int attributesFrom) {
  if (descriptor_ < 0 || committed_) return false;
  if (like_) {
    // Owner and group first: changing them may clear set-id bits, which the mode then
    // restores. A process that may not give the file away (not root) keeps its own; the
    // file is the user's own in that case anyway.
    if (like_->st_uid != ::geteuid() || like_->st_gid != ::getegid())
      (void)::fchown(descriptor_, like_->st_uid, like_->st_gid);
    if (::fchmod(descriptor_, like_->st_mode & 07777) != 0) return fail(FileAction::syncCopy);
  }
  // After the mode, so that the ACL's mask and the group bits agree as they did before.
  if (attributesFrom >= 0 && !copyExtendedAttributes(attributesFrom, descriptor_))
    return fail(FileAction::copyAttributes);
  if (::fsync(descriptor_) != 0) return fail(FileAction::syncCopy);
  if (like_) {
    struct stat now {};
    if (::stat(target_.c_str(), &now) != 0 || fileStampOf(now) != fileStampOf(*like_)) {
      errno = 0;
      return fail(FileAction::changedMeanwhile);
    }
  }
  if (::rename(path_.c_str(), target_.c_str()) != 0) return fail(FileAction::replace);
  committed_ = true;
  if (upkeep_ == DirectoryUpkeep::perFile) (void)syncDirectoryOf(target_);
  return true;
}

int BesideCopy::release() { return committed_ ? std::exchange(descriptor_, -1) : -1; }

bool replaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string target = canonicalPath(path).value_or(path);
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  std::optional<BesideCopy> copy = BesideCopy::create(target, existed ? &old : nullptr);
  return copy && writeAll(copy->descriptor(), bytes) && copy->commit();
}

ReplacedFile replaceWithPieces(int descriptor, const struct stat& status, const std::string& path,
                               const std::vector<FilePiece>& pieces, DirectoryUpkeep upkeep) {
  int error = 0;
  std::optional<BesideCopy> copy = BesideCopy::create(path, &status, &error, upkeep);
  if (!copy) return {-1, {FileAction::createCopy, error}};
  std::int64_t at = 0;
  for (const FilePiece& piece : pieces) {
    if (piece.from < 0) {
      if (!writeAllAt(copy->descriptor(), at, piece.bytes)) return {-1, {FileAction::writeCopy, errno}};
    } else {
      const CopyResult copied = copyBytesKeepingHoles(piece.from, piece.offset, piece.length, copy->descriptor(), at);
      switch (copied.outcome) {
        case CopyResult::Outcome::copied: break;
        case CopyResult::Outcome::readFailed: return {-1, {FileAction::read, copied.error}};
        case CopyResult::Outcome::sourceEnded: return {-1, {FileAction::readShort, 0}};
        case CopyResult::Outcome::writeFailed: return {-1, {FileAction::writeCopy, copied.error}};
      }
    }
    at += piece.length;
  }
  // A hole at the end is a length, not bytes.
  if (::ftruncate(copy->descriptor(), at) != 0) return {-1, {FileAction::writeCopy, errno}};
  if (!copy->commit(descriptor)) return {-1, copy->failure()};
  return {copy->release(), {}};
}

ReplacedFile replaceWithEdit(int descriptor, const struct stat& status, const std::string& path, const FileEdit& edit,
                             DirectoryUpkeep upkeep) {
  return replaceWithPieces(
      descriptor, status, path,
      {FilePiece::of(edit.newStart), FilePiece::copy(descriptor, edit.startLength, edit.endOffset - edit.startLength),
       FilePiece::of(edit.newEnd)},
      upkeep);
}

}  // namespace lumo
