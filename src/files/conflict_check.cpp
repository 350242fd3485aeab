#include "files/conflict_check.h"

#include <algorithm>
#include <vector>

namespace lumo {

std::size_t markConflicts(FileList& list, std::size_t count, RenameOrder order, DirectoryListings* listings) {
  count = std::min(count, list.count());
  std::vector<RenameRequest> requests;
  requests.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const FileEntry& entry = list.entries[i];
    requests.push_back({entry.directory, entry.oldName, entry.newName, i});
  }
  const RenamePlan plan = planRenames(requests, order, false, listings);
  std::size_t marked = 0;
  std::size_t firstChanged = list.count();
  std::size_t lastChanged = 0;
  for (std::size_t i = 0; i < list.count(); ++i) {
    FileEntry& entry = list.entries[i];
    NameConflict& conflict = entry.conflict;
    NameConflict found = i < count ? plan.moves[i].conflict : NameConflict{};
    if (found.kind == ConflictKind::NoName && entry.noNameReason == NoNameReason::EmptyTags)
      found.kind = ConflictKind::EmptyTags;
    if (isConflict(found.kind)) ++marked;
    if (conflict == found) continue;
    conflict = found;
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
