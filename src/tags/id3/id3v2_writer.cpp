// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/id3/id3v2_writer.h"

#include <algorithm>

#include "tags/id3/id3v2_fields.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/id3/id3v2_text.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Every comment frame built anew carries this language code. It must stay three bytes long,
// because splitDescribed skips four bytes for the encoding byte and the language.
constexpr std::string_view commentLanguage = "CHS";
// Most significant byte first: 300 in three bytes is 00 01 2C. Bits above the given number of
// bytes are dropped.
void appendNumber(std::string& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Each byte becomes three characters, so the bytes C3 A9 give "%C3%A9". The casts keep a byte
// above 7F from becoming a negative index where char is signed.
void appendPercentEncoded(std::string& out, std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    out.push_back('%');
    out.push_back(hex[static_cast<std::uint8_t>(c) >> 4]);
    out.push_back(hex[static_cast<std::uint8_t>(c) & 0x0F]);
  }
}

// A URL in one-byte form: ASCII as it is, every other character percent-encoded as UTF-8,
// or in the legacy form in the code page where it holds the character.
std::string urlBytes(std::string_view url, const TagCoding& coding) {
  if (isAscii(url)) return std::string(url);
  std::string out;
  // Chosen once from the whole URL, so that its characters all go into the same code page.
  const std::string_view codePage = writingCodePage(url, coding.legacy.codePage);
  for (std::size_t at = 0; at < url.size();) {
    // At least one byte, so that the loop moves on even where no character length is found.
    const std::size_t length = std::max<std::size_t>(1, characterLength(url, at));
    const std::string_view character = url.substr(at, length);
    std::optional<std::string> encoded;
    if (isAscii(character))
      encoded = std::string(character);
    else if (coding.v2Encoding == V2TextEncoding::Legacy)
      encoded = encodeExactly(character, codePage);
    // Still empty for a character outside ASCII in the Unicode form, or one the code page cannot
    // hold. A "%20" already in the URL is ASCII and passes through unchanged.
    if (encoded)
      out += *encoded;
    else
      appendPercentEncoded(out, character);
    at += length;
  }
  return out;
}

// A text in the form a new frame stores it.
struct EncodedField {
  // Its numeric value is the encoding byte that frameData writes.
  TextEncoding encoding;
  std::string bytes;
  // Filled by the lossy code-page path alone.
  std::vector<std::string> lost;
};

EncodedField encodeField(std::string_view text, const TagCoding& coding) {
  if (isAscii(text)) return {TextEncoding::legacy, std::string(text), {}};
  if (coding.v2Encoding == V2TextEncoding::Unicode) return {TextEncoding::utf16, encodeUtf16WithBom(text), {}};
  LossyEncoding lossy = encodeLossily(text, coding.legacy.codePage);
  return {TextEncoding::legacy, std::move(lossy.bytes), std::move(lossy.lost)};
}

// Runs only for a field whose old frame is not kept. A URL never adds to the losses, since
// percent-encoding stands in for what the code page lacks.
std::string frameData(const FieldFrame& frame, std::string_view text, const TagCoding& coding,
                      std::vector<TextLoss>& losses) {
  std::string data;
  if (frame.layout == FrameLayout::userUrl) {
    // The length is given because the literal would otherwise end at its first zero byte.
    data.append("\0\0", 2);  // encoding 0, empty description and its end
    data += urlBytes(text, coding);
    return data;
  }
  EncodedField field = encodeField(text, coding);
  if (!field.lost.empty()) losses.push_back({frame.text, std::move(field.lost)});
  const bool unicode = field.encoding == TextEncoding::utf16;
  data.push_back(static_cast<char>(field.encoding));
  if (frame.layout == FrameLayout::comment) {
    data += commentLanguage;
    // The description's end must match the encoding: byte order mark and a two-byte zero in
    // UTF-16, one zero byte otherwise. An ASCII comment "abc" thus becomes 00, "CHS", 00, "abc".
    data += unicode ? std::string("\xFF\xFE\0\0", 4) : std::string(1, '\0');  // empty description
  }
  data += field.bytes;
  return data;
}

// What a field's frame reads as in the new tag; the genre resolved, as the reader leaves it.
std::string textAsRead(const FieldFrame& field, std::string_view text) {
  // Both sides of the comparison in keptFieldFrame pass through here, so a stored "(17)" equals a
  // record holding the name of genre 17.
  if (field.text == &TagRecord::genre && !text.empty()) return resolveGenreReference(text);
  return std::string(text);
}

