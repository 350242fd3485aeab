// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_list.h"

namespace lumo {

// Thinning out the list in one step: the rows whose name has an extension or contains a
// text are removed, or only those are kept. Only the list changes, never a file.

enum class FilterAction { RemoveMatching, KeepMatching };
enum class FilterMatch { Extension, ContainedText };

struct ListFilter {
  FilterAction action = FilterAction::RemoveMatching;
  FilterMatch match = FilterMatch::Extension;
  // The extension without its dot, or the text to look for (UTF-8).
  std::string pattern;
};

// Whether a name (the file system's bytes) matches. By extension, as hasExtension
// compares them: "MP3" matches "TRACK.Mp3" but neither "mp3" nor "a.mp3.bak", and ".mp3"
// matches nothing. By contained text, anywhere in the name as the list shows it (a name
// that is not UTF-8 read in `codePage`), the extension included, letter case aside also
// beyond ASCII.
bool matchesFilter(const ListFilter& filter, std::string_view name, std::string_view codePage);

// Removes the rows the filter does not keep; it looks at oldName alone. The rows that
// stay keep their order and every field, their new names and statuses included. Returns
// the number of rows removed.
std::size_t applyListFilter(FileList& list, const ListFilter& filter, std::string_view codePage);

}  // namespace lumo
