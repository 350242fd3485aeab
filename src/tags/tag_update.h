#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tags/id3v1.h"
#include "tags/mp3_file.h"
#include "tags/tag_coding.h"
#include "tags/tag_record.h"

namespace lumo {

// One update of both tags of an MP3 file, as the tag window and `lumo-rename tags` make it:
// the caller says what each tag is to become, and learns how each step went.

// `toUnicode` rewrites the ID3v2 tag's code-page texts as UTF-16 and nothing else (see
// id3v2TagInUnicode); ID3v1 texts have no encoding to repair, and its step changes nothing.
enum class TagChange { keep, write, remove, toUnicode };

struct TagUpdate {
  TagChange id3v1 = TagChange::keep;
  TagRecord id3v1Record;                   // what `write` writes; its genre text is not used
  std::int32_t id3v1Genre = id3v1NoGenre;  // the genre byte `write` writes
  TagChange id3v2 = TagChange::keep;
  TagRecord id3v2Record;  // what `write` writes, with the old tag's other frames
  // The code page of both tags and the form of new ID3v2 texts. A field whose text is what
  // the file's tag reads as keeps its stored bytes (buildId3v1Block, buildId3v2Tag).
  TagCoding coding;
  // Who syncs the directory once the ID3v2 step has renamed the new file into place: an
  // update of many files syncs each directory once, at their end.
  DirectorySync directorySync = DirectorySync::now;
};

enum class TagStep { id3v1, id3v2 };
// `unchanged`: the step found nothing to change and wrote nothing (toUnicode on a tag without
// code-page texts, or on a file without an ID3v2 tag).
enum class StepOutcome { notAsked, done, unchanged, failed };

// The texts the update writes with "?" in place of characters the code page cannot hold.
struct TagLosses {
  std::vector<TextLoss> id3v1;
  std::vector<TextLoss> id3v2;

  bool empty() const { return id3v1.empty() && id3v2.empty(); }
};

struct TagUpdateOutcome {
  StepOutcome id3v1 = StepOutcome::notAsked;
  StepOutcome id3v2 = StepOutcome::notAsked;
  bool declined = false;  // confirmLosses said no: nothing was written
  TagLosses losses;       // what was written with "?"

  bool succeeded() const { return !declined && id3v1 != StepOutcome::failed && id3v2 != StepOutcome::failed; }
};

// Told about each step asked for, in order: before it runs and once it has. Before any step,
// when a text would lose characters, `confirmLosses` decides whether the update goes ahead
// with "?" in their place (left empty: it does).
struct TagUpdateProgress {
  std::function<void(TagStep)> starting;
  std::function<void(TagStep, StepOutcome)> finished;
  std::function<bool(const TagLosses&)> confirmLosses;
};

// Makes the changes on a file open for writing, which shuts other writers out until the
// update is done. Both new tags are worked out from the file as it is before anything is
// written; then ID3v1 is written first, then ID3v2. A handle that is not open for writing
// fails every step asked for. `file` refers to the new file afterwards when the ID3v2 step
// replaced it.
TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress = {});

// The same on the file at `path`, opened for writing here; when it cannot be (read-only,
// gone, or being written by another), every step asked for fails.
TagUpdateOutcome updateTags(const std::string& path, const TagUpdate& update, const TagUpdateProgress& progress = {});

}  // namespace lumo
