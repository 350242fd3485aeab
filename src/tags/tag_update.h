#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "system/edit_in_place.h"
#include "system/file_fault.h"
#include "system/replace_file.h"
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
// characters a code page would lose, the whole new file, both tags included, reaches the
// disk in one step (see editMp3File). A read or write that fails leaves the file byte for
// byte as it was, and a kill at any moment leaves the old file or the new one (for an edit
// in place, once the next update or repair of the file has settled it).

// `toUnicode` rewrites the ID3v2 tag's code-page texts as UTF-16 and nothing else (see
// id3v2TagInUnicode); ID3v1 texts have no encoding to repair, and its step changes nothing.
enum class TagChange { keep, write, remove, toUnicode };

// How the update reaches the disk.
struct TagWriteOptions {
  // Rewrite the file's own bytes instead of replacing it by a new file, so that it keeps
  // its inode (for backup tools and hard-linked libraries). A file with more than one name
  // is always written in place, so that every name sees the new tags; an update of the
  // ID3v1 block alone is, whenever the old bytes can be saved.
  bool inPlace = false;
  // Where the old bytes are saved before an edit in place (the state folder); empty when
  // there is none, and then no file is written in place.
  std::string savedDirectory;
  // Who removes the dead copies a killed write left beside the file before a new file is
  // made, and syncs the directory once it is renamed into place: the update, or a caller
  // that updates many files and does each once a directory (see DirectoryUpkeep).
  DirectoryUpkeep directoryUpkeep = DirectoryUpkeep::perFile;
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
  enum class Kind { none, file, damagedTag, tagTooLarge } kind = Kind::none;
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
//
// `beforeWrite`, when given, is told the file's status and the edit once it is planned, and
// only when it changes the file, before the file's first byte changes (the undo of a write
// keeps the bytes the edit replaces: see tag_undo_record.h). Saying no fails every step
// asked for (FileAction::saveOldBytes) and leaves the file as it was.
struct TagUpdateProgress {
  std::function<void(TagStep)> starting;
  std::function<void(TagStep, StepOutcome)> finished;
  std::function<bool(const TagLosses&)> confirmLosses;
  std::function<bool(const Mp3File&, const struct stat&, const FileEdit&)> beforeWrite;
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

// How an edit of a file's two ends reaches the disk, for every update and for the undo of
// one: in place when the file must stay the same file (several names, or the user's
// choice: then it is never replaced), or when only its end changes and the old bytes can be
// saved; otherwise through a new file. `status` is the file's before the edit.
bool editMustStayInPlace(const struct stat& status, const TagWriteOptions& writing);
bool editGoesInPlace(const FileEdit& edit, const struct stat& status, const TagWriteOptions& writing);
FileFault writeTagEdit(Mp3File& file, const FileEdit& edit, const struct stat& status, const TagWriteOptions& writing);

// Settles an edit in place of the file at `path` that a kill or a crash cut short, as
// every update does first: for `lumo-rename tags --recover`.
RepairResult recoverTagFile(const std::string& path, const std::string& savedDirectory);

}  // namespace lumo
