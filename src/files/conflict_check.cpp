// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/conflict_check.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "files/name_index.h"

namespace lumo {

namespace {

// The marks a check found, by entry, in entry order: the entries not named have none.
using FoundMarks = std::vector<std::pair<std::size_t, NameConflict>>;

// The check of a long list of one folder in which no move can wait on another: no two
// entries get the same new name, and no new name is one the folder holds, but for an
// entry's own. Then in either order every move is free, and all an entry can be marked
// with is its own fault: no new name, a name no file may have, or a second entry of a file
// an earlier one moves. That is what a keystroke on a long list mostly meets, and it needs
// no plan. Nothing when the list calls for the plan.
std::optional<FoundMarks> marksWithoutWaits(const FileList& list, std::size_t count, DirectoryListings& listings) {
  if (count <= DirectoryNames::fewNames) return std::nullopt;
  const std::string& path = list.entries[0].directory;
  const DirectoryNames directory = DirectoryNames::open(path);
  if (!directory.isOpen()) return std::nullopt;
  DirectoryListing* listing = listings.listingOf(directory);
  if (!listing) return std::nullopt;

  constexpr std::uint32_t unowned = NameIndex::none;
  std::vector<std::uint32_t> ownerOfListed(listing->entries.size(), unowned);
  NameIndex targets(count);
  const auto targetOf = [&](std::uint32_t i) -> std::string_view { return list.entries[i].newName; };
  // A listing that serves a second check is laid out for the checks to come; one read for a
  // single check (lumo-rename's) is not worth the memory of a second copy.
  const bool arrange = !listing->arranged && listing->checks > 1;
  std::vector<std::uint32_t> sourcesInOrder;
  if (arrange) sourcesInOrder.reserve(count);
  // One walk over the entries, which are many and large: each entry's names are hashed a
  // few entries ahead of their look-ups, and the slots those start at fetched meanwhile.
  constexpr std::size_t ahead = NameIndex::prefetchDistance;
  struct Hashes {
    std::size_t from = 0;
    std::size_t to = 0;
  };
  Hashes hashes[ahead];
  const auto hashAhead = [&](std::size_t i) {
    const FileEntry& entry = list.entries[i];
    Hashes& hash = hashes[i % ahead];
    hash = {NameIndex::hashOf(entry.oldName), NameIndex::hashOf(entry.newName)};
    __builtin_prefetch(entry.directory.data());
    listing->prefetch(hash.from);
    listing->prefetch(hash.to);
    targets.prefetch(hash.to);
  };
  for (std::size_t i = 0; i < ahead && i < count; ++i) hashAhead(i);
  FoundMarks found;
  for (std::size_t i = 0; i < count; ++i) {
    const FileEntry& entry = list.entries[i];
    const Hashes hash = hashes[i % ahead];
    if (i + ahead < count) hashAhead(i + ahead);
    if (entry.directory != path || entry.newDirectory != 0) return std::nullopt;  // a move into another folder
    if (const DirectoryListing::Entry* source = listing->find(entry.oldName, hash.from)) {
      const auto listed = static_cast<std::uint32_t>(source - listing->entries.data());
      if (ownerOfListed[listed] != unowned) {
        found.push_back({i, {ConflictKind::SameFile, ownerOfListed[listed]}});
        continue;
      }
      ownerOfListed[listed] = static_cast<std::uint32_t>(i);
      if (arrange) sourcesInOrder.push_back(listed);
    }
    if (const ConflictKind problem = nameProblem(entry.newName, directory.nameMax(), directory.nameMeasure());
        problem != ConflictKind::None) {
      found.push_back({i, {problem}});
      continue;
    }
    if (targets.insert(static_cast<std::uint32_t>(i), entry.newName, hash.to, targetOf) != i) return std::nullopt;
    if (entry.newName != entry.oldName && listing->find(entry.newName, hash.to)) return std::nullopt;
  }
  // The next check asks for the sources in this order again.
  if (arrange) listing->arrange(sourcesInOrder);
  listings.dropUnused();
  return found;
}

FoundMarks marksOfPlan(const FileList& list, std::size_t count, RenameOrder order, DirectoryListings* listings) {
  std::vector<RenameRequest> requests;
  requests.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const FileEntry& entry = list.entries[i];
    requests.push_back({entry.directory, entry.oldName, entry.newName, i, entry.isFolder, newDirectoryOf(list, entry)});
  }
  const RenamePlan plan = planRenames(requests, order, false, listings);
  FoundMarks found;
  for (std::size_t i = 0; i < count; ++i)
    if (plan.moves[i].conflict) found.push_back({i, plan.moves[i].conflict});
  return found;
}

}  // namespace

std::size_t markConflicts(FileList& list, std::size_t count, RenameOrder order, DirectoryListings* listings) {
  count = std::min(count, list.count());
  std::optional<FoundMarks> found;
  if (listings) found = marksWithoutWaits(list, count, *listings);
  if (!found) found = marksOfPlan(list, count, order, listings);
  std::size_t marked = 0;
  std::size_t firstChanged = list.count();
  std::size_t lastChanged = 0;
  auto next = found->begin();
  for (std::size_t i = 0; i < list.count(); ++i) {
    FileEntry& entry = list.entries[i];
    NameConflict& conflict = entry.conflict;
    NameConflict mark;
    if (next != found->end() && next->first == i) mark = (next++)->second;
    if (mark.kind == ConflictKind::NoName && entry.noNameReason == NoNameReason::EmptyTags)
      mark.kind = ConflictKind::EmptyTags;
    if (isConflict(mark.kind)) ++marked;
    if (conflict == mark) continue;
    conflict = mark;
    firstChanged = std::min(firstChanged, i);
    lastChanged = i;
  }
  notifyChanged(list, firstChanged, lastChanged);
  return marked;
}

std::string markText(const FileEntry& entry) {
  if (entry.conflict.kind == ConflictKind::NoName) {
    if (entry.noNameReason == NoNameReason::ExpressionGaveUp) return "正则表达式匹配步数过多，已停止";
    if (entry.noNameReason == NoNameReason::TagStatus && !entry.tagStatus.empty()) return entry.tagStatus;
  }
  return conflictText(entry.conflict);
}

}  // namespace lumo
