// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/file_fault.h"
#include "tags/mp3_file.h"
#include "tags/tag_record.h"
#include "text/code_page.h"

namespace lumo {

// The one reader of both tags of an MP3 file, for every caller (the MP3 naming mode, the
// command line, the tag window). It reads only the ID3v2 header and tag and the last 128
// bytes, never the audio.

struct Mp3Tags {
  bool opened = false;          // false: the file could not be opened for reading
  std::optional<TagRecord> v1;  // readId3v1 into an empty record, when the file has the tag
  std::optional<TagRecord> v2;  // readId3v2 into an empty record, when the file has the tag
  // A read of the file that failed: a tag it asked for is then missing above although the
  // file may have it, and nothing may be written from these records.
  FileFault readFault;
};

// Which tags to read: both, or one in preference, the other only when the file lacks it
// (so that a run over many files reads one tag of each where it can).
enum class TagsToRead { both, id3v1First, id3v2First };

// ID3v1 texts and ID3v2 texts under encoding 0 are read as `legacy` says.
Mp3Tags readMp3Tags(const Mp3File& file, const LegacyTextReading& legacy, TagsToRead which = TagsToRead::both);
// The same for a caller that knows the file's length (see Mp3File::openedStatus).
Mp3Tags readMp3Tags(const Mp3File& file, std::int64_t length, const LegacyTextReading& legacy,
                    TagsToRead which = TagsToRead::both);
// Opens the file for reading, settled first when `edits` holds it (openSettledMp3File), and
// reads it at the length the open found: the read of every caller that names or shows files.
Mp3Tags readMp3Tags(const std::string& path, const LegacyTextReading& legacy, const CutShortEdits& edits,
                    TagsToRead which = TagsToRead::both);

// The tag read in preference, or the other; nothing when the file has neither.
const std::optional<TagRecord>& preferredTag(const Mp3Tags& tags, bool preferV1);

}  // namespace lumo
