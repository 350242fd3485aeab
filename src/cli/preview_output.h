// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "files/file_list.h"

namespace lumo::cli {

// The dry run's report of computed names: one "OLD<TAB>NEW" line per entry (a third
// column with the tag status when `tagStatusColumn`, and a last one with the conflict
// when the name cannot be taken, or why there is none), or with `json` one object {"entries": [{"directory",
// "oldName", "newName", "tagStatus", "conflict"}…]}. Lines escape control characters
// (terminal_text.h); in JSON the names are exact, a byte that is not UTF-8 written
// "\udcXX" (see jsonText).
void printPreview(const FileList& list, bool json, bool tagStatusColumn);

// One line on standard error for each entry that got no new name because of a code page: a
// character the code page cannot hold, or a name it cannot read. Returns how many there were.
std::size_t reportCodingProblems(const FileList& list);

}  // namespace lumo::cli
