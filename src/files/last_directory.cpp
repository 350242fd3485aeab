// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/last_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/file_io.h"

namespace lumo {

namespace {

// A path and its line break, with room to spare; a larger file is none of ours.
constexpr std::size_t maximumFileBytes = 64 * 1024;

}  // namespace

std::optional<std::string> openLastDirectory(const std::string& file) {
  // Opened for writing too, as it will be written back; without waiting, so that a FIFO
  // of that name is turned away instead of blocking the window.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return std::nullopt;
  const WholeFile contents = readWholeFile(fd, maximumFileBytes);
  close(fd);
  if (!contents.isRead()) return std::nullopt;
  std::string line = contents.bytes.substr(0, contents.bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool saveLastDirectory(const std::string& file, const std::string& directory) {
  // Without waiting and without cutting anything yet, so that a FIFO or a device in its
  // place is turned away untouched instead of blocking the window or being written.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat info {};
  const bool written =
      fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(fd, 0) == 0 && writeAll(fd, directory + "\r\n");
  return close(fd) == 0 && written;
}

}  // namespace lumo
