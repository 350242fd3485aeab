// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/directory_listings.h"

namespace lumo {

namespace {

// Keeps directory listings by device and inode and finds names in them by hash. listingOf hands
// out the kept listing while its stamp equals the directory's, and otherwise reads the directory
// again into one string of names, entries that point into it, and an index. The index works with
// entry numbers, which ListedName turns back into names, so a change to the order of entries calls
// for indexEntries.
struct ListedName {
  const DirectoryListing& listing;
  std::string_view operator()(std::uint32_t e) const { return listing.nameOf(listing.entries[e]); }
};

}  // namespace

const DirectoryListing::Entry* DirectoryListing::find(std::string_view name, std::size_t hash) const {
  const std::uint32_t e = index.find(name, hash, ListedName{*this});
  return e == NameIndex::none ? nullptr : &entries[e];
}

void DirectoryListing::indexEntries() {
  index = NameIndex(entries.size());
  for (std::uint32_t e = 0; e < entries.size(); ++e)
    index.insert(e, nameOf(entries[e]), entries[e].hash, ListedName{*this});
}

void DirectoryListing::arrange(const std::vector<std::uint32_t>& first) {
  // Keeps an entry from being laid out twice: with entries a, b, c and first = {2}, the first loop
  // places c and the second a and b.
  std::vector<bool> placed(entries.size(), false);
  std::vector<Entry> arranged;
  arranged.reserve(entries.size());
  std::string arrangedNames;
  arrangedNames.reserve(names.size());
  const auto place = [&](std::uint32_t e) {
    if (placed[e]) return;
    placed[e] = true;
    // The size of arrangedNames is where this name will begin, so the entry must be pushed before
    // the name is appended.
    arranged.push_back(
        {static_cast<std::uint32_t>(arrangedNames.size()), entries[e].length, entries[e].inode, entries[e].hash});
    arrangedNames.append(nameOf(entries[e]));
  };
  for (const std::uint32_t e : first) place(e);
  for (std::uint32_t e = 0; e < entries.size(); ++e) place(e);
  // Replaced only now, because place reads the old entries and names throughout.
  entries = std::move(arranged);
  names = std::move(arrangedNames);
  indexEntries();
  this->arranged = true;
}

DirectoryListing* DirectoryListings::listingOf(const DirectoryNames& directory) {
  Kept& kept = kept_[{directory.identity().device, directory.identity().inode}];
  kept.used = true;
  DirectoryListing& listing = kept.listing;
  const FileStamp& now = directory.stamp();
  // A listing without entries, whether new or of an empty directory, is read anew each time.
  if (!listing.entries.empty() && listing.stamp == now) {
    ++listing.checks;
    return &listing;
  }
  listing = {};
  listing.checks = 1;
  const bool read = directory.readEntries([&](std::string_view name, std::uint64_t inode) {
    listing.entries.push_back({static_cast<std::uint32_t>(listing.names.size()),
                               static_cast<std::uint32_t>(name.size()), inode, NameIndex::hashOf(name)});
    listing.names.append(name);
  });
  if (!read) {
    // This destroys the listing that the references above point to; nothing may use them
    // afterwards.
    kept_.erase({directory.identity().device, directory.identity().inode});
    return nullptr;
  }
  // Read once into buffers that grew twofold; the list it is kept beside may be long.
  listing.entries.shrink_to_fit();
  listing.names.shrink_to_fit();
  listing.indexEntries();
  // Kept for the next check only when the stamp will tell: otherwise it never matches.
  if (directory.stampFollowsNames() && !isRecentlyChanged(now)) listing.stamp = now;
  return &listing;
}

void DirectoryListings::dropUnused() {
  // Erasing comes before the flags are cleared; the other way round, every listing would go.
  // Pointers from listingOf to a dropped listing end here.
  std::erase_if(kept_, [](const auto& item) { return !item.second.used; });
  for (auto& [identity, kept] : kept_) kept.used = false;
}

}  // namespace lumo
