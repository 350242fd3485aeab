// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/naming_options.h"
#include "rules/naming_pattern.h"
#include "rules/tag_text_cleaning.h"
#include "system/file_stamp.h"
#include "tags/audio_tags.h"

namespace lumo {

// What the naming mode takes from the tags of one audio file: the six texts a pattern can
// name, of its ID3v1 block and of its main tag (see mainTagOf), as they go into a name — cleaned for a file name
// (tag_text_cleaning.h), the track cut to its number and the year to its year. They are
// kept in one piece, so that a long list holds one small block per file.
class NamingTags {
 public:
  NamingTags() = default;
  NamingTags(const AudioTags& tags, const NameCleaning& cleaning);

  bool hasV1() const { return hasV1_; }
  // Of the main tag: an MP3 file's ID3v2 tag, another file's own (the "v2" side of the
  // preference between the two).
  bool hasV2() const { return hasV2_; }
  // Whether the tag read in preference (or the other) exists, and which one that is.
  bool hasTag() const { return hasV1_ || hasV2_; }
  bool usesV1(bool preferV1) const { return preferV1 ? hasV1_ : !hasV2_; }
  // The kind of the tag a name is taken from.
  TagKind kindUsed(bool preferV1) const { return usesV1(preferV1) ? TagKind::id3v1 : mainKind_; }

  std::string_view text(bool v1, PatternField field) const;

  bool operator==(const NamingTags&) const = default;

 private:
  std::string texts_;
  // Where each text ends in texts_: the six of ID3v1, then the six of ID3v2.
  std::array<std::uint32_t, 2 * patternFieldCount> ends_{};
  bool hasV1_ = false;
  bool hasV2_ = false;
  TagKind mainKind_ = TagKind::none;
};

// The naming tags of one file as read at one moment.
struct FileNamingTags {
  bool opened = false;  // false: the file could not be opened, and has nothing to name it by
  // The state of the file the tags were read from; nothing when that is not known (or a
  // read failed), so that they are never taken as those of a later state.
  std::optional<FileStamp> stamp;
  NamingTags tags;

  bool operator==(const FileNamingTags&) const = default;
};

// Opens the file, settled first when `edits` holds it, and reads its tags (both, or the one
// preferred and the other only when it lacks that one), the texts read and cleaned as the
// options say. A pass over many files finds the edits cut short once, and hands them to
// each read.
FileNamingTags readNamingTags(const std::string& path, const TagNamingOptions& options, const CutShortEdits& edits,
                              TagsToRead which = TagsToRead::both);

}  // namespace lumo
