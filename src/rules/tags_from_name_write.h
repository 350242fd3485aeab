#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "rules/tags_from_name.h"
#include "tags/tag_update.h"

namespace lumo {

// The write of tags from file names over many files, with its exact undo (tag_undo.h):
// the record of the last such write is replaced, then each file in turn is opened and
// locked, its tags read, its update planned, the bytes it replaces saved in the record, and
// the update made, as the tag window makes it. A file that cannot be read or written is
// reported and left as it was; a file whose old bytes cannot be saved is not written.

struct NameTagFile {
  std::string path;
  NameTagPlan plan;  // a matched one; any other is reported failed and not touched
};

struct NameTagWriteStart {
  enum class Status {
    started,
    busy,      // a write or an undo of tags from names runs elsewhere
    noRecord,  // the record cannot be made: nothing is written, since nothing could be undone
  } status = Status::started;
  int error = 0;  // errno, for noRecord
};

// `fileDone` hears each file's outcome in order, the losses it was written with included;
// `keepGoing`, when given, is asked before each file. A file listed twice is written once.
NameTagWriteStart writeTagsFromNames(
    const std::vector<NameTagFile>& files, const NameTagOptions& options, const TagWriteOptions& writing,
    const std::string& recordPath,
    const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
    const std::function<bool()>& keepGoing = {});

}  // namespace lumo
