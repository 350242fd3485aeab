// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/path_arguments.h"

#include <sys/stat.h>

#include <QString>
#include <QTextStream>
#include <cerrno>
#include <cstring>

#include "cli/terminal_text.h"
#include "system/paths.h"

namespace lumo::cli {

namespace {

// The canonical form of an existing directory, ending with "/".
std::optional<std::string> canonicalDirectory(const std::string& path) {
  std::optional<std::string> directory = canonicalPath(path);
  // The root already ends with "/" and gets no second one. An empty result passes through, for the
  // caller to report.
  if (directory && !directory->ends_with('/')) *directory += '/';
  return directory;
}

void reportMissing(const std::string& path, int error) {
  QTextStream(stderr) << "lumo-rename: cannot access '" << QString::fromUtf8(terminalText(path))
                      << "': " << QString::fromLocal8Bit(std::strerror(error)) << '\n';
}

}  // namespace

bool addPathArguments(FileList& list, const std::vector<std::string>& paths, const FolderAdding& folders) {
  bool allFound = true;
  for (const std::string& path : paths) {
    // lstat, so that a link is listed as itself: renaming a link renames the link.
    struct stat info {};
    if (path.empty() || ::lstat(path.c_str(), &info) != 0) {
      // An empty path never reaches lstat, so errno would be left from some earlier call; ENOENT
      // is given for it instead.
      reportMissing(path, path.empty() ? ENOENT : errno);
      allFound = false;
      continue;
    }
    struct stat target {};
    // stat follows links, so a link to a directory is added as that folder, while a dangling link
    // fails here and is listed below as itself.
    if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
      const auto directory = canonicalDirectory(path);
      if (!directory) {
        reportMissing(path, errno);
        allFound = false;
        continue;
      }
      addFolder(list, *directory, folders);
      continue;
    }
    const auto slash = path.rfind('/');
    // The slash stays with the parent: "a/b.txt" gives "a/" and "b.txt", and "/b.txt" gives "/"
    // rather than an empty path. A bare "b.txt" gives ".".
    const std::string parent = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    // Only the parent is resolved; resolving the whole path would replace a link by its target.
    const auto directory = canonicalDirectory(parent);
    if (!directory) {
      reportMissing(path, errno);
      allFound = false;
      continue;
    }
    appendEntries(list, {path.substr(slash == std::string::npos ? 0 : slash + 1)}, *directory);
  }
  return allFound;
}

}  // namespace lumo::cli
