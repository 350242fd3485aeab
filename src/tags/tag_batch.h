#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tags/tag_update.h"

namespace lumo {

// Updates of many files, one after the other, that look after the files' directories once
// for all of them (DirectoryUpkeep::byCaller): each directory is listed for dead copies
// before the first file, and synced once at the end, not after every file; until then a
// crash may bring back a file's old tags, never half a file.
//
// `updateOne` changes the file at paths[index] with the options it is handed (the caller's,
// with the directories left to the batch), tells its own caller how it went, and returns
// true when it wrote the file. `keepGoing`, when given, is asked before each file and stops
// the run when it says no.
using TagBatchStep = std::function<bool(std::size_t index, const TagWriteOptions& writing)>;

void updateTagBatch(const std::vector<std::string>& paths, const TagWriteOptions& writing,
                    const TagBatchStep& updateOne, const std::function<bool()>& keepGoing = {});

// True when the update wrote the file.
bool wroteFile(const TagUpdateOutcome& outcome);

}  // namespace lumo
