// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of an old tag that a new ID3v2.3 tag keeps, converted to ID3v2.3 form.
//
// ID3v2.3 frames are kept byte for byte. ID3v2.4 frames get ID3v2.3 headers: plain sizes,
// the flags moved to their ID3v2.3 bits, the data length indicator taken out (the size says
// it), unsynchronisation already undone. ID3v2.3 knows only the encodings 0 and 1, so the
// texts of frames in UTF-8 or UTF-16BE are re-encoded to UTF-16 with byte order mark, and
// ID3v2.4 lists of texts become one text joined with "/", for the frames whose layout we
// know. ID3v2.2 frames get their four-letter IDs, and PIC becomes APIC.
//
// Dropped, because they cannot be carried faithfully:
// - ID3v2.4 frames that are compressed or encrypted (their ID3v2.3 forms differ);
// - SEEK and ASPI, which hold byte offsets into the old file;
// - ID3v2.4 SYLT, OWNE and COMR frames in UTF-8 or UTF-16BE (layouts not converted here);
// - ID3v2.2 frames without an ID3v2.3 counterpart of the same layout (CRM, LNK, RVA, EQU and
//   unknown three-letter IDs).

#include <algorithm>
#include <array>
#include <set>

#include "tags/id3/id3v2_flags.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/id3/id3v2_text.h"
#include "tags/id3/id3v2_writer.h"

