// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_list.h"

#include <algorithm>

namespace lumo {

namespace {

template <typename... Args>
void emit(const std::function<void(Args...)>& callback, Args... args) {
  if (callback) callback(args...);
}

// Removing many scattered rows one range at a time would cost a view one move of the
// rows behind each range; past this many ranges a reset is cheaper.
constexpr std::size_t maxRangesBeforeReset = 32;

// The rows sorted, each once, those past the end left out.
std::vector<std::size_t> sortedRows(std::vector<std::size_t> rows, std::size_t count) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  while (!rows.empty() && rows.back() >= count) rows.pop_back();
  return rows;
}

}  // namespace

void appendEntries(FileList& list, const std::vector<std::string>& names, const std::string& directory) {
  clearNamingStatuses(list);
  if (names.empty()) return;
  const std::size_t first = list.entries.size();
  emit(list.events.beforeInsert, first, first + names.size() - 1);
  // Grown by at least half at a time: many appends of one name each (a command line
  // of single files) must not copy the whole list every time.
  if (const std::size_t needed = first + names.size(); needed > list.entries.capacity())
    list.entries.reserve(std::max(needed, list.entries.capacity() + list.entries.capacity() / 2));
  for (const std::string& name : names) {
    FileEntry entry;
    entry.oldName = name;
    entry.directory = directory;
    list.entries.push_back(std::move(entry));
  }
  emit(list.events.afterInsert);
}

void appendFolderEntry(FileList& list, const std::string& name, const std::string& directory) {
  appendEntries(list, {name}, directory);
  list.entries.back().isFolder = true;
  notifyChanged(list, list.count() - 1, list.count() - 1);
}

std::string shownNewName(const FileList& list, const FileEntry& entry) {
  if (entry.newDirectory == 0 || entry.newName.empty()) return entry.newName;
  const std::string& folder = newDirectoryOf(list, entry);
  if (folder.starts_with(entry.directory)) return folder.substr(entry.directory.size()) + entry.newName;
  return folder + entry.newName;
}

void clearNamingStatuses(FileList& list) {
  if (list.entries.empty() || list.entries.front().namingStatus.empty()) return;
  for (FileEntry& entry : list.entries) {
    entry.namingStatus.clear();
    entry.statusIcon = StatusIcon::None;
  }
  notifyChanged(list, 0, list.entries.size() - 1);
}

void removeRows(FileList& list, std::vector<std::size_t> rows) {
  rows = sortedRows(std::move(rows), list.count());
  if (rows.empty()) return;

  // Contiguous ranges, so that the view hears of each block once.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (const std::size_t row : rows) {
    if (!ranges.empty() && ranges.back().second + 1 == row)
      ranges.back().second = row;
    else
      ranges.emplace_back(row, row);
  }

  if (ranges.size() > maxRangesBeforeReset) {
    emit(list.events.beforeReset);
    std::vector<bool> removed(list.entries.size(), false);
    for (const std::size_t row : rows) removed[row] = true;
    std::size_t index = 0;
    std::erase_if(list.entries, [&](const FileEntry&) { return removed[index++]; });
    emit(list.events.afterReset);
    return;
  }
  // From the last range to the first, so the earlier rows keep their numbers.
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    emit(list.events.beforeRemove, range->first, range->second);
    list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(range->first),
                       list.entries.begin() + static_cast<std::ptrdiff_t>(range->second) + 1);
    emit(list.events.afterRemove);
  }
}

void clearEntries(FileList& list) {
  emit(list.events.beforeReset);
  list.entries.clear();
  emit(list.events.afterReset);
}

std::vector<std::size_t> shiftRows(FileList& list, std::vector<std::size_t> rows, bool up) {
  rows = sortedRows(std::move(rows), list.count());
  if (rows.empty()) return rows;
  std::vector<FileEntry>& entries = list.entries;
  if (up) {
    std::size_t stuck = 0;  // rows above this one are selected ones that could not move
    for (std::size_t& row : rows) {
      if (row == stuck) {
        ++stuck;
        continue;
      }
      std::swap(entries[row - 1], entries[row]);
      --row;
    }
  } else {
    std::size_t stuck = entries.size() - 1;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      if (*row == stuck) {
        --stuck;
        continue;
      }
      std::swap(entries[*row], entries[*row + 1]);
      ++*row;
    }
  }
  notifyChanged(list, rows.front() == 0 ? 0 : rows.front() - 1, std::min(rows.back() + 1, entries.size() - 1));
  return rows;
}

std::vector<std::size_t> moveRowsTo(FileList& list, std::vector<std::size_t> rows, std::size_t destination) {
  rows = sortedRows(std::move(rows), list.count());
  destination = std::min(destination, list.count());
  if (rows.empty()) return rows;
  std::vector<bool> moving(list.count(), false);
  for (const std::size_t row : rows) moving[row] = true;
  // The rows that stay, with the moving ones put in before the destination.
  std::vector<std::size_t> order;
  order.reserve(list.count());
  std::size_t first = 0;
  for (std::size_t row = 0; row <= list.count(); ++row) {
    if (row == destination) {
      first = order.size();
      order.insert(order.end(), rows.begin(), rows.end());
    }
    if (row < list.count() && !moving[row]) order.push_back(row);
  }
  reorderEntries(list, order);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = first + i;
  return rows;
}

void reorderEntries(FileList& list, const std::vector<std::size_t>& order) {
  if (order.size() != list.count()) return;
  std::vector<FileEntry> reordered;
  reordered.reserve(order.size());
  std::size_t first = order.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    reordered.push_back(std::move(list.entries[order[i]]));
    if (order[i] != i) {
      first = std::min(first, i);
      last = i;
    }
  }
  list.entries = std::move(reordered);
  notifyChanged(list, first, last);
}

void notifyChanged(const FileList& list, std::size_t first, std::size_t last) {
  if (first <= last && last < list.entries.size()) emit(list.events.changed, first, last);
}

}  // namespace lumo
