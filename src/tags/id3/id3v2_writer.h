// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3/id3v2_frames.h"
#include "tags/tag_coding.h"
#include "tags/tag_record.h"
#include "text/code_page.h"

namespace lumo {

// Building an ID3v2.3 tag from the twelve texts of a record.

// Zero bytes behind the frames of every tag written.
inline constexpr std::size_t id3v2Padding = 877;

// n (0 <= n < 2^28) in four bytes of 7 bits, most significant first.
std::array<std::uint8_t, 4> encodeSyncSafe(std::int32_t n);

// The largest size a tag's header can state: 28 bits.
constexpr std::int64_t largestId3v2TagSize = (std::int64_t(1) << 28) - 1;

// Appends one frame in the layout of its tag's version (2, 3 or 4): ID, size, flags, data.
void appendId3v2Frame(std::string& out, const Id3v2Frame& frame, std::uint8_t version = 3);

struct NewId3v2Tag {
  std::string bytes;
  std::vector<TextLoss> losses;  // the texts written with "?" (the legacy form only)
};

// The bytes of a new ID3v2.3 tag: the header, the twelve frames TRCK, TENC, WXXX, TCOP,
// TOPE, TCOM, COMM, TCON, TYER, TALB, TPE1, TIT2 (each written, also when empty), then the
// old tag's other frames (see framesToCarry), then 877 zero bytes.
//
// A text of plain ASCII is written under encoding byte 0; any other text as `coding` says:
// UTF-16 with byte order mark (encoding 1), or in the legacy code page under encoding 0 with
// "?" for what the code page cannot hold. A URL, which the format keeps in a one-byte code
// page whatever the encoding byte, is ASCII with the characters outside ASCII
// percent-encoded as UTF-8 (in the legacy form: those the code page cannot hold). With
// every text ASCII and no old tag the tag is 1024 bytes plus the texts' lengths.
//
// Over the file's `old` tag, a field whose old frame (in ID3v2.3 form) reads as the text the
// record gives keeps that frame as it is: a field nobody changed is never encoded anew.
// Nothing when the tag would be too long for its size field (2^28 + 10 bytes or more).
std::optional<NewId3v2Tag> buildId3v2Tag(const TagRecord& record, const TagCoding& coding = {},
                                         const Id3v2Tag* old = nullptr);

// A tag made by buildId3v2Tag with its padding changed so that the tag is `length` bytes
// long, for writing it into the place an old tag of that length leaves; nothing when its
// header and frames alone are longer. It takes the last id3v2Padding bytes for the padding,
// which holds for buildId3v2Tag's tags only (old frames it keeps come before them); a tag
// of id3v2TagInUnicode keeps the old room by itself.
std::optional<std::string> fitId3v2Tag(std::string_view tag, std::int64_t length);

// The frames of an old tag that a new tag keeps, in ID3v2.3 form and in their order: every
// frame except the twelve fields' own (see buildId3v2Tag; for comments and URLs those with
// an empty description and the one the field was read from) and the ID3v2.4 recording
// time, whose year the year frame now holds. ID3v2.3 frames are kept byte for byte;
// ID3v2.4 and ID3v2.2 frames are converted where the conversion loses nothing and dropped
// where it would (see id3v2_conversion.cpp).
std::vector<Id3v2Frame> framesToCarry(const Id3v2Tag& old, const LegacyTextReading& legacy = {});

// One frame of a tag of `version` in ID3v2.3 form, as framesToCarry converts it; nothing
// when it cannot be carried faithfully.
std::optional<Id3v2Frame> inId3v23Form(const Id3v2Frame& frame, std::uint8_t version,
                                       const LegacyTextReading& legacy = {});

}  // namespace lumo
