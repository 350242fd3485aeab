#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tags/tag_coding.h"
#include "tags/tag_update.h"

namespace lumo {

// Turns the code-page texts of the ID3v2 tags of many files into Unicode, one file after the
// other, each through the tag update (TagChange::toUnicode): the repair of the window's list
// and of `lumo-rename tags --to-unicode`.
//
// `fileDone` hears each file's outcome as it comes; its ID3v2 step is done (converted),
// unchanged (nothing to convert) or failed. The files are one batch (tag_batch.h), whose
// journal is the undo of the repair. `keepGoing`, when given, is asked before each file and
// stops the run when it says no; the files handed to the batch before are written.
void repairTagsToUnicode(const std::vector<std::string>& paths, const TagCoding& coding, const TagWriteOptions& writing,
                         const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
                         const std::function<bool()>& keepGoing = {});

}  // namespace lumo
