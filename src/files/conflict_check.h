#pragma once

#include <cstddef>

#include "files/file_list.h"
#include "files/rename_plan.h"

namespace lumo {

// The conflict check of a preview: plans a pass over entries 0..count-1 as they would
// be renamed in `order` and marks each entry whose new name cannot be taken (see
// planRenames); the marks of the other entries are cleared, and the rows whose mark
// changed are redrawn. Nothing moves. Returns the number of entries marked. `listings`,
// kept from one check to the next, spares reading a directory that did not change.
std::size_t markConflicts(FileList& list, std::size_t count, RenameOrder order, DirectoryListings* listings = nullptr);

}  // namespace lumo
