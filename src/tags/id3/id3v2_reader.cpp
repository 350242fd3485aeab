// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/id3/id3v2_reader.h"

#include "tags/id3/genre_table.h"
#include "tags/id3/id3v2_text.h"
#include "text/number.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// A comment or URL frame taken apart; nothing when its content is unreadable.
struct DescribedText {
  TextEncoding encoding;
  std::string_view description;
  std::string_view text;
};

std::optional<DescribedText> splitDescribed(const Id3v2Frame& frame, std::uint8_t version, FrameLayout layout) {
  const std::optional<std::string_view> content = frameContent(frame, version);
  const std::size_t fixed = layout == FrameLayout::comment ? 4 : 1;  // encoding byte and language
  if (!content || content->size() < fixed) return std::nullopt;
  const std::optional<TextEncoding> encoding = leadingEncoding(*content);
  if (!encoding) return std::nullopt;
  const TerminatedText split = splitAtTerminator(content->substr(fixed), *encoding);
  // Writers that leave out the empty description leave no terminator: all of it is the text.
  if (!split.terminated) return DescribedText{*encoding, {}, split.text};
  return DescribedText{*encoding, split.text, split.rest};
}

// A text frame's encoding and the bytes after its encoding byte; nothing when unreadable.
struct EncodedText {
  TextEncoding encoding;
  std::string_view bytes;
};

std::optional<EncodedText> splitText(const Id3v2Frame& frame, std::uint8_t version) {
  const std::optional<std::string_view> content = frameContent(frame, version);
  const std::optional<TextEncoding> encoding = content ? leadingEncoding(*content) : std::nullopt;
  if (!encoding) return std::nullopt;
  return EncodedText{*encoding, content->substr(1)};
}

// The ID3v2.4 genre words beside the genre numbers.
std::string v24GenreValue(const std::string& value) {
  if (value == "RX") return "Remix";
  if (value == "CR") return "Cover";
  if (!value.empty() && value.size() <= 3 && value.find_first_not_of("0123456789") == std::string::npos)
    if (const std::optional<std::string_view> name = genreName(readNumber32(value))) return std::string(*name);
  return resolveGenreReference(value);
}

std::string_view idFor(const FieldFrame& field, std::uint8_t version) { return version == 2 ? field.v22Id : field.id; }

std::string firstCharacters(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, byteOffsetOfCharacter(text, count)));
}

}  // namespace

std::optional<std::string> fieldFrameText(const Id3v2Frame& frame, std::uint8_t version, FrameLayout layout,
                                          const LegacyTextReading& legacy) {
  if (layout == FrameLayout::text) {
    const std::optional<EncodedText> text = splitText(frame, version);
    if (!text) return std::nullopt;
    return decodeTextField(text->bytes, text->encoding, version >= 4, legacy);
  }
  const std::optional<DescribedText> described = splitDescribed(frame, version, layout);
  if (!described) return std::nullopt;
  if (layout == FrameLayout::comment) return decodeTextField(described->text, described->encoding, false, legacy);
  // A URL is Latin-1 whatever the description's encoding, and in the legacy code page here;
  // some writers encode it like the description, which shows as a byte order mark in front.
  const std::string_view url = described->text;
  if (url.starts_with("\xFF\xFE") || url.starts_with("\xFE\xFF"))
    return decodeTextField(url, TextEncoding::utf16, false);
  return decodeTextField(url, TextEncoding::legacy, false, legacy);
}

std::string resolvedGenre(const Id3v2Frame& frame, std::uint8_t version, const LegacyTextReading& legacy) {
  if (version < 4) {
    const std::string genre = fieldFrameText(frame, version, FrameLayout::text, legacy).value_or(std::string());
    return genre.empty() ? genre : resolveGenreReference(genre);
  }
  const std::optional<EncodedText> text = splitText(frame, version);
  if (!text) return {};
  std::vector<std::string> values = decodeTextValues(text->bytes, text->encoding, legacy);
  for (std::string& value : values)
    if (!value.empty()) value = v24GenreValue(value);
  return joinTextValues(values);
}

std::string frameDescription(const Id3v2Frame& frame, std::uint8_t version, FrameLayout layout) {
  if (layout == FrameLayout::text) return {};
  const std::optional<DescribedText> described = splitDescribed(frame, version, layout);
  if (!described) return {};
  return decodeText(described->description, described->encoding);
}

const Id3v2Frame* findFieldFrame(const Id3v2Tag& tag, const FieldFrame& field) {
  const std::string_view id = idFor(field, tag.version);
  const Id3v2Frame* first = nullptr;
  for (const Id3v2Frame& frame : tag.frames) {
    if (frame.id != id) continue;
    // A frame whose bytes do not split into its layout has no text to give (see
    // fieldFrameText), so it is passed over without decoding anything.
    if (field.layout == FrameLayout::text) {
      if (splitText(frame, tag.version)) return &frame;
      continue;
    }
    const std::optional<DescribedText> described = splitDescribed(frame, tag.version, field.layout);
    if (!described) continue;
    if (described->description.empty() || decodeText(described->description, described->encoding).empty())
      return &frame;
    if (!first) first = &frame;
  }
  return first;
}

bool parseId3v2(std::string_view tagBytes, TagRecord& record, const LegacyTextReading& legacy) {
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(tagBytes);
  if (!tag) return false;
  bool hasYearFrame = false;
  for (const FieldFrame& field : fieldFrames) {
    const Id3v2Frame* frame = findFieldFrame(*tag, field);
    if (!frame)
      record.*field.text = std::string();
    else if (field.text == &TagRecord::genre)
      record.genre = resolvedGenre(*frame, tag->version, legacy);
    else
      record.*field.text = *fieldFrameText(*frame, tag->version, field.layout, legacy);
    if (field.text == &TagRecord::year) hasYearFrame = frame != nullptr;
  }
  if (!hasYearFrame) {
    const FieldFrame recordingTime{recordingTimeId, {}, &TagRecord::year, FrameLayout::text, 0};
    if (const Id3v2Frame* frame = findFieldFrame(*tag, recordingTime))
      record.year = firstCharacters(*fieldFrameText(*frame, tag->version, FrameLayout::text, legacy), 4);
  }
  return true;
}

std::string resolveGenreReference(std::string_view genre) {
  // Positions as offsets from 0; `open` is one past the last "(" (0 when there is none),
  // which is the 1-based position of that "(".
  const std::size_t last = genre.rfind('(');
  const std::size_t open = last == std::string_view::npos ? 0 : last + 1;
  const std::size_t close = genre.find(')', open == 0 ? 0 : open - 1);
  if (close == std::string_view::npos) return std::string(genre.substr(open));
  const std::size_t closePosition = close + 1;
  if (closePosition - open < 5) {
    const std::int32_t number = readNumber32(genre.substr(open, close - open));
    if (const std::optional<std::string_view> name = genreName(number)) return std::string(*name);
    return std::string(genre);  // no genre has that number: the text is all there is to show
  }
  return std::string(genre.substr(closePosition));
}

}  // namespace lumo
