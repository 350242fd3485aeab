// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/list_sort.h"

#include <sys/stat.h>

#include <algorithm>
#include <numeric>

#include "rules/date_fields.h"
#include "rules/naming_tags.h"
#include "system/cut_short_edits.h"
#include "system/work_in_order.h"
#include "text/natural_order.h"

namespace lumo {

namespace {

// A date as one number that orders as the date does: yyyyMMddHHmmss.
std::int64_t dateNumber(const LocalDateTime& date) {
  // Every later part takes two decimal places, so 2024-03-05 07:08:09 becomes 20240305070809 and a
  // greater year outweighs whatever follows it.
  std::int64_t number = date.year;
  for (const int part : {date.month, date.day, date.hour, date.minute, date.second}) number = number * 100 + part;
  return number;
}

// The number a track text begins with; the tag readers have cut it at its "/".
std::optional<std::int64_t> trackNumber(std::string_view text) {
  std::int64_t number = 0;
  std::size_t digits = 0;
  // Eighteen digits fit a 64-bit integer whatever they are, so the sum cannot overflow; digits
  // beyond them are ignored. "07" gives 7, "12b" gives 12, and "A3" gives nothing.
  for (; digits < text.size() && digits < 18 && text[digits] >= '0' && text[digits] <= '9'; ++digits)
    number = number * 10 + (text[digits] - '0');
  if (digits == 0) return std::nullopt;
  return number;
}

// Runs on the worker threads of readSortValues, so it only reads what they share. Nothing as the
// result sends the file to the end of the sorted list.
std::optional<std::int64_t> valueOf(const std::string& path, SortKey key, const TagNamingOptions& tags,
                                    const CutShortEdits& edits) {
  struct stat status {};
  switch (key) {
    case SortKey::Name: return std::nullopt;
    case SortKey::Modified:
    case SortKey::Size:
      // A link counts by what it points to, as a file manager shows it; a broken one by itself.
      if (::stat(path.c_str(), &status) != 0 && ::lstat(path.c_str(), &status) != 0) return std::nullopt;
      if (key == SortKey::Size) return status.st_size;
      // Counted in nanoseconds, so that files changed within the same second still sort by time.
      return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    case SortKey::Taken: {
      const std::optional<FileDates> dates = readFileDates(path, {.taken = true});
      if (!dates) return std::nullopt;
      return dateNumber(dates->taken);
    }
    case SortKey::Track: {
      const FileNamingTags read = readNamingTags(path, tags, edits, TagsToRead::id3v2First);
      if (!read.opened || !read.tags.hasTag()) return std::nullopt;
      return trackNumber(read.tags.text(read.tags.usesV1(false), PatternField::Track));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<SortKey> sortKeyNamed(std::string_view name) {
  // The index in sortKeyNames is cast straight to the enum, so both must keep the same order:
  // "size" at index 2 is SortKey::Size. Letter case counts.
  for (std::size_t i = 0; i < sortKeyNames.size(); ++i)
    if (sortKeyNames[i] == name) return static_cast<SortKey>(i);
  return std::nullopt;
}

std::optional<SortValues> readSortValues(const std::vector<std::string>& paths, SortKey key,
                                         const TagNamingOptions& tags, const std::function<bool()>& keepGoing) {
  SortValues values;
  // Empty values, not nothing, as nothing tells the caller that the reading was stopped.
  if (key == SortKey::Name) return values;
  // Sized up front, so each result goes to the index of its path and a file without a value still
  // holds its place.
  values.resize(paths.size());
  // The tags are read as every reader does, after the files a batch cut short are settled;
  // when there are any, one file after another, so that settling them never meets itself.
  const CutShortEdits edits = key == SortKey::Track ? CutShortEdits::find(tags.savedDirectory) : CutShortEdits();
  if (!workInOrder<std::optional<std::int64_t>>(
          paths.size(), edits.empty() ? readThreads : 1,
          [&](std::size_t i) { return valueOf(paths[i], key, tags, edits); },
          [&](std::size_t i, std::optional<std::int64_t>&& value) { values[i] = value; }, keepGoing))
    return std::nullopt;
  return values;
}

std::vector<std::string> pathsOf(const FileList& list) {
  std::vector<std::string> paths;
  paths.reserve(list.count());
  for (const FileEntry& entry : list.entries) paths.push_back(entry.directory + entry.oldName);
  return paths;
}

bool sortList(FileList& list, SortKey key, bool reverse, const SortValues& values) {
  // Checked before anything moves, as the comparison below indexes the values by row.
  if (key != SortKey::Name && values.size() != list.count()) return false;
  // Row numbers are sorted instead of the entries, since the values belong to the rows as they
  // stand now. Values 30, none, 10 give the order 2, 0, 1, and in reverse 0, 2, 1.
  std::vector<std::size_t> order(list.count());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const std::vector<FileEntry>& entries = list.entries;
  if (key == SortKey::Name) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      // Reverse swaps the operands rather than turning the finished order round, which would also
      // flip entries of equal names.
      return reverse ? naturalLess(entries[b].oldName, entries[a].oldName)
                     : naturalLess(entries[a].oldName, entries[b].oldName);
    });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const std::optional<std::int64_t>& left = values[a];
      const std::optional<std::int64_t>& right = values[b];
      // Decided before `reverse` is looked at, so missing values stay last both ways. Two missing
      // values count as equal, which the sort needs for a consistent order.
      if (!left || !right) return left.has_value() && !right.has_value();
      return reverse ? *right < *left : *left < *right;
    });
  }
  // The values are not moved along: after this they no longer match the rows, and another sort by
  // value needs them read again or rearranged.
  reorderEntries(list, order);
  return true;
}

void sortList(FileList& list, SortKey key, bool reverse, const TagNamingOptions& tags) {
  const std::optional<SortValues> values = readSortValues(pathsOf(list), key, tags);
  if (values) sortList(list, key, reverse, *values);
}

}  // namespace lumo
