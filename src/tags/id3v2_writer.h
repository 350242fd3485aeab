#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3v2_frames.h"
#include "tags/tag_record.h"

namespace lumo {

// Building an ID3v2.3 tag from the twelve texts of a record.

// Zero bytes behind the frames of every tag written.
inline constexpr std::size_t id3v2Padding = 877;

// n (0 <= n < 2^28) in four bytes of 7 bits, most significant first.
std::array<std::uint8_t, 4> encodeSyncSafe(std::int32_t n);

// The bytes of a new ID3v2.3 tag: the header, the twelve frames TRCK, TENC, WXXX, TCOP,
// TOPE, TCOM, COMM, TCON, TYER, TALB, TPE1, TIT2 (each written, also when empty), then
// `carried` (frames in ID3v2.3 form, see framesToCarry), then 877 zero bytes. A text is
// written in GBK (encoding byte 0) when GBK holds it exactly, otherwise in UTF-16 with byte
// order mark (encoding 1); a URL, which the format keeps in a one-byte code page whatever
// the encoding byte, has the characters GBK cannot hold percent-encoded instead. With every
// text in GBK and nothing carried the tag is 1024 bytes plus the texts' byte lengths.
// Nothing when the tag would be too long for its size field (2^28 + 10 bytes or more).
std::optional<std::string> buildId3v2Tag(const TagRecord& record, const std::vector<Id3v2Frame>& carried = {});

// A tag made by buildId3v2Tag with its padding changed so that the tag is `length` bytes
// long, for writing it into the place an old tag of that length leaves; nothing when its
// header and frames alone are longer.
std::optional<std::string> fitId3v2Tag(std::string_view tag, std::int64_t length);

// The frames of an old tag that a new tag keeps, in ID3v2.3 form and in their order: every
// frame except the twelve fields' own (see buildId3v2Tag; for comments and URLs those with
// an empty description and the one the field was read from) and the ID3v2.4 recording
// time, whose year the year frame now holds. ID3v2.3 frames are kept byte for byte;
// ID3v2.4 and ID3v2.2 frames are converted where the conversion loses nothing and dropped
// where it would (see id3v2_conversion.cpp).
std::vector<Id3v2Frame> framesToCarry(const Id3v2Tag& old);

}  // namespace lumo
