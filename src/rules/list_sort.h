// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_list.h"
#include "rules/naming_options.h"

namespace lumo {

// What the list is sorted by: the name in natural order, the modification time, the size,
// the date taken (as the field <taken> gives it: EXIF DateTimeOriginal, else the
// modification time), or the track number of the tags ("#4", the number before a "/").
enum class SortKey { Name, Modified, Size, Taken, Track };

// The names the command line gives the keys, in the order of the enum.
inline constexpr std::array<std::string_view, 5> sortKeyNames{"name", "mtime", "size", "taken", "track"};
std::optional<SortKey> sortKeyNamed(std::string_view name);

// The value each file is sorted by, in the order of the paths; nothing for a file that has
// none (one that is gone, one without a track number). The name needs no values.
using SortValues = std::vector<std::optional<std::int64_t>>;

// Looks at each file for its value, several at a time (workInOrder), a track number as
// names from tags read it (`tags`). `keepGoing`, when given, is asked before each value is
// taken; nothing when it said stop.
std::optional<SortValues> readSortValues(const std::vector<std::string>& paths, SortKey key,
                                         const TagNamingOptions& tags, const std::function<bool()>& keepGoing = {});

// The paths of the list's files, in list order, for readSortValues.
std::vector<std::string> pathsOf(const FileList& list);

// Sorts the list by the key, ascending or with `reverse` descending, with the values read
// for its files (ignored for the name). The sort is stable: entries of equal value keep
// their order, in either direction, and entries without a value come last in either.
// Values that are not one per entry leave the list as it is; false then.
bool sortList(FileList& list, SortKey key, bool reverse, const SortValues& values);

// Reads the values and sorts, in one go.
void sortList(FileList& list, SortKey key, bool reverse, const TagNamingOptions& tags);

}  // namespace lumo
