// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "files/directory_listings.h"
#include "files/file_list.h"

namespace lumo {

// How many of entries 0..count-1, marked by a conflict check in RenameOrder::List, cannot
// take their new name only because a file of the list that moves later still holds it (a
// swap, a chain, a cycle), so that RenameOrder::Auto would rename them: the count behind
// the hint to switch the order. Nothing moves; the marks stay as they are. `listings` as
// for markConflicts.
std::size_t conflictsTheAutoOrderResolves(const FileList& list, std::size_t count,
                                          DirectoryListings* listings = nullptr);

}  // namespace lumo
