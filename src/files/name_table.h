// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "files/directory_listings.h"
#include "files/directory_names.h"
#include "files/name_index.h"

namespace lumo {

// The names a rename plan works with in one directory (rename_plan.cpp).

inline constexpr std::size_t noMove = static_cast<std::size_t>(-1);

// Every name the moves of one directory use, once, with what the planning asks of it.
struct NameFacts {
  bool listed = false;           // the directory holds an entry of this name
  std::size_t owner = noMove;    // the first move whose source it is, when the source is there
  std::size_t firstTo = noMove;  // the first move whose target it is
  FileIdentity identity;         // the file it holds, where the directory said
};

// The names the moves use in one directory, each once in one table; then the directory
// tells which of them it holds, by a look-up of each when they are few, or by one read of
// the whole directory through the table when they are many. Everything after that is
// plain indexing.
class NameTable {
 public:
  explicit NameTable(std::size_t expected) : index_(expected) {
    names_.reserve(expected);
    hashes_.reserve(expected);
    facts_.reserve(expected);
  }

  // The number of a name in the table, added when new.
  std::size_t number(std::string_view name, std::size_t hash) {
    const auto next = static_cast<std::uint32_t>(names_.size());
    const std::uint32_t found = index_.insert(next, name, hash, nameOf());
    if (found == next) {
      names_.push_back(name);
      hashes_.push_back(hash);
      facts_.emplace_back();
    }
    return found;
  }
  void prefetch(std::size_t hash) const { index_.prefetch(hash); }

  // Which names of the table the directory holds, and with which files. True when the
  // names were read from the directory's listing, spelled as they are stored; false when
  // each was looked up, which on a file system that ignores case also finds "A.txt" for
  // "a.txt".
  bool findNamesIn(const DirectoryNames& directory, DirectoryListings* listings);
  // Which names of the table the directory's listing spells as they are; nothing when it
  // cannot be read.
  std::optional<std::vector<bool>> spelledIn(const DirectoryNames& directory) const;

  NameFacts& operator[](std::size_t number) { return facts_[number]; }

 private:
  // How the table finds a name by its number.
  struct NameOf {
    const std::vector<std::string_view>& names;
    std::string_view operator()(std::uint32_t n) const { return names[n]; }
  };
  NameOf nameOf() const { return {names_}; }

  NameIndex index_;
  std::vector<std::string_view> names_;  // views of the moves' own names
  std::vector<std::size_t> hashes_;
  std::vector<NameFacts> facts_;
};

}  // namespace lumo