// The old tag's frame of a field, in ID3v2.3 form, when it reads as the record's text.
std::optional<Id3v2Frame> keptFieldFrame(const FieldFrame& field, const TagRecord& record, const Id3v2Tag& old,
                                         const LegacyTextReading& legacy) {
  const Id3v2Frame* frame = findFieldFrame(old, field);
  if (!frame) return std::nullopt;
  // Converted before it is read, so that the text compared is the one the new tag will hold, hence
  // the fixed version 3 below.
  std::optional<Id3v2Frame> converted = inId3v23Form(*frame, old.version, legacy);
  if (!converted || converted->data.empty()) return std::nullopt;
  converted->id = std::string(field.id);
  const std::optional<std::string> text = fieldFrameText(*converted, 3, field.layout, legacy);
  if (!text || textAsRead(field, *text) != textAsRead(field, record.*field.text)) return std::nullopt;
  return converted;
}

}  // namespace

// 1014 is 7 * 128 + 118 and gives 00 00 07 76. Bits above the 28th are lost, so the tag builders
// check largestId3v2TagSize first.
std::array<std::uint8_t, 4> encodeSyncSafe(std::int32_t n) {
  return {std::uint8_t((n >> 21) & 0x7F), std::uint8_t((n >> 14) & 0x7F), std::uint8_t((n >> 7) & 0x7F),
          std::uint8_t(n & 0x7F)};
}

// A size of 200 is 00 00 C8 in version 2, which has no flag bytes, 00 00 00 C8 in version 3 and 00
// 00 01 48 in version 4.
void appendId3v2Frame(std::string& out, const Id3v2Frame& frame, std::uint8_t version) {
  out += frame.id;
  if (version == 2) {
    appendNumber(out, std::uint32_t(frame.data.size()), 3);
  } else {
    if (version == 4) {
      for (const std::uint8_t byte : encodeSyncSafe(std::int32_t(frame.data.size())))
        out.push_back(static_cast<char>(byte));
    } else {
      appendNumber(out, std::uint32_t(frame.data.size()), 4);
    }
    out.push_back(static_cast<char>(frame.statusFlags));
    out.push_back(static_cast<char>(frame.formatFlags));
  }
  out += frame.data;
}

std::optional<NewId3v2Tag> buildId3v2Tag(const TagRecord& record, const TagCoding& coding, const Id3v2Tag* old) {
  NewId3v2Tag result;
  std::string& tag = result.bytes;
  tag.assign("ID3\x03\x00\x00", 6);
  tag.append(4, '\0');  // the size, set below
  // Each field gives one frame, the old one or a fresh one; only fresh ones can report losses.
  for (const FieldFrame& field : fieldFrames) {
    std::optional<Id3v2Frame> frame = old ? keptFieldFrame(field, record, *old, coding.legacy) : std::nullopt;
    if (!frame)
      frame = Id3v2Frame{std::string(field.id), field.statusFlags, 0,
                         frameData(field, record.*field.text, coding, result.losses)};
    appendId3v2Frame(tag, *frame);
  }
  if (old)
    for (const Id3v2Frame& frame : framesToCarry(*old, coding.legacy)) appendId3v2Frame(tag, frame);
  tag.append(id3v2Padding, '\0');
  // The size field leaves out the header itself, but counts the padding.
  const std::int64_t size = std::int64_t(tag.size()) - std::int64_t(id3v2HeaderLength);
  if (size > largestId3v2TagSize) return std::nullopt;
  const std::array<std::uint8_t, 4> sizeBytes = encodeSyncSafe(std::int32_t(size));
  for (std::size_t i = 0; i < sizeBytes.size(); ++i) tag[6 + i] = static_cast<char>(sizeBytes[i]);
  return result;
}

std::optional<std::string> fitId3v2Tag(std::string_view tag, std::int64_t length) {
  // Keeps the unsigned subtraction below from wrapping round.
  if (tag.size() < id3v2HeaderLength + id3v2Padding) return std::nullopt;
  const std::string_view frames = tag.substr(0, tag.size() - id3v2Padding);
  const std::int64_t size = length - std::int64_t(id3v2HeaderLength);
  // Also keeps the padding count from going negative. A tag of 1100 bytes has 223 before its
  // padding: length 300 leaves 77 zero bytes and a size of 290, while length 223 leaves no
  // padding.
  if (length < std::int64_t(frames.size()) || size > largestId3v2TagSize) return std::nullopt;
  std::string fitted(frames);
  fitted.append(std::size_t(length) - frames.size(), '\0');
  const std::array<std::uint8_t, 4> sizeBytes = encodeSyncSafe(std::int32_t(size));
  for (std::size_t i = 0; i < sizeBytes.size(); ++i) fitted[6 + i] = static_cast<char>(sizeBytes[i]);
  return fitted;
}

}  // namespace lumo
