#include "tags/id3v2_reader.h"

#include "tags/genre_table.h"
#include "tags/id3v2_text.h"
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

std::optional<std::string> decodeField(const Id3v2Frame& frame, std::uint8_t version, FrameLayout layout) {
  if (layout == FrameLayout::text) {
    const std::optional<std::string_view> content = frameContent(frame, version);
    const std::optional<TextEncoding> encoding = content ? leadingEncoding(*content) : std::nullopt;
    if (!encoding) return std::nullopt;
    return decodeTextField(content->substr(1), *encoding, version >= 4);
  }
  const std::optional<DescribedText> described = splitDescribed(frame, version, layout);
  if (!described) return std::nullopt;
  if (layout == FrameLayout::comment) return decodeTextField(described->text, described->encoding, false);
  // A URL is Latin-1 whatever the description's encoding, and GBK here; some writers
  // encode it like the description, which shows as a byte order mark in front.
  const std::string_view url = described->text;
  if (url.starts_with("\xFF\xFE") || url.starts_with("\xFE\xFF"))
    return decodeTextField(url, TextEncoding::utf16, false);
  return decodeTextField(url, TextEncoding::gbk, false);
}

std::string_view idFor(const FieldFrame& field, std::uint8_t version) { return version == 2 ? field.v22Id : field.id; }

std::string firstCharacters(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, byteOffsetOfCharacter(text, count)));
}

}  // namespace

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
    if (frame.id != id || !decodeField(frame, tag.version, field.layout)) continue;
    if (field.layout == FrameLayout::text) return &frame;
    if (frameDescription(frame, tag.version, field.layout).empty()) return &frame;
    if (!first) first = &frame;
  }
  return first;
}

bool parseId3v2(std::string_view tagBytes, TagRecord& record) {
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(tagBytes);
  if (!tag) return false;
  bool hasYearFrame = false;
  for (const FieldFrame& field : fieldFrames) {
    const Id3v2Frame* frame = findFieldFrame(*tag, field);
    record.*field.text = frame ? *decodeField(*frame, tag->version, field.layout) : std::string();
    if (field.text == &TagRecord::year) hasYearFrame = frame != nullptr;
  }
  if (!hasYearFrame) {
    const FieldFrame recordingTime{recordingTimeId, {}, &TagRecord::year, FrameLayout::text, 0};
    if (const Id3v2Frame* frame = findFieldFrame(*tag, recordingTime))
      record.year = firstCharacters(*decodeField(*frame, tag->version, FrameLayout::text), 4);
  }
  if (!record.genre.empty()) record.genre = resolveGenreReference(record.genre);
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
