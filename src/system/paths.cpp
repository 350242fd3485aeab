// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>

namespace lumo {

// Splits and joins paths as plain strings, and asks the system only for the working directory, for
// resolved links and for what a path names.
PathParts splitPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, std::string(path)};
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

std::string openableDirectory(std::string_view path) {
  // "a/b" gives "a/", "b" gives ".".
  std::string directory = splitPath(path).directory;
  return directory.empty() ? std::string(".") : directory;
}

std::optional<std::string> absolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return std::nullopt;
  std::string absolute(buffer);
  // A working directory of "/" already ends in the slash: "x" becomes "/x", not "//x".
  if (!absolute.ends_with('/')) absolute += '/';
  return absolute + path;
}

std::optional<std::string> canonicalPath(const std::string& path) {
  // Given no buffer, realpath allocates one of the needed size, which is ours to free.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string canonical(resolved);
  std::free(resolved);
  return canonical;
}

bool isExistingFile(const std::string& path) {
  struct stat info {};
  // A FIFO, socket or device passes as well.
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool isExistingDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace lumo
