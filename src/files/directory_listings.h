// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/directory_names.h"
#include "files/name_index.h"

namespace lumo {

// The names one directory held at one moment, each with its inode (0 where the listing's
// number may not be the file's own) and its hash (NameIndex::hashOf).
struct DirectoryListing {
  FileStamp stamp;  // the directory's, when it was read
  struct Entry {
    std::uint32_t begin = 0;  // into names
    std::uint32_t length = 0;
    std::uint64_t inode = 0;
    std::size_t hash = 0;
  };
  std::string names;
  std::vector<Entry> entries;
  NameIndex index{0};  // the entries by name
  // Laid out in the order a check looked names up in (arrange), so that the next check,
  // which asks in that order again, reads the listing in turn rather than at random.
  bool arranged = false;
  // How many checks it served, this one included.
  std::size_t checks = 0;

  std::string_view nameOf(const Entry& entry) const {
    return std::string_view(names).substr(entry.begin, entry.length);
  }
  // The entry of that name (whose hash is given), or nullptr.
  const Entry* find(std::string_view name, std::size_t hash) const;
  void prefetch(std::size_t hash) const { index.prefetch(hash); }
  // Puts these entries (each once) first, in this order, and the others after them.
  void arrange(const std::vector<std::uint32_t>& first);
  // Indexes the entries as they now lie.
  void indexEntries();
};

// Directory listings kept from one conflict check of the preview to the next, so that a
// keystroke does not read a folder of a hundred thousand files again. A listing counts for
// the state of the directory it was read from alone: a name that comes or goes changes the
// directory's mtime and ctime, and the directory is read again. One that changed too lately
// for its stamp to be trusted (isRecentlyChanged), or that lies on a file system whose
// directories others can change (network, FUSE), is read each time.
class DirectoryListings {
 public:
  // The names the directory holds now, or nullptr when it cannot be read.
  DirectoryListing* listingOf(const DirectoryNames& directory);
  // Drops the listings not asked for since the last call.
  void dropUnused();

 private:
  struct Kept {
    DirectoryListing listing;
    bool used = false;
  };
  std::map<std::pair<std::uint64_t, std::uint64_t>, Kept> kept_;
};

}  // namespace lumo
