// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumo::test {

// Extended attributes and ACLs as the kernel stores them, for tests that check that a file
// keeps them through a rewrite.

inline bool setAttribute(const std::string& path, const char* name, std::string_view value) {
  return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

inline std::optional<std::string> attribute(const std::string& path, const char* name) {
  std::string value(64 * 1024, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

// The value of "system.posix_acl_access" for an ACL that gives `uid` read access beside the
// owner's read and write: version 2, then (tag, permissions, id) entries in tag order.
inline std::string aclGivingUser(std::uint32_t uid) {
  std::string value;
  const auto put = [&value](std::uint32_t number, int bytes) {
    for (int i = 0; i < bytes; ++i) value += static_cast<char>((number >> (8 * i)) & 0xFF);
  };
  constexpr std::uint32_t noId = 0xFFFFFFFF;
  put(2, 4);
  const struct {
    std::uint16_t tag, permissions;
    std::uint32_t id;
  } entries[] = {{0x01, 6, noId}, {0x02, 4, uid}, {0x04, 4, noId}, {0x10, 4, noId}, {0x20, 0, noId}};
  for (const auto& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return value;
}

inline ino_t inodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace lumo::test
