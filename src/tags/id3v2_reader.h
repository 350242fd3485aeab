#pragma once

#include <string>
#include <string_view>

#include "tags/id3v2_fields.h"
#include "tags/id3v2_frames.h"
#include "tags/tag_record.h"

namespace lumo {

// Reading the twelve texts of an ID3v2 tag (versions 2.2, 2.3 and 2.4).

// The frame of `tag` a field is read from: the first readable frame of its ID, and for
// comments and URLs the first one with an empty description when there is one (a comment
// "iTunNORM" is a player's data, not the user's comment). Nothing when there is none.
const Id3v2Frame* findFieldFrame(const Id3v2Tag& tag, const FieldFrame& field);

// The description of a comment or URL frame (empty for other frames or unreadable ones).
std::string frameDescription(const Id3v2Frame& frame, std::uint8_t version, FrameLayout layout);

// Sets all twelve fields of the record from the tag's bytes (a field whose frame is missing
// becomes empty; the genre is resolved) and returns true; false, and the record untouched,
// when the bytes fail the header test.
bool parseId3v2(std::string_view tagBytes, TagRecord& record);

// The genre text with a genre number in parentheses replaced by the genre's name: the last
// "(" counts; up to three bytes between it and the next ")" are read as a number and give
// that genre's name, or the text unchanged for a number outside 0..125; a longer
// parenthesis gives the text after it; a "(" without ")" gives the text after it. "(17)",
// "(17)Rock" and "(17)(18)" give "Rock", "Rock", "Techno"; "Rock" and "17" stay as they are.
std::string resolveGenreReference(std::string_view genre);

}  // namespace lumo
