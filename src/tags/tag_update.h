#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tags/id3v1.h"
#include "tags/mp3_file.h"
#include "tags/tag_record.h"

namespace lumo {

// One update of both tags of an MP3 file, as the tag window and `lumo-rename tags` make it:
// the caller says what each tag is to become, and learns how each step went.

enum class TagChange { keep, write, remove };

struct TagUpdate {
  TagChange id3v1 = TagChange::keep;
  TagRecord id3v1Record;                   // what `write` writes; its genre text is not used
  std::int32_t id3v1Genre = id3v1NoGenre;  // the genre byte `write` writes
  TagChange id3v2 = TagChange::keep;
  TagRecord id3v2Record;  // what `write` writes, with the old tag's other frames
};

enum class TagStep { id3v1, id3v2 };
enum class StepOutcome { notAsked, done, failed };

struct TagUpdateOutcome {
  StepOutcome id3v1 = StepOutcome::notAsked;
  StepOutcome id3v2 = StepOutcome::notAsked;

  bool succeeded() const { return id3v1 != StepOutcome::failed && id3v2 != StepOutcome::failed; }
};

// Told about each step asked for, in order: before it runs and once it has.
struct TagUpdateProgress {
  std::function<void(TagStep)> starting;
  std::function<void(TagStep, StepOutcome)> finished;
};

// Makes the changes on a file open for writing, which shuts other writers out until the
// update is done: ID3v1 first, then ID3v2, each on the file as the step before left it. A
// handle that is not open for writing fails every step asked for. `file` refers to the
// new file afterwards when the ID3v2 step replaced it.
TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress = {});

// The same on the file at `path`, opened for writing here; when it cannot be (read-only,
// gone, or being written by another), every step asked for fails.
TagUpdateOutcome updateTags(const std::string& path, const TagUpdate& update, const TagUpdateProgress& progress = {});

}  // namespace lumo
