// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/mp3_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "system/file_io.h"
#include "system/file_stamp.h"
#include "system/locked_file.h"
#include "system/paths.h"

namespace lumo {

Mp3File::~Mp3File() { close(); }

Mp3File::Mp3File(Mp3File&& other) noexcept
    : descriptor_(other.descriptor_),
      writable_(other.writable_),
      opened_(other.opened_),
      path_(std::move(other.path_)) {
  // The descriptor has one owner; left in `other`, it would be closed by that handle's destructor
  // while this one still uses it.
  other.descriptor_ = -1;
}

Mp3File& Mp3File::operator=(Mp3File&& other) noexcept {
  // Assigning a handle to itself would otherwise close its file and lose the descriptor.
  if (this != &other) {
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
  // A path that cannot be resolved is tried as given, so the caller gets the error of the open
  // itself.
  file.path_ = writable ? canonicalPath(path).value_or(path) : path;
  if (writable) {
    LockedFile locked = openLocked(file.path_);
    if (!locked.fd.isOpen()) {
      if (error) *error = locked.error;
      return file;
    }
    file.opened_ = locked.status;
    file.descriptor_ = locked.fd.release();
    return file;
  }
  // Non-blocking, so that a FIFO named like an MP3 file does not hang the caller before
  // the check below turns it away; regular files ignore the flag.
  const int descriptor = ::open(file.path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // The cause is taken at once, since the close below may change errno. A directory or FIFO that
  // opens and answers fstat leaves it 0.
  const int cause = descriptor < 0 ? errno : ::fstat(descriptor, &file.opened_) != 0 ? errno : 0;
  if (descriptor >= 0 && cause == 0 && S_ISREG(file.opened_.st_mode)) {
    file.descriptor_ = descriptor;
    return file;
  }
  if (descriptor >= 0) ::close(descriptor);
  if (error) *error = cause;
  return file;
}

Mp3File openSettledMp3File(const std::string& path, Mp3Access access, const CutShortEdits& edits,
                           RepairResult* repaired, int* error) {
  Mp3File file = openMp3File(path, access, error);
  if (repaired) *repaired = {};
  if (!file.isOpen() || !edits.mayHold(file.openedStatus())) return file;
  RepairResult result;
  if (file.isWritable()) {
    // The handle already holds the lock, so settling goes through its own descriptor; a second
    // locked open of the same file would be refused by that very lock.
    result = edits.settle(file.descriptor(), file.openedStatus());
  } else {
    // The reading handle cannot write, so a second, locked descriptor does the settling and lives
    // only to the end of this block. If it cannot be had, `result` keeps its default and the file
    // is returned unsettled.
    const LockedFile writer = openLocked(canonicalPath(path).value_or(path));
    if (writer.fd.isOpen()) result = edits.settle(writer.fd.get(), writer.status);
  }
  // Settling gives the file the length of its old state, or keeps that of its new one.
  if (result.outcome == RepairOutcome::restored) file.refreshStatus();
  if (repaired) *repaired = result;
  return file;
}

void Mp3File::refreshStatus() { (void)::fstat(descriptor_, &opened_); }

// Only the descriptor leaves. path() still answers afterwards, while isOpen() and isWritable()
// turn false.
UniqueFd Mp3File::release() {
  UniqueFd descriptor(descriptor_);
  descriptor_ = -1;
  return descriptor;
}

// The status is taken afresh, because the length and stamps from before the batch may no longer
// hold. A descriptor that is not open gives a closed handle that still knows its path.
Mp3File Mp3File::adopt(std::string path, UniqueFd descriptor) {
  Mp3File file;
  file.writable_ = true;
  file.path_ = std::move(path);
  file.descriptor_ = descriptor.release();
  if (file.descriptor_ >= 0) (void)::fstat(file.descriptor_, &file.opened_);
  return file;
}

std::int64_t fileLength(const Mp3File& file) {
  struct stat info {};
  return fileStatus(file, info) ? info.st_size : -1;
}

bool fileStatus(const Mp3File& file, struct stat& status) {
  if (!file.isOpen()) {
    // Set by hand so that callers find a cause in errno for a closed handle too, as fileLength
    // promises along with its -1.
    errno = EBADF;
    return false;
  }
  return ::fstat(file.descriptor(), &status) == 0;
}

bool readFileBytes(const Mp3File& file, std::int64_t offset, std::size_t count, std::string& bytes) {
  return readAt(file.descriptor(), offset, count, bytes);
}

}  // namespace lumo
