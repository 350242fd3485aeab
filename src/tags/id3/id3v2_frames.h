// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The layout of an ID3v2 tag shared by the reader and the writer: the header, the tag's
// length, and the walk over its frame list for ID3v2.2, 2.3 and 2.4.

inline constexpr std::size_t id3v2HeaderLength = 10;

// True when the first 10 bytes are "ID3", a version, revision and flags byte each below
// 0xFF, and four size bytes each below 0x80. The version and flags are not judged.
bool isId3v2Header(std::string_view bytes);

// The tag's length counting its header: the sync-safe size of bytes 6..9 plus 10. Only for
// bytes that pass isId3v2Header.
std::int32_t id3v2TagLength(std::string_view header);

// The bytes the tag occupies at the start of the file: its length, and the 10-byte footer
// that an ID3v2.4 tag (or a later one) may carry behind it.
std::int64_t id3v2TagExtent(std::string_view header);

// The 28-bit value of four 7-bit bytes, most significant first.
std::uint32_t decodeSyncSafe(std::string_view fourBytes);

// One frame as stored. `id` is three letters in an ID3v2.2 tag, four otherwise; the flag
// bytes are those of the tag's version (none in ID3v2.2). `data` are the bytes after the
// frame header with unsynchronisation undone (the ID3v2.4 unsynchronisation flag is then
// cleared); what the format flags put in front of the content is still in them.
struct Id3v2Frame {
  std::string id;
  std::uint8_t statusFlags = 0;
  std::uint8_t formatFlags = 0;
  std::string data;

  bool operator==(const Id3v2Frame&) const = default;
};

struct Id3v2Tag {
  std::uint8_t version = 0;  // the major version whose rules read it: 2, 3 or 4 (also for later ones)
  std::uint8_t flags = 0;
  std::vector<Id3v2Frame> frames;
};

// Walks the frame list of the tag's bytes (the first id3v2TagLength bytes of the file, or
// fewer when the file is shorter). Nothing when the bytes fail the header test.
//
// Broken input is read as far as it makes sense, never past the bytes given:
// - a frame size that runs past the tag's bytes is cut to them (a tag cut short, a file
//   truncated inside its tag);
// - a frame of size 0 is skipped and the walk goes on (taggers that write empty frames);
// - bytes that cannot begin a frame (a zero byte, a frame ID that is not upper-case
//   letters and digits) end the walk: padding, or garbage after the last frame;
// - an ID3v2.4 frame size that is not a sync-safe number, or whose sync-safe reading lands
//   on no frame while its plain reading does, is read as a plain number (writers that
//   took the ID3v2.3 frame header for ID3v2.4);
// - an extended header whose size runs past the tag leaves no frames;
// - a tag of a version above 4 is read as an ID3v2.4 tag;
// - an ID3v2.2 tag flagged as compressed (a scheme the format never defined), and a tag of
//   version 0 or 1, have no frames.
std::optional<Id3v2Tag> parseId3v2Frames(std::string_view tagBytes);

// The frame's content: its data after what the format flags put in front of it (group
// byte, ID3v2.3 decompressed size, ID3v2.4 data length indicator). Nothing when the
// content is compressed or encrypted, which this program does not undo.
std::optional<std::string_view> frameContent(const Id3v2Frame& frame, std::uint8_t version);

}  // namespace lumo
