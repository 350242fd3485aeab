#include "tags/mp3_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace lumo {

namespace {

// Writes all bytes at the descriptor's current position.
bool writeAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Copies everything of `from` from `offset` to its end onto the end of `to`.
bool copyRest(int from, std::int64_t offset, int to) {
  std::string buffer(1 << 20, '\0');
  for (;;) {
    const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!writeAll(to, buffer.data(), static_cast<std::size_t>(got))) return false;
    offset += got;
  }
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string realPathOf(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A new file beside `path`, hidden, named after it; -1 when none can be made.
int createSibling(const std::string& path, std::string& siblingPath) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Named after the file so that a left-over (after a power cut) says whose it is, and cut
  // so that a file whose name is already near the longest allowed still gets one.
  siblingPath = directoryOf(path) + "/." + name.substr(0, 100) + ".lumo-XXXXXX";
  return ::mkostemp(siblingPath.data(), O_CLOEXEC);
}

}  // namespace

Mp3File::~Mp3File() { close(); }

Mp3File::Mp3File(Mp3File&& other) noexcept
    : descriptor_(other.descriptor_), writable_(other.writable_), path_(std::move(other.path_)) {
  other.descriptor_ = -1;
}

Mp3File& Mp3File::operator=(Mp3File&& other) noexcept {
  if (this != &other) {
    close();
    descriptor_ = other.descriptor_;
    writable_ = other.writable_;
    path_ = std::move(other.path_);
    other.descriptor_ = -1;
  }
  return *this;
}

void Mp3File::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

Mp3File openMp3File(const std::string& path, Mp3Access access) {
  Mp3File file;
  const bool writable = access == Mp3Access::readWrite;
  file.writable_ = writable;
  file.path_ = writable ? realPathOf(path) : path;
  // Another writer may rename a new file over the path between our open and our lock; the
  // lock would then guard a file that no longer has the name, so open again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Non-blocking, so that a FIFO named like an MP3 file does not hang the caller before
    // the check below turns it away; regular files ignore the flag.
    const int descriptor = ::open(file.path_.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return file;
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(descriptor);
      return file;
    }
    if (!writable) {
      file.descriptor_ = descriptor;
      return file;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      ::close(descriptor);
      return file;
    }
    struct stat named {};
    if (::stat(file.path_.c_str(), &named) == 0 && sameFile(named, opened)) {
      file.descriptor_ = descriptor;
      return file;
    }
    ::close(descriptor);
  }
  return file;
}

std::int64_t fileLength(const Mp3File& file) {
  struct stat info {};
  if (!file.isOpen() || ::fstat(file.descriptor(), &info) != 0) return -1;
  return info.st_size;
}

bool readFileBytes(const Mp3File& file, std::int64_t offset, std::size_t count, std::string& bytes) {
  bytes.resize(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(file.descriptor(), bytes.data() + done, count - done, offset + std::int64_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}

bool writeFileBytes(const Mp3File& file, std::int64_t offset, std::string_view bytes) {
  if (!file.isWritable()) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::pwrite(file.descriptor(), bytes.data() + done, bytes.size() - done, offset + std::int64_t(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool truncateFile(const Mp3File& file, std::int64_t length) {
  return file.isWritable() && ::ftruncate(file.descriptor(), length) == 0;
}

bool replaceFileStart(Mp3File& file, std::int64_t oldStartLength, std::string_view newStart) {
  if (!file.isWritable() || oldStartLength < 0) return false;
  struct stat old {};
  if (::fstat(file.descriptor(), &old) != 0 || oldStartLength > old.st_size) return false;

  std::string siblingPath;
  const int sibling = createSibling(file.path_, siblingPath);
  if (sibling < 0) return false;
  auto fail = [&] {
    ::close(sibling);
    ::unlink(siblingPath.c_str());
    return false;
  };
  // Lock before the new file gets the name, so that no writer ever finds it unlocked.
  if (::flock(sibling, LOCK_EX | LOCK_NB) != 0) return fail();
  if (!writeAll(sibling, newStart.data(), newStart.size())) return fail();
  if (!copyRest(file.descriptor(), oldStartLength, sibling)) return fail();
  // Owner and group first: changing them may clear set-id bits, which the mode then restores.
  // A process that may not give the file away (not root) keeps its own; the file is the
  // user's own in that case anyway.
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) (void)::fchown(sibling, old.st_uid, old.st_gid);
  if (::fchmod(sibling, old.st_mode & 07777) != 0) return fail();
  if (::fsync(sibling) != 0) return fail();
  if (::rename(siblingPath.c_str(), file.path_.c_str()) != 0) return fail();

  const int directory = ::open(directoryOf(file.path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    (void)::fsync(directory);  // makes the rename itself durable; the data already are
    ::close(directory);
  }
  file.close();
  file.descriptor_ = sibling;
  return true;
}

}  // namespace lumo
