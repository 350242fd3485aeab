// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// Paths as the file system takes them: bytes, "/" between the parts.

// A path split at its last "/": the directory up to and including it (empty when the
// path has no "/"), and the name after it.
struct PathParts {
  std::string directory;
  std::string name;
};
PathParts splitPath(std::string_view path);

// The directory part of a path in the form open(2) takes: "." for a bare name.
std::string openableDirectory(std::string_view path);

// The path made absolute against the working directory, without resolving links or "..";
// an absolute path stays as given. Nothing when the working directory cannot be told.
std::optional<std::string> absolutePath(const std::string& path);

// The absolute path with every link, "." and ".." resolved (realpath(3)); nothing when
// the path or a directory on it does not exist or cannot be searched.
std::optional<std::string> canonicalPath(const std::string& path);

// True when the path names something that exists and is not a directory (a link counts
// by what it points to).
bool isExistingFile(const std::string& path);

// True when the path names a directory (a link counts by what it points to).
bool isExistingDirectory(const std::string& path);

}  // namespace lumo
