// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "system/file_edit.h"
#include "system/file_fault.h"
#include "system/repair_outcome.h"
#include "tags/id3/id3v1.h"
#include "tags/mp3_file.h"
#include "tags/tag_coding.h"
#include "tags/tag_record.h"

namespace lumo {

// One update of both tags of an MP3 file, as the tag window and `lumo-rename tags` make it:
// the caller says what each tag is to become, and learns how each step went.
//
// Everything the new file depends on is read first, from the file locked against other
// writers, and both new tags are worked out from it; then, unless the caller declines the
// characters a code page would lose, both tags reach the disk in one edit of the file, as
// part of a batch (tag_batch.h, and edit_batch.h for what that promises). A new ID3v2 tag
// that fits the room of the old one (its padding included) takes exactly that room, so that
// the edit goes in place; one that must grow gets padding for the next edit to fit.

// `toUnicode` rewrites the ID3v2 tag's code-page texts as UTF-16 and nothing else (see
// id3v2TagInUnicode); ID3v1 texts have no encoding to repair, and its step changes nothing.
enum class TagChange { keep, write, remove, toUnicode };

// How the update reaches the disk.
struct TagWriteOptions {
  // Keep the file the same file even when its tag must grow (for backup tools and
  // hard-linked libraries): its own bytes are rewritten, never replaced by a new file. A
  // file with more than one name always is, so that every name sees the new tags.
  bool inPlace = false;
  // The state folder, where the journal of the write goes; empty when there is none, and
  // then no file is written in place and no write can be undone.
  std::string savedDirectory;
};

struct TagUpdate {
  TagChange id3v1 = TagChange::keep;
  TagRecord id3v1Record;                   // what `write` writes; its genre text is not used
  std::int32_t id3v1Genre = id3v1NoGenre;  // the genre byte `write` writes
  TagChange id3v2 = TagChange::keep;
  TagRecord id3v2Record;  // what `write` writes, with the old tag's other frames
  // The code page of both tags and the form of new ID3v2 texts. A field whose text is what
  // the file's tag reads as keeps its stored bytes (buildId3v1Block, buildId3v2Tag).
  TagCoding coding;
  TagWriteOptions writing;
};

enum class TagStep { id3v1, id3v2 };
// `unchanged`: the step found nothing to change and wrote nothing (toUnicode on a tag without
// code-page texts, or on a file without an ID3v2 tag).
enum class StepOutcome { notAsked, done, unchanged, failed };

// Why a step failed: a failed read or write of the file (and errno then), or an old tag
// that cannot be replaced without losing audio, or a new one too long for its format.
struct TagFault {
  enum class Kind {
    none,
    file,
    damagedTag,
    tagTooLarge,
    notItsFormat,    // the bytes are no file of the format its name gives (TagLib's formats)
    tagNotReadBack,  // TagLib could not lay out a tag it reads back in this file
  } kind = Kind::none;
  FileFault file;
};

// The texts the update writes with "?" in place of characters the code page cannot hold.
struct TagLosses {
  std::vector<TextLoss> id3v1;
  std::vector<TextLoss> id3v2;

  bool empty() const { return id3v1.empty() && id3v2.empty(); }
};

struct TagUpdateOutcome {
  StepOutcome id3v1 = StepOutcome::notAsked;
  StepOutcome id3v2 = StepOutcome::notAsked;
  TagFault id3v1Fault;
  TagFault id3v2Fault;
  // What settling an earlier edit of the file, cut short, found before this update began.
  RepairOutcome repaired = RepairOutcome::nothingToRepair;
  bool declined = false;  // confirmLosses said no: nothing was written, and no step ran
  TagLosses losses;       // what was written with "?"

  bool succeeded() const { return !declined && id3v1 != StepOutcome::failed && id3v2 != StepOutcome::failed; }
};

// Told about the update as it goes. Once both new tags are worked out, and only when a text
// would lose characters, `confirmLosses` decides whether the update goes ahead with "?" in
// their place (left empty: it does). Then every `starting` comes before the file is
// written, and every `finished` once the one write is done, for each step asked for.
struct TagUpdateProgress {
  std::function<void(TagStep)> starting;
  std::function<void(TagStep, StepOutcome)> finished;
  std::function<bool(const TagLosses&)> confirmLosses;
};

// Makes the changes on a file open for writing, which shuts other writers out until the
// update is done. A failed read or write fails every step asked for; a step refused for its
// own tag (a damaged old tag, a tag too long) fails alone, and the other step still goes
// ahead. A handle that is not open for writing fails every step asked for. `file` refers
// to the file under its path afterwards.
TagUpdateOutcome updateTags(Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress = {});

// The same on the file at `path`, opened for writing here; when it cannot be (read-only,
// gone, or being written by another), every step asked for fails.
TagUpdateOutcome updateTags(const std::string& path, const TagUpdate& update, const TagUpdateProgress& progress = {});

// Each tag's own operations, as updates of that tag alone with the default options (and
// the coding given). writeId3v1 overwrites an existing block or appends one; removeId3v1 is
// true when the file had no block or it was cut off; writeId3v2 puts a new tag built from
// the record (and the old tag's other frames) in place of the old one, or in front of the
// first byte; removeId3v2 takes the tag (and an ID3v2.4 footer) off, true also when there
// was none. The ID3v2 forms fail, changing nothing, when the old tag's declared length runs
// past the end of the file; all fail for a handle that is not open for writing.
bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre, const TagCoding& coding = {});
bool removeId3v1(Mp3File& file);
bool writeId3v2(Mp3File& file, const TagRecord& record, const TagCoding& coding = {});
bool removeId3v2(Mp3File& file);

// An update worked out on a file open for writing, before anything is written: what a batch
// (tag_batch.h) takes, and what it makes the outcome of once the edit is written.
struct TagUpdatePlan {
  struct stat status {};        // the file's, when the update was worked out
  RegionEdit edit;              // empty: nothing to write
  TagFault failure;             // a read that failed, or settling the file: every step asked for fails
  TagFault id3v2Refusal;        // why the ID3v2 step cannot go ahead; the ID3v1 step still may
  bool id3v2Unchanged = false;  // a repair to Unicode that finds nothing to repair
  TagLosses losses;             // what the new tags hold with "?"
  bool declined = false;        // confirmLosses said no
  RepairOutcome repaired = RepairOutcome::nothingToRepair;
};
TagUpdatePlan planTagUpdate(const Mp3File& file, const TagUpdate& update, const TagUpdateProgress& progress);
// The plan of an update that fails before anything is read (the file cannot be opened, or
// settled), each `starting` told as for any other.
TagUpdatePlan failedTagUpdate(const TagUpdate& update, const FileFault& fault, const TagUpdateProgress& progress);
// The outcome of a planned update once its edit was written, or failed as `written` says.
TagUpdateOutcome tagUpdateOutcome(const TagUpdate& update, const TagUpdatePlan& plan, const FileFault& written);
// Tells each `finished` of the steps asked for how they went.
void tellFinished(const TagUpdate& update, const TagUpdateOutcome& outcome, const TagUpdateProgress& progress);

// Whether the file must stay the same file whatever its edit (see TagWriteOptions).
bool mustStayInPlace(const struct stat& status, const TagWriteOptions& writing);

}  // namespace lumo
