// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "files/file_list.h"
#include "files/rename_plan.h"

namespace lumo {

// The conflict check of a preview: plans a pass over entries 0..count-1 as they would
// be renamed in `order` and marks each entry whose new name cannot be taken (see
// planRenames), and each that has no new name with why; the marks of the other entries are
// cleared, and the rows whose mark changed are redrawn. Nothing moves. Returns the number
// of entries marked with a conflict (isConflict). `listings`, kept from one check to the
// next, spares reading a directory that did not change.
std::size_t markConflicts(FileList& list, std::size_t count, RenameOrder order, DirectoryListings* listings = nullptr);

// What the new-name cell of an entry says of its mark: the conflict's text, or, for an
// entry without a new name, why it has none (its tag status, when that tells).
std::string markText(const FileEntry& entry);

}  // namespace lumo
