// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lumo::test {

// Gives tests a scratch directory and small helpers to write, read, list and look up files in it.
// The constructor makes a uniquely named directory and keeps its path with a trailing slash, so
// file names can simply be appended. The destructor first makes the tree accessible, then deletes
// it, ignoring errors because it must not throw. The file helpers throw when they cannot open or
// write a file, which ends the calling test.
TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The root needs owner rights before the iterator below can list it; a subdirectory gets them in
  // the loop body, before the iterator steps down into it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  // Tests may leave read-only directories behind; make them removable first.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
    if (entry.is_directory(ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ignored);
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::string& path) {
  // lstat looks at the name itself, so a symbolic link whose target is gone still counts as
  // existing.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::set<std::string> namesIn(const std::string& directory) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ignored))
    names.insert(entry.path().filename());
  return names;
}

std::string readFixture(std::string_view name) { return readFile(LUMO_TEST_DATA_DIR + std::string(name)); }

}  // namespace lumo::test
