// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The passes every order must get right: swaps, cycles, chains in both orders, two
// entries to one name, a target that exists outside the pass, a name too long. Each
// file holds its own original name, so that "b" -> "a" reads: the file now named b was a.

#include <dirent.h>

#include <map>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "support/temp_dir.h"

namespace lumo::test {

struct Rename {
  std::string from;
  std::string to;
};

struct OrderExpectation {
  // per entry: "", "exists", "duplicate:N", "invalid", "tooLong", "sameFile:N", "noName"
  std::vector<std::string> conflicts;
  std::map<std::string, std::string> after;  // name -> original name, after the pass
};

struct RenameCase {
  const char* label;
  std::vector<std::string> others;  // files of the directory outside the pass
  std::vector<Rename> renames;
  OrderExpectation list;
  OrderExpectation automatic;
};

// Creates a file for each rename that has none yet, holding its own name, and lists
// them with their new names.
inline FileList listOf(const TempDir& dir, const std::vector<Rename>& renames) {
  FileList list;
  for (const Rename& r : renames) {
    if (!fileExists(dir.file(r.from))) writeFile(dir.file(r.from), r.from);
    appendEntries(list, {r.from}, dir.path());
    list.entries.back().newName = r.to;
  }
  return list;
}

// name -> content of every entry of the directory, hidden ones included.
inline std::map<std::string, std::string> filesIn(const TempDir& dir) {
  std::map<std::string, std::string> files;
  DIR* stream = opendir(dir.path().c_str());
  while (const dirent* item = readdir(stream)) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") files[name] = readFile(dir.file(name));
  }
  closedir(stream);
  return files;
}

inline const std::string tooLongName = std::string(256, 'x');

inline const std::vector<RenameCase>& renameCases() {
  static const std::vector<RenameCase> cases = {
      {"swap",
       {},
       {{"a", "b"}, {"b", "a"}},
       {{"exists", "exists"}, {{"a", "a"}, {"b", "b"}}},
       {{"", ""}, {{"a", "b"}, {"b", "a"}}}},
      {"cycle-of-3",
       {},
       {{"a", "b"}, {"b", "c"}, {"c", "a"}},
       {{"exists", "exists", "exists"}, {{"a", "a"}, {"b", "b"}, {"c", "c"}}},
       {{"", "", ""}, {{"a", "c"}, {"b", "a"}, {"c", "b"}}}},
      {"chain/waiting-first",
       {},
       {{"a", "b"}, {"b", "c"}},
       {{"exists", ""}, {{"a", "a"}, {"c", "b"}}},
       {{"", ""}, {{"b", "a"}, {"c", "b"}}}},
      {"chain/free-end-first",
       {},
       {{"b", "c"}, {"a", "b"}},
       {{"", ""}, {{"b", "a"}, {"c", "b"}}},
       {{"", ""}, {{"b", "a"}, {"c", "b"}}}},
      {"two-to-one-name",
       {},
       {{"a", "x"}, {"b", "x"}},
       {{"duplicate:1", "duplicate:0"}, {{"x", "a"}, {"b", "b"}}},
       {{"duplicate:1", "duplicate:0"}, {{"x", "a"}, {"b", "b"}}}},
      {"target-exists-outside",
       {"taken"},
       {{"a", "taken"}, {"b", "c"}},
       {{"exists", ""}, {{"a", "a"}, {"c", "b"}, {"taken", "taken"}}},
       {{"exists", ""}, {{"a", "a"}, {"c", "b"}, {"taken", "taken"}}}},
      {"chain-into-an-occupied-name",
       {"taken"},
       {{"a", "b"}, {"b", "taken"}},
       {{"exists", "exists"}, {{"a", "a"}, {"b", "b"}, {"taken", "taken"}}},
       {{"exists", "exists"}, {{"a", "a"}, {"b", "b"}, {"taken", "taken"}}}},
      {"name-too-long",
       {},
       {{"a", tooLongName}, {"b", "c"}},
       {{"tooLong", ""}, {{"a", "a"}, {"c", "b"}}},
       {{"tooLong", ""}, {{"a", "a"}, {"c", "b"}}}},
      {"names-that-are-no-file-names",
       {},
       {{"a", "d/x"}, {"b", ".."}, {"c", ""}},
       {{"invalid", "invalid", "noName"}, {{"a", "a"}, {"b", "b"}, {"c", "c"}}},
       {{"invalid", "invalid", "noName"}, {{"a", "a"}, {"b", "b"}, {"c", "c"}}}},
      {"unchanged-name-holds-its-place",
       {},
       {{"a", "b"}, {"b", "b"}},
       {{"duplicate:1", "duplicate:0"}, {{"a", "a"}, {"b", "b"}}},
       {{"duplicate:1", "duplicate:0"}, {{"a", "a"}, {"b", "b"}}}},
      // The second entry takes no part, also not as a duplicate of the first's new name.
      {"one-file-listed-twice",
       {},
       {{"a", "x"}, {"a", "y"}},
       {{"", "sameFile:0"}, {{"x", "a"}}},
       {{"", "sameFile:0"}, {{"x", "a"}}}},
      {"one-file-listed-twice-to-one-name",
       {},
       {{"a", "x"}, {"a", "x"}},
       {{"", "sameFile:0"}, {{"x", "a"}}},
       {{"", "sameFile:0"}, {{"x", "a"}}}},
      {"swap-inside-a-chain",
       {},
       {{"c", "d"}, {"a", "b"}, {"b", "a"}, {"e", "c"}},
       {{"", "exists", "exists", ""}, {{"a", "a"}, {"b", "b"}, {"c", "e"}, {"d", "c"}}},
       {{"", "", "", ""}, {{"a", "b"}, {"b", "a"}, {"c", "e"}, {"d", "c"}}}},
  };
  return cases;
}

}  // namespace lumo::test
