// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/tag_coding.h"
#include "tags/tag_record.h"
#include "text/code_page.h"

namespace lumo {

// The ID3v1 tag: the 128-byte block at the very end of an MP3 file, texts in the legacy code
// page, written in the ID3v1.1 form (track number in byte 126).

inline constexpr std::size_t id3v1BlockLength = 128;

// The seven fields a block holds, in the record's order; the other five are ID3v2's alone.
inline constexpr std::array<std::string TagRecord::*, 7> id3v1Fields{
    &TagRecord::title, &TagRecord::artist, &TagRecord::album,   &TagRecord::track,
    &TagRecord::year,  &TagRecord::genre,  &TagRecord::comment,
};

constexpr bool isId3v1Field(std::string TagRecord::*field) {
  for (const auto held : id3v1Fields)
    if (held == field) return true;
  return false;
}

// The bytes of the title, artist and album slots, and the most a comment may hold (the
// ID3v1.0 form's; an ID3v1.1 block writes 28 of them).
inline constexpr std::size_t id3v1TextWidth = 30;
inline constexpr std::size_t id3v1YearWidth = 4;

// The genre byte of a block whose genre is none of the list.
inline constexpr std::int32_t id3v1NoGenre = 255;

// True when `block` is 128 bytes that begin with "TAG" (upper case).
bool isId3v1Block(std::string_view block);

// Fills title, artist, album, year, comment, track and genre from the block (UTF-8, the
// texts read as `legacy` says) and returns true; returns false and leaves the record
// untouched when it is no ID3v1 block. The record's other five fields are never touched.
bool parseId3v1(std::string_view block, TagRecord& record, const LegacyTextReading& legacy = {});

struct NewId3v1Block {
  std::string bytes;             // 128
  std::vector<TextLoss> losses;  // the texts written with "?"
};

// The 128 bytes for title, artist, album, year, comment and track of the record and the
// genre number: texts in the code page, cut to their slots without splitting a character,
// the track read as a number and its low 8 bits, the genre's low 8 bits.
//
// Over an `old` block (the file's, read as `legacy` says), every text that is what the old
// block reads as keeps its old slot bytes, and comment and track keep the old bytes of both
// (an ID3v1.0 block stays one) unless one of them changed: texts the code page cannot
// decode, and the spaces around a title, survive an update that did not touch them.
NewId3v1Block buildId3v1Block(const TagRecord& record, std::int32_t genre, const LegacyTextReading& legacy = {},
                              std::string_view old = {});

}  // namespace lumo
