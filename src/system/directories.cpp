// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/directories.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "system/paths.h"

namespace lumo {

namespace {

bool isWritableDirectory(const std::string& directory) {
  return !directory.empty() && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// An installed program lives under /usr or in /bin; even a user who may write there
// (root) should not find config.ini among the system's programs.
bool isSystemDirectory(const std::string& directory) {
  return directory.starts_with("/usr/") || directory == "/bin/" || directory == "/sbin/";
}

// Creates a directory and its missing parents; true when it exists afterwards.
bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The XDG variable when it holds an absolute path (the XDG rule), otherwise the default
// under the home directory; empty when there is neither.
std::string xdgBaseDirectory(const std::string& xdg, const std::string& home, const char* underHome) {
  if (xdg.starts_with('/')) return xdg;
  if (!home.empty()) return home + underHome;
  return {};
}

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

DirectoryEnvironment processEnvironment() {
  return {environmentValue("HOME"), environmentValue("XDG_CONFIG_HOME"), environmentValue("XDG_STATE_HOME")};
}

std::string programDirectory() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  return splitPath(std::string_view(path, static_cast<std::size_t>(length))).directory;
}

std::string configDirectory(const std::string& program, const DirectoryEnvironment& environment) {
  if (!isSystemDirectory(program) && isWritableDirectory(program)) return program;
  const std::string base = xdgBaseDirectory(environment.xdgConfigHome, environment.home, "/.config");
  if (base.empty()) return program;
  const std::string directory = base + "/lumo-renamer";
  makeDirectories(directory);
  return directory + "/";
}

std::string configDirectory() { return configDirectory(programDirectory(), processEnvironment()); }

std::string stateBaseDirectory(const DirectoryEnvironment& environment) {
  return xdgBaseDirectory(environment.xdgStateHome, environment.home, "/.local/state");
}

std::string stateDirectory(const DirectoryEnvironment& environment) {
  const std::string base = stateBaseDirectory(environment);
  if (base.empty()) return {};
  const std::string directory = base + "/lumo-renamer";
  // The record lists the user's file names: it is the user's alone.
  if (!makeDirectories(base) || (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)) return {};
  return directory + "/";
}

std::string stateDirectory() { return stateDirectory(processEnvironment()); }

}  // namespace lumo
