#include "files/platform.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace lumo {

std::string programDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  path.resize(slash + 1);
  return path;
}

bool isWritableDirectory(const std::string& directory) {
  return !directory.empty() && access(directory.c_str(), W_OK | X_OK) == 0;
}

bool isExistingFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

// An installed program lives under /usr or in /bin; even a user who may write there
// (root) should not find config.ini among the system's programs.
bool isSystemDirectory(const std::string& directory) {
  return directory.starts_with("/usr/") || directory == "/bin/" || directory == "/sbin/";
}

// $variable when it holds an absolute path (the XDG rule), otherwise the default under
// $HOME; empty when there is neither.
std::string xdgBaseDirectory(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return std::string(home) + underHome;
  return {};
}

}  // namespace

std::string configDirectory() {
  const std::string program = programDirectory();
  if (!isSystemDirectory(program) && isWritableDirectory(program)) return program;
  const std::string base = xdgBaseDirectory("XDG_CONFIG_HOME", "/.config");
  if (base.empty()) return program;
  std::string directory = base + "/lumo-renamer";
  makeDirectories(directory);
  return directory + "/";
}

std::string stateBaseDirectory() { return xdgBaseDirectory("XDG_STATE_HOME", "/.local/state"); }

std::string stateDirectory() {
  const std::string base = stateBaseDirectory();
  if (base.empty()) return {};
  const std::string directory = base + "/lumo-renamer";
  // The record lists the user's file names: it is the user's alone.
  if (!makeDirectories(base) || (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)) return {};
  return directory + "/";
}

}  // namespace lumo
