/*
 * Opens MP3 files, locks them for writing and passes edits on to the in-place or the replacing
 * routine. An Mp3File owns one descriptor, and since flock ties the lock to the open file, closing
 * the descriptor also gives up the lock. openMp3File fills in the handle, the read functions
 * borrow its descriptor, and editMp3File may exchange it for that of a new file.
 */
#include "tags/mp3_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "system/file_io.h"
#include "system/file_stamp.h"
#include "system/paths.h"
#include "system/replace_file.h"

namespace lumo {

Mp3File::~Mp3File() { close(); }

Mp3File::Mp3File(Mp3File&& other) noexcept
    : descriptor_(other.descriptor_),
      writable_(other.writable_),
      opened_(other.opened_),
      path_(std::move(other.path_)) {
  // Without this both handles would close the same descriptor, and the second close could hit an
  // unrelated file that had since received the number.
  other.descriptor_ = -1;
}

Mp3File& Mp3File::operator=(Mp3File&& other) noexcept {
  if (this != &other) {
    // The file held so far is closed first, or its descriptor and lock would leak; the self-check
    // above keeps this from closing the very handle being moved.
    close();
    descriptor_ = other.descriptor_;
    writable_ = other.writable_;
    opened_ = other.opened_;
    path_ = std::move(other.path_);
    other.descriptor_ = -1;
  }
  return *this;
}

void Mp3File::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

Mp3File openMp3File(const std::string& path, Mp3Access access, int* error) {
  Mp3File file;
  const bool writable = access == Mp3Access::readWrite;
  file.writable_ = writable;
  file.path_ = writable ? canonicalPath(path).value_or(path) : path;
  // `cause` is a copy of errno taken before the close here can change it. The returned handle is
  // not open, because descriptor_ is set only on the success paths.
  const auto failed = [&](int descriptor, int cause) {
    if (descriptor >= 0) ::close(descriptor);
    if (error) *error = cause;
    return std::move(file);
  };
  // Another writer may rename a new file over the path between our open and our lock; the
  // lock would then guard a file that no longer has the name, so open again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Non-blocking, so that a FIFO named like an MP3 file does not hang the caller before
    // the check below turns it away; regular files ignore the flag.
    const int descriptor = ::open(file.path_.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return failed(descriptor, errno);
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) return failed(descriptor, errno);
    if (!S_ISREG(opened.st_mode)) return failed(descriptor, 0);
    file.opened_ = opened;
    if (!writable) {
      file.descriptor_ = descriptor;
      return file;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) return failed(descriptor, errno);
    struct stat named {};
    if (::stat(file.path_.c_str(), &named) == 0 && isSameFile(named, opened)) {
      file.descriptor_ = descriptor;
      return file;
    }
    ::close(descriptor);
  }
  // Reached when the path named another file after the lock on all three attempts; callers see the
  // same error as for a held lock.
  return failed(-1, EWOULDBLOCK);
}

std::int64_t fileLength(const Mp3File& file) {
  struct stat info {};
  return fileStatus(file, info) ? info.st_size : -1;
}

bool fileStatus(const Mp3File& file, struct stat& status) {
  if (!file.isOpen()) {
    // Set by hand, since no system call runs here that would set it.
    errno = EBADF;
    return false;
  }
  return ::fstat(file.descriptor(), &status) == 0;
}

bool readFileBytes(const Mp3File& file, std::int64_t offset, std::size_t count, std::string& bytes) {
  return readAt(file.descriptor(), offset, count, bytes);
}

FileFault editMp3File(Mp3File& file, const FileEdit& edit, bool inPlace, const std::string& savedDirectory,
                      DirectoryUpkeep upkeep) {
  if (!file.isWritable()) return {FileAction::open, EBADF};
  if (inPlace) return editInPlace(file.descriptor_, file.path_, edit, savedDirectory);
  struct stat old {};
  // The status is asked for anew because openedStatus() may predate an earlier edit through this
  // handle.
  if (::fstat(file.descriptor_, &old) != 0) return {FileAction::read, errno};
  // The edit must satisfy 0 <= startLength <= endOffset <= file length. For a file of 5000 bytes,
  // 1024 and 4872 pass, while an endOffset of 5001 is refused before anything is written.
  if (edit.startLength < 0 || edit.startLength > edit.endOffset || edit.endOffset > old.st_size)
    return {FileAction::readShort, 0};
  const ReplacedFile replaced = replaceWithEdit(file.descriptor_, old, file.path_, edit, upkeep);
  if (replaced.fault.failed()) return replaced.fault;
  // The old descriptor is given up only after the replacement has succeeded; a failure returns
  // above with the handle and its lock untouched.
  file.close();
  file.descriptor_ = replaced.descriptor;
  return {};
}

RepairResult repairMp3File(const Mp3File& file, const std::string& savedDirectory) {
  if (!file.isWritable()) return {RepairOutcome::failed, {FileAction::open, EBADF}};
  return repairCutShortEdit(file.descriptor_, file.path_, savedDirectory);
}

}  // namespace lumo
