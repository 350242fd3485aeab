// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/id3/id3v2_frames.h"

#include <algorithm>

#include "tags/id3/id3v2_flags.h"

namespace lumo {

namespace {

// Turns the raw bytes of an ID3v2 tag into a list of frames that own copies of their data.
// parseId3v2Frames tests the header, cuts the input to the tag's length and steps over an extended
// header, then walkFrames goes from frame to frame. Unsynchronisation is undone on the whole body
// before the walk for versions 2 and 3, but inside the walk for version 4, where v24FrameSize also
// decides how a size is read. A caller then passes a stored frame to frameContent to get past the
// bytes its format flags announce.
std::uint8_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

// Reads the bytes as a big-endian number, so 00 00 02 01 gives 513. The callers pass three or four
// bytes, which fit the 32-bit result.
std::uint32_t plainNumber(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const char c : bytes) value = value << 8 | static_cast<std::uint8_t>(c);
  return value;
}

bool isSyncSafe(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<std::uint8_t>(c) >= 0x80) return false;
  return true;
}

// Undoes unsynchronisation: every FF 00 was FF.
std::string resynchronise(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    // One zero is dropped per FF, so FF 00 00 becomes FF 00 and the second zero stays as data. An
    // FF at the very end has no partner and is kept.
    if (byteAt(bytes, i) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == '\0') ++i;
  }
  return out;
}

