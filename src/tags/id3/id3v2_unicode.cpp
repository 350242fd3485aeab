// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/id3/id3v2_unicode.h"

#include <vector>

#include "tags/id3/id3v2_flags.h"
#include "tags/id3/id3v2_frames.h"
#include "tags/id3/id3v2_text.h"
#include "tags/id3/id3v2_writer.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Where the texts of a frame stand, by the frame's ID in ID3v2.3 and 2.4 (and ID3v2.2).
enum class TextLayout {
  none,      // holds no text we rewrite
  list,      // encoding byte, then terminated texts (text frames, user texts, involved people)
  language,  // encoding byte, a language code, then terminated texts (comments, lyrics, terms of use)
  userUrl,   // encoding byte, a terminated description, then a URL that is no text of the encoding
};

TextLayout layoutOf(std::string_view id) {
  if (id == "COMM" || id == "USLT" || id == "USER" || id == "COM" || id == "ULT") return TextLayout::language;
  if (id == "WXXX" || id == "WXX") return TextLayout::userUrl;
  if (id == "IPLS" || id == "IPL") return TextLayout::list;
  if (id.starts_with('T')) return TextLayout::list;
  return TextLayout::none;
}

// The terminated code-page texts as UTF-16 texts with byte order marks, keeping how many
// there are and whether the last one was terminated.
std::string listInUnicode(std::string_view bytes, const LegacyTextReading& legacy) {
  std::string out;
  for (;;) {
    const TerminatedText text = splitAtTerminator(bytes, TextEncoding::legacy);
    out += encodeUtf16WithBom(decodeText(text.text, TextEncoding::legacy, legacy));
    if (!text.terminated) return out;
    out.append(2, '\0');
    if (text.rest.empty()) return out;
    bytes = text.rest;
  }
}

// Where a frame's content holds the code-page texts the repair rewrites: behind the encoding
// byte (and a language) the terminated texts, or a user URL's description, whose URL follows
// it. Nothing when the content holds none: no texts, another encoding, or ASCII alone.
struct CodePageRegion {
  std::string_view language;  // empty but for comments, lyrics and terms of use
  std::string_view texts;     // the list, or the description
  std::optional<std::string_view> url;
};

std::optional<CodePageRegion> codePageRegionOf(std::string_view id, std::string_view content) {
  const TextLayout layout = layoutOf(id);
  if (layout == TextLayout::none || content.empty() || content[0] != '\0') return std::nullopt;
  if (layout == TextLayout::userUrl) {
    const TerminatedText description = splitAtTerminator(content.substr(1), TextEncoding::legacy);
    if (!description.terminated || isAscii(description.text)) return std::nullopt;
    return CodePageRegion{{}, description.text, description.rest};
  }
  const std::size_t fixed = layout == TextLayout::language ? 4 : 1;  // the encoding byte and a language
  if (content.size() < fixed || isAscii(content.substr(fixed))) return std::nullopt;
  return CodePageRegion{content.substr(1, fixed - 1), content.substr(fixed), std::nullopt};
}

// The frame's content with its code-page texts in UTF-16; nothing when it holds none.
std::optional<std::string> contentInUnicode(std::string_view id, std::string_view content,
                                            const LegacyTextReading& legacy) {
  const std::optional<CodePageRegion> region = codePageRegionOf(id, content);
  if (!region) return std::nullopt;
  std::string out(1, static_cast<char>(TextEncoding::utf16));
  out += region->language;
  out += listInUnicode(region->texts, legacy);
  if (region->url) out.append(2, '\0').append(*region->url);
  return out;
}

// The frame's data with its content in UTF-16; nothing when it holds no code-page text or
// its content cannot be reached (compressed or encrypted).
std::optional<std::string> dataInUnicode(const Id3v2Frame& frame, std::uint8_t version,
                                         const LegacyTextReading& legacy) {
  const std::optional<std::string_view> content = frameContent(frame, version);
  if (!content) return std::nullopt;
  const std::optional<std::string> converted = contentInUnicode(frame.id, *content, legacy);
  if (!converted) return std::nullopt;
  std::string data = frame.data.substr(0, frame.data.size() - content->size()) + *converted;
  // The ID3v2.4 data length indicator, the last thing in front of the content, counts it.
  if (version == 4 && (frame.formatFlags & v24DataLength)) {
    const std::array<std::uint8_t, 4> length = encodeSyncSafe(std::int32_t(converted->size()));
    const std::size_t at = data.size() - converted->size() - length.size();
    for (std::size_t i = 0; i < length.size(); ++i) data[at + i] = static_cast<char>(length[i]);
  }
  return data;
}

void appendSyncSafe(std::string& out, std::size_t value) {
  for (const std::uint8_t byte : encodeSyncSafe(std::int32_t(value))) out.push_back(static_cast<char>(byte));
}

}  // namespace

std::vector<CodePageText> id3v2CodePageTexts(std::string_view tagBytes) {
  std::vector<CodePageText> texts;
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(tagBytes);
  if (!tag) return texts;
  for (const Id3v2Frame& frame : tag->frames) {
    const std::optional<std::string_view> content = frameContent(frame, tag->version);
    const std::optional<CodePageRegion> region = content ? codePageRegionOf(frame.id, *content) : std::nullopt;
    if (!region) continue;
    for (std::string_view bytes = region->texts;;) {
      const TerminatedText text = splitAtTerminator(bytes, TextEncoding::legacy);
      if (!isAscii(text.text)) texts.push_back({frame.id, std::string(text.text)});
      if (!text.terminated || text.rest.empty()) break;
      bytes = text.rest;
    }
  }
  return texts;
}

std::optional<std::string> id3v2TagInUnicode(std::string_view tagBytes, const LegacyTextReading& legacy) {
  const std::optional<Id3v2Tag> tag = parseId3v2Frames(tagBytes);
  if (!tag) return std::nullopt;
  std::string frames;
  bool converted = false;
  for (const Id3v2Frame& frame : tag->frames) {
    std::optional<std::string> data = dataInUnicode(frame, tag->version, legacy);
    if (!data) {
      appendId3v2Frame(frames, frame, tag->version);
      continue;
    }
    Id3v2Frame unicode = frame;
    unicode.data = std::move(*data);
    appendId3v2Frame(frames, unicode, tag->version);
    converted = true;
  }
  if (!converted) return std::nullopt;

  const bool footer = tag->version == 4 && (tag->flags & v24TagFooter);
  std::uint8_t flags = tag->flags & std::uint8_t(~tagUnsynchronised);
  if (tag->version > 2) flags &= std::uint8_t(~tagExtendedHeader);
  // The frames take the room the old ones had where they fit; a tag with a footer has no
  // padding by its format.
  const std::size_t room = std::size_t(id3v2TagLength(tagBytes)) - id3v2HeaderLength;
  std::size_t padding = frames.size() <= room ? room - frames.size() : id3v2Padding;
  if (footer && frames.size() > room) padding = 0;
  const std::size_t size = frames.size() + padding;
  if (std::int64_t(size) > largestId3v2TagSize) return std::nullopt;

  std::string header("ID3", 3);
  header.push_back(static_cast<char>(tag->version));
  header.push_back(tagBytes[4]);
  header.push_back(static_cast<char>(flags));
  appendSyncSafe(header, size);
  std::string out = header + frames + std::string(padding, '\0');
  if (footer) out += "3DI" + header.substr(3);
  return out;
}

}  // namespace lumo
