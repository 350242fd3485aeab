#include "system/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <utility>

#include "system/file_io.h"
#include "system/paths.h"

namespace lumo {

namespace {

// Long enough that a name near the longest allowed still leaves room for the rest.
constexpr std::size_t keptNameBytes = 100;
constexpr int creationAttempts = 100;

// Six letters or digits. They need not be secret, only unlikely to meet a name already
// there (the exclusive create catches the rest), so the clock serves when the kernel's
// random source does not.
std::string randomSuffix() {
  static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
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

void syncDirectoryOf(const std::string& path) {
  const int directory = ::open(openableDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  (void)::fsync(directory);  // makes the rename itself durable; the data already are
  ::close(directory);
}

}  // namespace

std::optional<BesideCopy> BesideCopy::create(const std::string& target, const struct stat* like) {
  const PathParts parts = splitPath(target);
  const std::string stem = parts.directory + "." + parts.name.substr(0, keptNameBytes) + std::string(besideCopyMarker);
  // A copy of an existing file stays private until it takes that file's permissions.
  const mode_t mode = like ? 0600 : 0666;
  for (int attempt = 0; attempt < creationAttempts; ++attempt) {
    std::string path = stem + randomSuffix();
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) return std::nullopt;
    // Locked before the first byte is written, so that no one ever finds it unlocked
    // while it is in use.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      ::close(descriptor);
      ::unlink(path.c_str());
      return std::nullopt;
    }
    return BesideCopy(descriptor, std::move(path), target, like ? std::optional<struct stat>(*like) : std::nullopt);
  }
  return std::nullopt;
}

BesideCopy::BesideCopy(BesideCopy&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      like_(other.like_),
      committed_(other.committed_) {}

BesideCopy::~BesideCopy() { discard(); }

void BesideCopy::discard() {
  if (descriptor_ < 0) return;
  ::close(std::exchange(descriptor_, -1));
  if (!committed_) ::unlink(path_.c_str());
}

bool BesideCopy::commit() {
  if (descriptor_ < 0 || committed_) return false;
  if (like_) {
    // Owner and group first: changing them may clear set-id bits, which the mode then
    // restores. A process that may not give the file away (not root) keeps its own; the
    // file is the user's own in that case anyway.
    if (like_->st_uid != ::geteuid() || like_->st_gid != ::getegid())
      (void)::fchown(descriptor_, like_->st_uid, like_->st_gid);
    if (::fchmod(descriptor_, like_->st_mode & 07777) != 0) {
      discard();
      return false;
    }
  }
  if (::fsync(descriptor_) != 0 || ::rename(path_.c_str(), target_.c_str()) != 0) {
    discard();
    return false;
  }
  committed_ = true;
  syncDirectoryOf(target_);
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

}  // namespace lumo
