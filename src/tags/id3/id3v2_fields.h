// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/id3/id3v2_flags.h"
#include "tags/tag_record.h"

namespace lumo {

// The frames of the twelve tag fields, one table for reading and writing.

// How a field's frame holds its text.
enum class FrameLayout {
  text,     // encoding byte, text (ID3v2.4: a list of texts)
  comment,  // encoding byte, language, description, text
  userUrl,  // encoding byte, description, URL
};

struct FieldFrame {
  std::string_view id;     // ID3v2.3 and 2.4
  std::string_view v22Id;  // ID3v2.2
  std::string TagRecord::*text;
  FrameLayout layout;
  std::uint8_t statusFlags;  // the ID3v2.3 status flags it is written with
};

// In the order a new tag holds them. TENC is marked to be dropped by programs that change
// the audio, since its text names who encoded it.
inline constexpr std::array<FieldFrame, 12> fieldFrames{{
    {"TRCK", "TRK", &TagRecord::track, FrameLayout::text, 0},
    {"TENC", "TEN", &TagRecord::encoder, FrameLayout::text, v23FileAlterDiscard},
    {"WXXX", "WXX", &TagRecord::url, FrameLayout::userUrl, 0},
    {"TCOP", "TCR", &TagRecord::copyright, FrameLayout::text, 0},
    {"TOPE", "TOA", &TagRecord::originalArtist, FrameLayout::text, 0},
    {"TCOM", "TCM", &TagRecord::composer, FrameLayout::text, 0},
    {"COMM", "COM", &TagRecord::comment, FrameLayout::comment, 0},
    {"TCON", "TCO", &TagRecord::genre, FrameLayout::text, 0},
    {"TYER", "TYE", &TagRecord::year, FrameLayout::text, 0},
    {"TALB", "TAL", &TagRecord::album, FrameLayout::text, 0},
    {"TPE1", "TP1", &TagRecord::artist, FrameLayout::text, 0},
    {"TIT2", "TT2", &TagRecord::title, FrameLayout::text, 0},
}};

// The ID3v2.4 recording time ("2004-05-06"), whose first four characters stand in for the
// year when the tag has no year frame.
inline constexpr std::string_view recordingTimeId = "TDRC";

namespace detail {

// Every field of the record has exactly one frame, and every frame its own ID.
constexpr bool fieldFramesCoverTheRecord() {
  for (const TagFieldName& field : tagFieldNames) {
    int frames = 0;
    for (const FieldFrame& frame : fieldFrames) frames += frame.text == field.text ? 1 : 0;
    if (frames != 1) return false;
  }
  for (std::size_t a = 0; a < fieldFrames.size(); ++a)
    for (std::size_t b = a + 1; b < fieldFrames.size(); ++b)
      if (fieldFrames[a].id == fieldFrames[b].id || fieldFrames[a].v22Id == fieldFrames[b].v22Id) return false;
  return fieldFrames.size() == tagFieldNames.size();
}

// The layout follows the ID: comments and user URLs are the only frames with a description.
constexpr bool layoutsMatchTheIds() {
  for (const FieldFrame& frame : fieldFrames) {
    const FrameLayout expected = frame.id == "COMM"   ? FrameLayout::comment
                                 : frame.id == "WXXX" ? FrameLayout::userUrl
                                                      : FrameLayout::text;
    if (frame.layout != expected || frame.id.size() != 4 || frame.v22Id.size() != 3) return false;
    if ((frame.statusFlags & ~v23StatusFlags) != 0) return false;
  }
  return true;
}

}  // namespace detail

static_assert(detail::fieldFramesCoverTheRecord(), "one frame per record field, each with its own ID");
static_assert(detail::layoutsMatchTheIds(), "a field's layout and flags must fit its frame");

}  // namespace lumo
