// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/name_table.h"

namespace lumo {

// Fills in, for each name of the table, whether a directory holds it and as which file. Many names
// are matched against one bulk listing; few names, or a listing that can't be had, go to the
// directory one at a time. Results land in facts_ under the name's number, which also indexes
// names_ and hashes_. The bulk paths only ever set `listed`, so they count on facts still at their
// defaults.
bool NameTable::findNamesIn(const DirectoryNames& directory, DirectoryListings* listings) {
  const std::uint64_t device = directory.identity().device;
  const auto visit = [&](std::string_view name, std::uint64_t inode) {
    const std::uint32_t number = index_.find(name, NameIndex::hashOf(name), nameOf());
    if (number == NameIndex::none) return;
    facts_[number].listed = true;
    if (inode != 0) facts_[number].identity = {device, inode};
  };
  if (names_.size() > DirectoryNames::fewNames) {
    if (listings) {
      // The moves' names looked up in the listing, in the order of the list: the listing
      // is compact, and the names it is compared with are read in turn.
      if (DirectoryListing* listing = listings->listingOf(directory)) {
        std::vector<std::uint32_t> found;
        for (std::size_t n = 0; n < names_.size(); ++n) {
          // The bound keeps the look-ahead inside hashes_: with 20 names, n = 0 to 11 prefetch and
          // the last eight don't.
          if (n + NameIndex::prefetchDistance < names_.size())
            listing->prefetch(hashes_[n + NameIndex::prefetchDistance]);
          const DirectoryListing::Entry* entry = listing->find(names_[n], hashes_[n]);
          if (!entry) continue;
          facts_[n].listed = true;
          if (entry->inode != 0) facts_[n].identity = {device, entry->inode};
          if (!listing->arranged) found.push_back(static_cast<std::uint32_t>(entry - listing->entries.data()));
        }
        if (!listing->arranged) listing->arrange(found);
        return true;
      }
    } else if (directory.readEntries(visit)) {
      return true;
    }
  }
  // Both fields are assigned for every name, so nothing a broken-off read marked survives.
  for (std::size_t n = 0; n < names_.size(); ++n) {
    const auto identity = directory.find(names_[n]);
    facts_[n].listed = identity.has_value();
    facts_[n].identity = identity.value_or(FileIdentity{});
  }
  return false;
}

std::optional<std::vector<bool>> NameTable::spelledIn(const DirectoryNames& directory) const {
  std::vector<bool> spelled(names_.size(), false);
  const bool read = directory.readEntries([&](std::string_view name, std::uint64_t) {
    const std::uint32_t number = index_.find(name, NameIndex::hashOf(name), nameOf());
    if (number != NameIndex::none) spelled[number] = true;
  });
  // A partial read would show unreached names as absent, so it yields no answer at all.
  if (!read) return std::nullopt;
  return spelled;
}

}  // namespace lumo
