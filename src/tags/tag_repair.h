// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_fault.h"
#include "tags/id3/id3v2_unicode.h"
#include "tags/recorded_tag_batch.h"
#include "tags/tag_coding.h"
#include "tags/tag_update.h"

namespace lumo {

// The repair of ID3v2 tags whose texts are stored in a code page: each such text becomes
// UTF-16 and nothing else of the file changes (id3v2TagInUnicode), seen first and then
// written, for the window's 标签转为Unicode and `lumo-rename tags --to-unicode`. No rule
// that reads a code-page text is sure (legacy_guess.h), so what a repair would write is shown
// before it is written, and the write is a recorded batch that the undo of the last tag
// write takes back byte for byte.

// What a repair would make of the code-page texts of one file.
struct TagRepairTexts {
  enum class Status {
    found,    // `texts` holds at least one
    nothing,  // no ID3v2 tag, or none of its texts is in a code page
    failed,   // the file cannot be opened or read (see `fault`)
  } status = Status::nothing;
  FileFault fault;
  std::vector<CodePageText> texts;
};

// Reads the texts of the file's ID3v2 tag, opened for reading only (and settled first when
// `edits` holds it).
TagRepairTexts readTagRepairTexts(const std::string& path, const CutShortEdits& edits);

// One text as the repair writes it under `reading`: the code page it is read in ("UTF-8"
// when taken as UTF-8) and the text it becomes.
struct RepairedText {
  std::string_view codePage;
  std::string text;
};
RepairedText repairedText(std::string_view bytes, const LegacyTextReading& reading);

// The stored bytes as both front ends show them: "C7 E0 BB A8".
std::string repairBytesText(std::string_view bytes);

// The field a frame holds, as `lumo-rename tags` names it ("title"), or the frame's ID for
// a frame outside the twelve fields (TXXX, USLT, …).
std::string_view repairFieldName(std::string_view frameId);

// A file to repair and the code page its texts are read in ("auto", or one the user chose
// for this file after seeing it).
struct TagRepairFile {
  std::string path;
  std::string codePage;
};

// Repairs each file in turn, its ID3v2 step done (converted), unchanged (nothing to
// convert) or failed, as `fileDone` hears; `coding` says whether UTF-8 is detected. The
// files are one batch (recorded_tag_batch.h), whose journal is the undo of the repair.
RecordedBatchStart repairTagsToUnicode(const std::vector<TagRepairFile>& files, const TagCoding& coding,
                                       const TagWriteOptions& writing,
                                       const std::function<void(std::size_t index, const TagUpdateOutcome&)>& fileDone,
                                       const std::function<bool()>& keepGoing = {});

}  // namespace lumo
