// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/naming_pattern.h"
#include "tags/mp3_tags.h"
#include "tags/tag_coding.h"
#include "tags/tag_record.h"
#include "tags/tag_update.h"
#include "tags/tags_from_name_write.h"

namespace lumo {

// Tags from file names: the naming pattern read the other way round. "#1 - #2" takes
// "周杰伦 - 青花瓷" apart into the artist "周杰伦" and the title "青花瓷", which the file's
// tags then get, every field the pattern does not name keeping the file's value.
//
// Matching. The literals of the pattern are matched exactly, letter case included. The
// name must begin with the first literal and end with the last. Every field takes at least
// one character; each but the last takes as few as it can, up to the first place where the
// literal after it follows, and the last field takes the rest: "A - B - C" under "#1 - #2"
// is the artist "A" and the title "B - C". The spaces around a field's text are dropped
// ("A - B" under "#1-#2" is "A" and "B"), and a field of spaces alone does not match. So the
// naming mode, with a pattern that spells the name's separators, gives back the name.

// Why a pattern is refused.
enum class NamePatternFault {
  none,
  empty,
  noField,         // nothing to take from the name
  adjacentFields,  // "#1#2": no literal tells where one field ends and the next begins
};

struct NamePattern {
  NamingPattern pattern;  // meaningful when fault is none
  NamePatternFault fault = NamePatternFault::none;

  bool valid() const { return fault == NamePatternFault::none; }
};

// Parses the pattern as the naming mode does, then refuses what cannot be matched.
NamePattern parseNamePattern(std::string_view text);

// The texts a name gives, by token digit − 1; a field the pattern does not name is empty
// (nothing). A field named twice takes its last place's text.
using NameFields = std::array<std::optional<std::string>, patternFieldCount>;

// Matches a main name (UTF-8) against a valid pattern; nothing when it does not match.
std::optional<NameFields> matchNamePattern(const NamingPattern& pattern, std::string_view mainName);

// What one file gets from its name.
enum class NameTagStatus {
  matched,
  noMatch,      // the name does not fit the pattern
  notMp3,       // not an audio file of a format the program tags (audio_format.h)
  unreadable,   // the file or its tags could not be read
  undecodable,  // the name is in no code page the program can read
};

struct NameTagPlan {
  NameTagStatus status = NameTagStatus::noMatch;
  NameFields fields;  // when matched
  // The ID3v1 fields whose text from the name is longer than its slot, and is cut there
  // (at a character's boundary); empty unless ID3v1 is written.
  std::vector<std::string TagRecord::*> v1Cut;
  // The texts from the name that the code page cannot hold whole, where they go to it (every
  // ID3v1 text; ID3v2 texts in the legacy form): written with "?" in their place.
  TagLosses losses;
};

// The pattern, and which tags the fields go to (and how their texts meet bytes).
struct NameTagOptions : NameTagWrite {
  NamingPattern pattern;  // a valid one (parseNamePattern)
};

// What the file named `name` (its bytes, as the file system has them) gets from its name. The
// cut and lost texts are those of an MP3 file's ID3 tags; a file of another format gets the
// fields in its own tag, which holds every character.
// A name that is not UTF-8 is read in the code page of `options.coding`. The file itself is
// not read: its tags are, under its lock, when the update is made (nameTagUpdate).
NameTagPlan planNameTags(std::string_view name, const NameTagOptions& options);

// The texts of the fields a name gives, each to its field of the tag record, in token order.
std::vector<NamedFieldText> namedFieldTextsOf(const NameFields& fields);

// The file at `path` as the write takes it: with the texts of a matched plan, and with
// none for any other plan.
NameTagFile nameTagFileOf(std::string path, const NameTagPlan& plan);

}  // namespace lumo
