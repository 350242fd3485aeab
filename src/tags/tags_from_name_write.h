// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/audio_tags.h"
#include "tags/mp3_tags.h"
#include "tags/recorded_tag_batch.h"
#include "tags/tag_coding.h"
#include "tags/tag_record.h"
#include "tags/tag_update.h"

namespace lumo {

// The write of tags from file names over many files, a recorded batch with its exact undo
// (recorded_tag_batch.h): each file's tags are read under its lock and the texts set over
// them, and the update made as the tag window makes it. What a name gives is worked out before (the naming pattern read
// the other way round, rules/tags_from_name.h); this side only sets texts over the file's fields.

// Which tags a write from names goes to, in an MP3 file. A file of another format gets the
// texts in its own tag (nameTagEdit), whichever is chosen.
enum class NameTagTarget { id3v2, id3v1, both };

// Which tags are written, and how their texts meet their bytes.
struct NameTagWrite {
  NameTagTarget target = NameTagTarget::id3v2;
  TagCoding coding;
};

// The text a name gives one field of the tag record.
struct NamedFieldText {
  std::string TagRecord::*field = nullptr;
  std::string text;

  bool operator==(const NamedFieldText&) const = default;
};

// The update that writes the texts: each tag written is the file's own (`old`, read from
// the file under the lock the update holds), or an empty record where it has none, with
// the texts set over it in their order. The ID3v1 block holds its genre as a number: that
// of a genre text given (id3v1GenreOf), else the file's.
TagUpdate nameTagUpdate(const std::vector<NamedFieldText>& texts, const Mp3Tags& old, const NameTagWrite& write,
                        const TagWriteOptions& writing);

// The change the texts make of a file of another format than MP3, open for writing as
// `file` (`length` bytes long): the texts set in its own tag, every other field and picture
// kept, as regions of the old file (planOwnTagEdit).
OwnTagEdit nameTagEdit(const std::vector<NamedFieldText>& texts, const Mp3File& file, std::int64_t length,
                       AudioFormat format, const LegacyTextReading& legacy);

// The ID3v1 genre byte of a genre text: a number as it stands (0..255), or the number of
// the genre of that name, letter case aside; no genre for any other text.
std::int32_t id3v1GenreOf(std::string_view genre);

struct NameTagFile {
  std::string path;
  // The texts its name gives; nothing when it gives none (a name that does not fit the
  // pattern), and then the file is reported failed and not touched.
  std::optional<std::vector<NamedFieldText>> texts;
};

// The write's start: see RecordedBatchStart.
using NameTagWriteStart = RecordedBatchStart;

// `fileDone` hears each file's outcome in order, the losses it was written with included;
// `keepGoing`, when given, is asked before each file. A file listed twice is written once.
NameTagWriteStart writeTagsFromNames(
    const std::vector<NameTagFile>& files, const NameTagWrite& write, const TagWriteOptions& writing,
    const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
    const std::function<bool()>& keepGoing = {});

}  // namespace lumo
