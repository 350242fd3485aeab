// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/auto_order_hint.h"

#include <algorithm>
#include <vector>

#include "files/rename_plan.h"

namespace lumo {

std::size_t conflictsTheAutoOrderResolves(const FileList& list, std::size_t count, DirectoryListings* listings) {
  count = std::min(count, list.count());
  // Only a target that is taken can be freed by the order; the rest (a duplicate, a name
  // no file can have) is the same in both.
  const auto taken = [](const FileEntry& entry) { return entry.conflict.kind == ConflictKind::Exists; };
  if (std::none_of(list.entries.begin(), list.entries.begin() + static_cast<std::ptrdiff_t>(count), taken)) return 0;
  std::vector<RenameRequest> requests;
  requests.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const FileEntry& entry = list.entries[i];
    requests.push_back({entry.directory, entry.oldName, entry.newName, i});
  }
  const RenamePlan plan = planRenames(requests, RenameOrder::Auto, false, listings);
  std::size_t resolved = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (taken(list.entries[i]) && !plan.moves[i].conflict) ++resolved;
  return resolved;
}

}  // namespace lumo
