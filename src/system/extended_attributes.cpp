// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/extended_attributes.h"

#include <sys/xattr.h>
#include <cerrno>
#include <string>
#include <string_view>

namespace lumo {

namespace {

bool isUnsupported(int error) { return error == ENOTSUP || error == ENOSYS; }

// The whole list or value, asked for again when it grew between the two calls.
template <typename Ask>
bool askWhole(Ask ask, std::string& bytes) {
  for (;;) {
    const ssize_t size = ask(nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : ask(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// An attribute that only the kernel or a privileged process may set; not having it on the
// new file is what any unprivileged copy gives, like the owner that cannot be given away.
bool isPrivileged(std::string_view name) { return name.starts_with("security.") || name.starts_with("trusted."); }

bool hasName(std::string_view names, std::string_view name) {
  for (std::size_t at = 0; at < names.size();) {
    const std::string_view held(names.data() + at);
    if (held == name) return true;
    at += held.size() + 1;
  }
  return false;
}

}  // namespace

bool copyExtendedAttributes(int from, int to) {
  std::string names;
  if (!askWhole([&](char* list, std::size_t size) { return ::flistxattr(from, list, size); }, names))
    return isUnsupported(errno);
  std::string value;
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    if (name.empty()) continue;
    if (!askWhole([&](char* data, std::size_t size) { return ::fgetxattr(from, name.c_str(), data, size); }, value)) {
      if (errno == ENODATA) continue;  // removed since the list was made
      if (isPrivileged(name)) continue;
      return false;
    }
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0) continue;
    if (isPrivileged(name) && (errno == EPERM || errno == EACCES || isUnsupported(errno))) continue;
    return false;
  }
  // What the new file got on its own and the old one lacks (an ACL inherited from the
  // directory's default ACL) goes again.
  std::string newNames;
  if (!askWhole([&](char* list, std::size_t size) { return ::flistxattr(to, list, size); }, newNames)) return false;
  for (std::size_t at = 0; at < newNames.size();) {
    const std::string name(newNames.c_str() + at);
    at += name.size() + 1;
    if (name.empty() || isPrivileged(name) || hasName(names, name)) continue;
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
  }
  return true;
}

}  // namespace lumo
