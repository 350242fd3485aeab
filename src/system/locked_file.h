// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <string>

#include "system/unique_fd.h"

namespace lumo {

// A file open for reading and writing and held against other writers: an exclusive flock
// for as long as the descriptor is open, which shuts out writers that lock the same way (a
// second window, a second command, a repair), never readers.
struct LockedFile {
  UniqueFd fd;
  struct stat status {};  // as the open found it
  int error = 0;          // when not open: errno, EWOULDBLOCK for a lock held by another, 0 for no regular file
};

// Opens the file at `path` (links resolved by the caller) without waiting: a FIFO in its
// place does not block, a lock held elsewhere is a failure. Another writer may rename a new
// file over the path between the open and the lock; then the file is opened again, so that
// the lock guards the file the path names.
LockedFile openLocked(const std::string& path);

}  // namespace lumo