namespace lumo {

namespace {

struct IdPair {
  std::string_view v22;
  std::string_view v23;
};

// ID3v2.2 frames whose data have the same layout in ID3v2.3.
constexpr std::array<IdPair, 60> v22Ids{{
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"}, {"GEO", "GEOB"},
    {"IPL", "IPLS"}, {"MCI", "MCDI"}, {"MLL", "MLLT"}, {"POP", "POPM"}, {"REV", "RVRB"}, {"SLT", "SYLT"},
    {"STC", "SYTC"}, {"UFI", "UFID"}, {"ULT", "USLT"}, {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"},
    {"TCO", "TCON"}, {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"},
    {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"},
    {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"}, {"TP1", "TPE1"}, {"TP2", "TPE2"},
    {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"},
    {"TRK", "TRCK"}, {"TSI", "TSIZ"}, {"TSS", "TSSE"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"},
    {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TYER"}, {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"},
    {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"}, {"PIC", "APIC"}, {"TCP", "TCMP"},
}};

bool isLegacyEncoding(std::uint8_t encoding) { return encoding <= 1; }

// One text of a converted frame: code-page bytes stay as they are; the rest becomes UTF-16.
std::string reencoded(std::string_view bytes, TextEncoding encoding, const LegacyTextReading& legacy) {
  if (encoding == TextEncoding::legacy) return std::string(bytes);
  return encodeUtf16WithBom(decodeText(bytes, encoding, legacy));
}

std::string terminatorOf(TextEncoding target) {
  return target == TextEncoding::legacy ? std::string(1, '\0') : std::string(2, '\0');
}

// The ID3v2.3 encoding for a text of ID3v2.4 encoding `encoding`.
TextEncoding legacyFor(TextEncoding encoding) {
  return encoding == TextEncoding::legacy ? TextEncoding::legacy : TextEncoding::utf16;
}

// Data of a text frame (TXXX with its description): a list becomes one text joined by "/".
std::optional<std::string> convertTextFrame(std::string_view content, bool described, const LegacyTextReading& legacy) {
  const std::optional<TextEncoding> encoding = leadingEncoding(content);
  if (!encoding) return std::nullopt;
  const TextEncoding target = legacyFor(*encoding);
  std::string_view rest = content.substr(1);
  std::string data(1, static_cast<char>(target));
  if (described) {
    const TerminatedText description = splitAtTerminator(rest, *encoding);
    data += reencoded(description.text, *encoding, legacy) + terminatorOf(target);
    rest = description.rest;
  }
  if (target == TextEncoding::legacy) {
    std::string joined;
    for (;;) {
      const TerminatedText value = splitAtTerminator(rest, *encoding);
      if (!value.text.empty()) {
        if (!joined.empty()) joined += '/';
        joined += value.text;
      }
      if (!value.terminated) break;
      rest = value.rest;
    }
    return data + joined;
  }
  return data + encodeUtf16WithBom(decodeTextField(rest, *encoding, true, legacy));
}

// Data of a frame that holds, after its encoding byte, `fixed` bytes (language, or a
// Latin-1 MIME type with its zero and a picture type), then `texts` terminated texts in the
// encoding and, for the last, possibly unterminated, then anything (a picture).
std::optional<std::string> convertDescribedFrame(std::string_view content, std::size_t texts, std::size_t fixed,
                                                 bool fixedIsMime, const LegacyTextReading& legacy) {
  const std::optional<TextEncoding> encoding = leadingEncoding(content);
  if (!encoding) return std::nullopt;
  const TextEncoding target = legacyFor(*encoding);
  std::string_view rest = content.substr(1);
  std::string data(1, static_cast<char>(target));
  if (fixedIsMime) {
    const std::size_t zero = rest.find('\0');
    if (zero == std::string_view::npos) return std::nullopt;
    fixed = zero + 1 + fixed;
  }
  if (rest.size() < fixed) return std::nullopt;
  data += rest.substr(0, fixed);
  rest.remove_prefix(fixed);
  for (std::size_t i = 0; i < texts; ++i) {
    const TerminatedText text = splitAtTerminator(rest, *encoding);
    data += reencoded(text.text, *encoding, legacy);
    if (text.terminated) data += terminatorOf(target);
    rest = text.rest;
  }
  return data + std::string(rest);
}

// A frame's ID3v2.4 content in ID3v2.3 form; nothing when it cannot be carried faithfully.
std::optional<std::string> convertV24Content(std::string_view id, std::string_view content,
                                             const LegacyTextReading& reading) {
  if (id == "SEEK" || id == "ASPI") return std::nullopt;
  if (id.starts_with('T')) return convertTextFrame(content, id == "TXXX", reading);
  const bool legacy = !content.empty() && isLegacyEncoding(static_cast<std::uint8_t>(content[0]));
  const auto described = [&](std::size_t texts, std::size_t fixed, bool fixedIsMime) {
    return legacy ? std::string(content) : convertDescribedFrame(content, texts, fixed, fixedIsMime, reading);
  };
  if (id == "COMM" || id == "USLT") return described(2, 3, false);
  if (id == "USER") return described(1, 3, false);
  if (id == "WXXX") return described(1, 0, false);
  if (id == "APIC") return described(1, 1, true);
  if (id == "GEOB") return described(2, 0, true);
  if (id == "SYLT" || id == "OWNE" || id == "COMR") {
    if (legacy) return std::string(content);
    return std::nullopt;
  }
  return std::string(content);
}

std::optional<Id3v2Frame> fromV24(const Id3v2Frame& frame, const LegacyTextReading& legacy) {
  if (frame.formatFlags & (v24Compressed | v24Encrypted)) return std::nullopt;
  std::string_view data = frame.data;
  std::string group;
  if (frame.formatFlags & v24Grouped) {
    if (data.empty()) return std::nullopt;
    group = std::string(data.substr(0, 1));
    data.remove_prefix(1);
  }
  if (frame.formatFlags & v24DataLength) {
    if (data.size() < 4) return std::nullopt;
    data.remove_prefix(4);
  }
  const std::optional<std::string> content = convertV24Content(frame.id, data, legacy);
  if (!content) return std::nullopt;
  Id3v2Frame converted;
  converted.id = frame.id;
  converted.statusFlags = v23StatusFromV24(frame.statusFlags);
  converted.formatFlags = group.empty() ? 0 : v23Grouped;
  converted.data = group + *content;
  return converted;
}

std::string mimeTypeOf(std::string_view imageFormat) {
  std::string format;
  for (const char c : imageFormat)
    if (c != '\0' && c != ' ') format.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  if (format == "jpg") return "image/jpeg";
  if (format == "-->") return "-->";  // a link to the picture, the same marker in both versions
  return "image/" + format;
}

std::optional<Id3v2Frame> fromV22(const Id3v2Frame& frame) {
  const auto pair = std::find_if(v22Ids.begin(), v22Ids.end(), [&](const IdPair& p) { return p.v22 == frame.id; });
  if (pair == v22Ids.end()) return std::nullopt;
  Id3v2Frame converted;
  converted.id = std::string(pair->v23);
  if (pair->v23 == "APIC") {
    // Encoding byte, three-letter image format, picture type, description, picture.
    if (frame.data.size() < 5) return std::nullopt;
    converted.data =
        frame.data.substr(0, 1) + mimeTypeOf(std::string_view(frame.data).substr(1, 3)) + '\0' + frame.data.substr(4);
  } else {
    converted.data = frame.data;
  }
  return converted;
}

// The ID3v2.3 ID of a frame, for deciding whether a field's frame replaces it.
std::string_view v23IdOf(const Id3v2Frame& frame, std::uint8_t version) {
  if (version != 2) return frame.id;
  const auto pair = std::find_if(v22Ids.begin(), v22Ids.end(), [&](const IdPair& p) { return p.v22 == frame.id; });
  return pair == v22Ids.end() ? std::string_view() : pair->v23;
}

// True for the frames that the new tag's twelve frames replace.
bool isReplaced(const Id3v2Frame& frame, const Id3v2Tag& tag, const std::set<const Id3v2Frame*>& fieldOwn) {
  if (fieldOwn.contains(&frame)) return true;
  const std::string_view id = v23IdOf(frame, tag.version);
  if (id == recordingTimeId) return true;
  for (const FieldFrame& field : fieldFrames) {
    if (field.id != id) continue;
    return field.layout == FrameLayout::text || frameDescription(frame, tag.version, field.layout).empty();
  }
  return false;
}

}  // namespace

std::optional<Id3v2Frame> inId3v23Form(const Id3v2Frame& frame, std::uint8_t version, const LegacyTextReading& legacy) {
  if (version == 3) return frame;
  if (version == 2) return fromV22(frame);
  return fromV24(frame, legacy);
}

std::vector<Id3v2Frame> framesToCarry(const Id3v2Tag& old, const LegacyTextReading& legacy) {
  std::set<const Id3v2Frame*> fieldOwn;
  for (const FieldFrame& field : fieldFrames)
    if (const Id3v2Frame* frame = findFieldFrame(old, field)) fieldOwn.insert(frame);
  std::vector<Id3v2Frame> carried;
  for (const Id3v2Frame& frame : old.frames) {
    if (isReplaced(frame, old, fieldOwn)) continue;
    std::optional<Id3v2Frame> converted = inId3v23Form(frame, old.version, legacy);
    // A frame left without data would be skipped by the next read: keep none.
    if (converted && !converted->data.empty()) carried.push_back(std::move(*converted));
  }
  return carried;
}

}  // namespace lumo
