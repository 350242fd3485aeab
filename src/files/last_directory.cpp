#include "files/last_directory.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>

#include "files/platform.h"

namespace lumo {

std::optional<std::string> openLastDirectory(const std::string& file) {
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::nullopt;
  std::string line;
  char buffer[4096];
  ssize_t n = 0;
  while (line.find('\n') == std::string::npos && (n = read(fd, buffer, sizeof buffer)) > 0)
    line.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  line.resize(std::min(line.find('\n'), line.size()));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool saveLastDirectory(const std::string& file, const std::string& directory) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeAll(fd, directory + "\r\n");
  return close(fd) == 0 && written;
}

}  // namespace lumo