bool isFrameIdAt(std::string_view body, std::size_t at, std::size_t idLength) {
  // The position may lie past the end, since v24FrameSize probes wherever a candidate size leads;
  // the answer there is false and nothing is read.
  if (at + idLength > body.size()) return false;
  for (std::size_t i = at; i < at + idLength; ++i) {
    const char c = body[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Where a frame may end: the end of the tag, padding, or the next frame.
bool isFrameBoundary(std::string_view body, std::size_t at) {
  return at == body.size() || (at < body.size() && body[at] == '\0') || isFrameIdAt(body, at, 4);
}

// Chooses between the two readings of a size field by looking at where each would end the frame.
// For 00 00 01 00 the plain reading is 256 and the sync-safe one 128. The caller must have checked
// that the ten header bytes at this position are there.
std::uint32_t v24FrameSize(std::string_view body, std::size_t at) {
  const std::string_view field = body.substr(at + 4, 4);
  const std::uint32_t plain = plainNumber(field);
  if (!isSyncSafe(field)) return plain;
  const std::uint32_t syncSafe = decodeSyncSafe(field);
  // Sizes below 128 read the same both ways and need no probing.
  if (syncSafe == plain) return plain;
  const std::size_t data = at + 10;
  // The sync-safe reading also wins when both land on a boundary or neither does; the plain one
  // needs a clear case in its favour.
  if (isFrameBoundary(body, data + syncSafe) || !isFrameBoundary(body, data + plain)) return syncSafe;
  return plain;
}

std::vector<Id3v2Frame> walkFrames(std::string_view body, std::uint8_t version, bool tagUnsync) {
  const std::size_t idLength = version == 2 ? 3 : 4;
  const std::size_t headerLength = version == 2 ? 6 : 10;
  std::vector<Id3v2Frame> frames;
  frames.reserve(16);  // a tag of the usual handful of frames grows it no further
  std::size_t at = 0;
  while (at + headerLength <= body.size() && isFrameIdAt(body, at, idLength)) {
    std::uint32_t size = 0;
    if (version == 2)
      size = plainNumber(body.substr(at + 3, 3));
    else if (version == 3)
      size = plainNumber(body.substr(at + 4, 4));
    else
      size = v24FrameSize(body, at);
    const std::size_t dataStart = at + headerLength;
    // The loop condition keeps dataStart within the body, so this subtraction cannot wrap.
    const std::size_t dataLength = std::min<std::size_t>(size, body.size() - dataStart);
    if (dataLength > 0) {
      Id3v2Frame frame;
      frame.id = std::string(body.substr(at, idLength));
      if (version > 2) {
        frame.statusFlags = byteAt(body, at + 8);
        frame.formatFlags = byteAt(body, at + 9);
      }
      const std::string_view data = body.substr(dataStart, dataLength);
      // The frame's size counts the bytes as stored, so the data is cut out first and
      // resynchronised afterwards. Either the tag's flag or the frame's own is enough.
      if (version == 4 && (tagUnsync || (frame.formatFlags & v24Unsynchronised))) {
        frame.data = resynchronise(data);
        frame.formatFlags &= std::uint8_t(~v24Unsynchronised);
      } else {
        frame.data = std::string(data);
      }
      frames.push_back(std::move(frame));
    }
    // Moves on by the stored length, not by that of the resynchronised data. An empty frame still
    // advances by its header, so the loop ends.
    at = dataStart + dataLength;
  }
  return frames;
}

}  // namespace

bool isId3v2Header(std::string_view bytes) {
  // The length test comes first because the checks below index up to byte 9.
  if (bytes.size() < id3v2HeaderLength || !bytes.starts_with("ID3")) return false;
  for (std::size_t i = 3; i < 6; ++i)
    if (byteAt(bytes, i) == 0xFF) return false;
  return isSyncSafe(bytes.substr(6, 4));
}

// Bytes 00 00 02 01 give 2 * 128 + 1 = 257, plus 10 makes 267. The largest 28-bit size plus 10
// still fits the signed 32-bit result.
std::int32_t id3v2TagLength(std::string_view header) {
  return std::int32_t(decodeSyncSafe(header.substr(6, 4))) + std::int32_t(id3v2HeaderLength);
}

std::int64_t id3v2TagExtent(std::string_view header) {
  const bool footer = byteAt(header, 3) >= 4 && (byteAt(header, 5) & v24TagFooter);
  return id3v2TagLength(header) + (footer ? std::int64_t(id3v2HeaderLength) : 0);
}

std::uint32_t decodeSyncSafe(std::string_view fourBytes) {
  std::uint32_t value = 0;
  // The mask drops the top bit, so a byte of 0x80 or more cannot spill into its neighbour's bits.
  for (const char c : fourBytes) value = value << 7 | (static_cast<std::uint8_t>(c) & 0x7F);
  return value;
}

std::optional<Id3v2Tag> parseId3v2Frames(std::string_view tagBytes) {
  if (!isId3v2Header(tagBytes)) return std::nullopt;
  Id3v2Tag tag;
  // A version later than 2.4 is read by the rules of 2.4, the latest the format defines:
  // a tagger that writes a newer number most likely writes 2.4 frames.
  tag.version = std::min<std::uint8_t>(byteAt(tagBytes, 3), 4);
  tag.flags = byteAt(tagBytes, 5);
  // Both operands are at least 10 once the header test has passed, so the body length below cannot
  // wrap.
  const std::size_t end = std::min<std::size_t>(tagBytes.size(), std::size_t(id3v2TagLength(tagBytes)));
  std::string_view body = tagBytes.substr(id3v2HeaderLength, end - id3v2HeaderLength);
  const bool unsync = tag.flags & tagUnsynchronised;

  if (tag.version == 2) {
    // This tag has its version and flags but no frames, which a caller can tell from the empty
    // optional for bytes that are no tag.
    if (tag.flags & v22TagCompressed) return tag;
    std::string resynchronised;
    if (unsync) resynchronised = resynchronise(body);
    const std::string_view plain = unsync ? std::string_view(resynchronised) : body;
    tag.frames = walkFrames(plain, 2, false);
    return tag;
  }
  if (tag.version == 3) {
    // The whole tag after its header is unsynchronised, the extended header included.
    std::string resynchronised;
    // The string must outlive the views taken from it below; walkFrames copies what it keeps, so
    // it may go afterwards.
    if (unsync) resynchronised = resynchronise(body);
    const std::string_view plain = unsync ? std::string_view(resynchronised) : body;
    std::string_view frames = plain;
    if (tag.flags & tagExtendedHeader) {
      if (frames.size() < 4) return tag;
      // The sum is 64 bits wide because a size of FF FF FF FF plus 4 would wrap to 3 in 32 bits
      // and pass the test below.
      const std::uint64_t skip = 4 + std::uint64_t(plainNumber(frames.substr(0, 4)));  // the size leaves itself out
      if (skip > frames.size()) return tag;
      frames.remove_prefix(std::size_t(skip));
    }
    tag.frames = walkFrames(frames, 3, false);
    return tag;
  }
  if (tag.version != 4) return tag;  // 0 or 1, a layout we do not know: no frames to trust
  // Unsynchronisation is undone frame by frame.
  if (tag.flags & tagExtendedHeader) {
    if (body.size() < 4) return tag;
    // A stored 6 skips six bytes here, while the same number in version 3 skips ten.
    const std::uint32_t skip = decodeSyncSafe(body.substr(0, 4));  // the size counts itself
    if (skip > body.size()) return tag;
    body.remove_prefix(skip);
  }
  tag.frames = walkFrames(body, tag.version, unsync);
  return tag;
}

// The result is a view into the frame's own data and is valid only as long as that string is left
// alone. Version 2 has no format flags, so its data comes back whole.
std::optional<std::string_view> frameContent(const Id3v2Frame& frame, std::uint8_t version) {
  std::string_view content = frame.data;
  std::size_t prefix = 0;
  if (version == 3) {
    if (frame.formatFlags & (v23Compressed | v23Encrypted)) return std::nullopt;
    if (frame.formatFlags & v23Grouped) prefix += 1;
  } else if (version >= 4) {
    if (frame.formatFlags & (v24Compressed | v24Encrypted)) return std::nullopt;
    if (frame.formatFlags & v24Grouped) prefix += 1;
    // A frame with both a group byte and a data length loses five bytes.
    if (frame.formatFlags & v24DataLength) prefix += 4;
  }
  // Data that ends right after the prefix gives an empty content, not a missing one.
  if (prefix > content.size()) return std::nullopt;
  return content.substr(prefix);
}

}  // namespace lumo
