#include "tags/mp3_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/file_io.h"
#include "system/paths.h"
#include "system/replace_file.h"

namespace lumo {

namespace {

// Copies everything of `from` from `offset` to its end onto the end of `to`.
bool copyRest(int from, std::int64_t offset, int to) {
  constexpr std::size_t chunk = 1 << 20;
  std::string buffer;
  for (;;) {
    if (!readAt(from, offset, chunk, buffer)) return false;
    if (buffer.empty()) return true;
    if (!writeAll(to, buffer)) return false;
    offset += std::int64_t(buffer.size());
  }
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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
  file.path_ = writable ? canonicalPath(path).value_or(path) : path;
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
  return readAt(file.descriptor(), offset, count, bytes);
}

bool writeFileBytes(const Mp3File& file, std::int64_t offset, std::string_view bytes) {
  return file.isWritable() && writeAllAt(file.descriptor(), offset, bytes);
}

bool truncateFile(const Mp3File& file, std::int64_t length) {
  return file.isWritable() && ::ftruncate(file.descriptor(), length) == 0;
}

bool replaceFileStart(Mp3File& file, std::int64_t oldStartLength, std::string_view newStart) {
  if (!file.isWritable() || oldStartLength < 0) return false;
  struct stat old {};
  if (::fstat(file.descriptor(), &old) != 0 || oldStartLength > old.st_size) return false;

  std::optional<BesideCopy> copy = BesideCopy::create(file.path_, &old);
  if (!copy || !writeAll(copy->descriptor(), newStart) ||
      !copyRest(file.descriptor(), oldStartLength, copy->descriptor()) || !copy->commit())
    return false;
  file.close();
  file.descriptor_ = copy->release();
  return true;
}

}  // namespace lumo
