// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "tags/id3/id3v2_fields.h"
#include "tags/id3/id3v2_frames.h"
#include "tags/tag_record.h"
#include "text/code_page.h"

namespace lumo {

// Reading the twelve texts of an ID3v2 tag (versions 2.2, 2.3 and 2.4).

// The frame of `tag` a field is read from: the first readable frame of its ID, and for
// comments and URLs the first one with an empty description when there is one (a comment
// "iTunNORM" is a player's data, not the user's comment). Nothing when there is none.
const Id3v2Frame* findFieldFrame(const Id3v2Tag& tag, const FieldFrame& field);

// The description of a comment or URL frame (empty for other frames or unreadable ones).
std::string frameDescription(const Id3v2Frame& frame, std::uint8_t version, FrameLayout layout);

// The text a field's frame holds in a tag of `version`, the genre not yet resolved; nothing
// when the frame is unreadable (compressed, encrypted, no encoding byte).
std::optional<std::string> fieldFrameText(const Id3v2Frame& frame, std::uint8_t version, FrameLayout layout,
                                          const LegacyTextReading& legacy = {});

// Sets all twelve fields of the record from the tag's bytes (a field whose frame is missing
// becomes empty; the genre is resolved) and returns true; false, and the record untouched,
// when the bytes fail the header test. Texts under encoding 0 are read as `legacy` says.
bool parseId3v2(std::string_view tagBytes, TagRecord& record, const LegacyTextReading& legacy = {});

// The genre text of a TCON frame of a tag of `version`, resolved: in ID3v2.2 and 2.3 by
// resolveGenreReference; in ID3v2.4 value by value of its list, a bare number (its form of a
// genre number, "17") giving the genre's name, "RX" and "CR" the words they stand for, and
// the values joined with "/".
std::string resolvedGenre(const Id3v2Frame& frame, std::uint8_t version, const LegacyTextReading& legacy = {});

// The genre text with a genre number in parentheses replaced by the genre's name: the last
// "(" counts; up to three bytes between it and the next ")" are read as a number and give
// that genre's name, or the text unchanged for a number outside 0..125; a longer
// parenthesis gives the text after it; a "(" without ")" gives the text after it. "(17)",
// "(17)Rock" and "(17)(18)" give "Rock", "Rock", "Techno"; "Rock" and "17" stay as they are.
std::string resolveGenreReference(std::string_view genre);

}  // namespace lumo
