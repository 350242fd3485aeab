// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/list_filter.h"

#include <vector>

#include "rules/name_split.h"
#include "text/case.h"
#include "text/file_name_text.h"

namespace lumo {

bool matchesFilter(const ListFilter& filter, std::string_view name, std::string_view codePage) {
  if (filter.match == FilterMatch::Extension) return hasExtension(name, filter.pattern);
  return findText(fileNameText(name, codePage), filter.pattern, 0, false).has_value();
}

std::size_t applyListFilter(FileList& list, const ListFilter& filter, std::string_view codePage) {
  const bool removeMatching = filter.action == FilterAction::RemoveMatching;
  // The rows are picked from the last to the first and then removed in one call, which
  // keeps a list of a hundred thousand rows quick to thin out.
  std::vector<std::size_t> doomed;
  for (std::size_t row = list.count(); row-- > 0;)
    if (matchesFilter(filter, list.entries[row].oldName, codePage) == removeMatching) doomed.push_back(row);
  const std::size_t removed = doomed.size();
  removeRows(list, std::move(doomed));
  return removed;
}

}  // namespace lumo
