#include "rules/name_split.h"

namespace lumo {

namespace {

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

NameParts splitName(std::string_view name) {
  // "." is a single byte that never occurs inside a UTF-8 or GBK double-byte character,
  // so the byte search is right for every name the file system can hold.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {std::string(name), {}};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

std::vector<std::string> splitNames(FileList& list, std::size_t n) {
  std::vector<std::string> extensions;
  extensions.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    NameParts parts = splitName(list.entries[k].oldName);
    list.entries[k].newName = std::move(parts.mainName);
    extensions.push_back(std::move(parts.extension));
  }
  return extensions;
}

bool hasExtension(std::string_view name, std::string_view extension) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view tail = name.substr(dot + 1);
  if (tail.size() != extension.size()) return false;
  // Extensions are compared in ASCII upper case, as file types are named.
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (asciiUpper(tail[i]) != asciiUpper(extension[i])) return false;
  return true;
}

}  // namespace lumo
