/*
 * Builds an ID3v2.3 tag in memory and re-pads one to a wanted length. Each text goes through
 * frameData, which picks the encoding and lays out the frame body, and then appendFrame, which
 * puts the ten-byte frame header before it. The tag's own size is known only at the end, so
 * buildId3v2Tag reserves four bytes for it and fills them in last. fitId3v2Tag reuses the finished
 * frames without encoding anything again, and for that it relies on the tag ending in exactly
 * id3v2Padding bytes of padding.
 */
#include "tags/id3v2_writer.h"

#include <algorithm>

#include "tags/id3v2_fields.h"
#include "tags/id3v2_text.h"
#include "text/utf8.h"

namespace lumo {

namespace {

constexpr std::string_view commentLanguage = "CHS";
constexpr std::int64_t largestTagSize = (std::int64_t(1) << 28) - 1;

// Frame sizes in ID3v2.3 use all 8 bits of each byte, unlike the tag size in the header: 300 is 00
// 00 01 2C here, but 00 00 02 2C from encodeSyncSafe.
void appendPlainSize(std::string& out, std::size_t size) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((size >> shift) & 0xFF));
}

// A URL in GBK, with the UTF-8 bytes of characters GBK cannot hold percent-encoded.
std::string urlBytes(std::string_view url) {
  if (std::optional<std::string> gbk = exactGbk(url)) return *gbk;
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t at = 0; at < url.size();) {
    // At least one byte is taken, so the loop moves on even where characterLength gives 0.
    const std::size_t length = std::max<std::size_t>(1, characterLength(url, at));
    const std::string_view character = url.substr(at, length);
    if (std::optional<std::string> gbk = exactGbk(character)) {
      out += *gbk;
    } else {
      for (const char c : character) {
        out.push_back('%');
        // Without the cast a signed char of 0x80 or more would give a negative index into hex.
        out.push_back(hex[static_cast<std::uint8_t>(c) >> 4]);
        out.push_back(hex[static_cast<std::uint8_t>(c) & 0x0F]);
      }
    }
    at += length;
  }
  return out;
}

std::string frameData(const FieldFrame& frame, std::string_view text) {
  std::string data;
  if (frame.layout == FrameLayout::userUrl) {
    // The count is needed: as a plain C string the literal would end at its first zero and append
    // nothing.
    data.append("\0\0", 2);  // GBK, empty description and its end
    data += urlBytes(text);
    return data;
  }
  const std::optional<std::string> gbk = exactGbk(text);
  data.push_back(gbk ? '\0' : '\1');
  if (frame.layout == FrameLayout::comment) {
    data += commentLanguage;
    // The encoding byte covers description and text alike, so the empty description changes form
    // with it. "abc" in GBK gives 00 "CHS" 00 "abc", 8 bytes.
    data += gbk ? std::string("\0", 1) : std::string("\xFF\xFE\0\0", 4);  // empty description
  }
  data += gbk ? *gbk : encodeUtf16WithBom(text);
  return data;
}

void appendFrame(std::string& out, const Id3v2Frame& frame) {
  out += frame.id;
  appendPlainSize(out, frame.data.size());
  out.push_back(static_cast<char>(frame.statusFlags));
  out.push_back(static_cast<char>(frame.formatFlags));
  out += frame.data;
}

}  // namespace

// For 1014 = 7 * 128 + 118 the bytes are 00 00 07 76.
std::array<std::uint8_t, 4> encodeSyncSafe(std::int32_t n) {
  return {std::uint8_t((n >> 21) & 0x7F), std::uint8_t((n >> 14) & 0x7F), std::uint8_t((n >> 7) & 0x7F),
          std::uint8_t(n & 0x7F)};
}

std::optional<std::string> buildId3v2Tag(const TagRecord& record, const std::vector<Id3v2Frame>& carried) {
  std::string tag("ID3\x03\x00\x00", 6);
  tag.append(4, '\0');  // the size, set below
  for (const FieldFrame& field : fieldFrames)
    appendFrame(tag, Id3v2Frame{std::string(field.id), field.statusFlags, 0, frameData(field, record.*field.text)});
  for (const Id3v2Frame& frame : carried) appendFrame(tag, frame);
  tag.append(id3v2Padding, '\0');
  const std::int64_t size = std::int64_t(tag.size()) - std::int64_t(id3v2HeaderLength);
  // Tested in 64 bits before the size is narrowed for encodeSyncSafe, whose masks would silently
  // drop higher bits.
  if (size > largestTagSize) return std::nullopt;
  const std::array<std::uint8_t, 4> sizeBytes = encodeSyncSafe(std::int32_t(size));
  for (std::size_t i = 0; i < sizeBytes.size(); ++i) tag[6 + i] = static_cast<char>(sizeBytes[i]);
  return tag;
}

std::optional<std::string> fitId3v2Tag(std::string_view tag, std::int64_t length) {
  // Keeps the subtraction below from wrapping round and makes sure the size bytes at 6 to 9 exist.
  if (tag.size() < id3v2HeaderLength + id3v2Padding) return std::nullopt;
  const std::string_view frames = tag.substr(0, tag.size() - id3v2Padding);
  const std::int64_t size = length - std::int64_t(id3v2HeaderLength);
  // A 1024-byte tag has 147 bytes before its padding: length 147 leaves no padding, 146 is
  // refused, and 200 gives 53 zero bytes and a size of 190.
  if (length < std::int64_t(frames.size()) || size > largestTagSize) return std::nullopt;
  std::string fitted(frames);
  fitted.append(std::size_t(length) - frames.size(), '\0');
  const std::array<std::uint8_t, 4> sizeBytes = encodeSyncSafe(std::int32_t(size));
  for (std::size_t i = 0; i < sizeBytes.size(); ++i) fitted[6 + i] = static_cast<char>(sizeBytes[i]);
  return fitted;
}

}  // namespace lumo
