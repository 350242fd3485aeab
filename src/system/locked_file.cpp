// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "system/file_stamp.h"

namespace lumo {

// Each pass opens the path, checks the file's type, locks it, then looks the path up again. If it
// now names another file, the descriptor closes, its lock goes with it, and a new pass begins.
LockedFile openLocked(const std::string& path) {
  LockedFile file;
  for (int attempt = 0; attempt < 3; ++attempt) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (!fd.isOpen()) {
      file.error = errno;
      return file;
    }
    if (::fstat(fd.get(), &file.status) != 0) {
      file.error = errno;
      return file;
    }
    if (!S_ISREG(file.status.st_mode)) {
      file.error = 0;
      return file;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      file.error = errno;
      return file;
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && isSameFile(named, file.status)) {
      file.fd = std::move(fd);
      return file;
    }
  }
  // Three passes lost to renames are reported like a lock held elsewhere.
  file.error = EWOULDBLOCK;
  return file;
}

}  // namespace lumo
