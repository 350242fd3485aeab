// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup_paths.h"

#include "ui/main_window.h"

namespace lumo {

namespace {

// Turns command line arguments into full paths by text alone, without asking the file system, and
// hands them to the window as a drop. With "/home/u" as working directory, "./a//b" is joined to
// "/home/u/./a//b" and rebuilt step by step as "/home/u/a/b". A trailing slash goes too.
std::string fullPath(const std::string& argument, const std::string& workingDirectory) {
  const std::string path = argument.starts_with('/') ? argument : workingDirectory + '/' + argument;
  std::string result;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view step(path.data() + start, end - start);
    if (!step.empty() && step != ".") {
      result += '/';
      result += step;
    }
    start = end + 1;
  }
  // "/" and "/." yield no steps at all, and the root must not become an empty path.
  return result.empty() ? std::string("/") : result;
}

}  // namespace

std::vector<std::string> startupPaths(const std::vector<std::string>& arguments, const std::string& workingDirectory) {
  std::vector<std::string> paths;
  for (const std::string& argument : arguments) {
    // A relative path cannot be placed when the working directory is unknown.
    if (argument.empty() || (!argument.starts_with('/') && workingDirectory.empty())) continue;
    paths.push_back(fullPath(argument, workingDirectory));
  }
  return paths;
}

void addStartupPaths(MainWindow& window, const std::vector<std::string>& arguments,
                     const std::string& workingDirectory) {
  const std::vector<std::string> paths = startupPaths(arguments, workingDirectory);
  // When every argument was skipped, the window is not called.
  if (!paths.empty()) window.addDroppedPaths(paths);
}

}  // namespace lumo
