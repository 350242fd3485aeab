#include "tags/id3v2_writer.h"

#include <algorithm>

#include "tags/id3v2_reader.h"
#include "tags/id3v2_text.h"
#include "text/utf8.h"

namespace lumo {

namespace {

struct WrittenFrame {
  std::string_view id;
  std::string TagRecord::*text;
  FrameLayout layout;
  std::uint8_t statusFlags;
};

// The order and flags of the frames written; TENC is marked to be dropped by programs
// that change the audio (its text names who encoded it).
constexpr std::array<WrittenFrame, 12> writtenFrames{{
    {"TRCK", &TagRecord::track, FrameLayout::text, 0x00},
    {"TENC", &TagRecord::encoder, FrameLayout::text, 0x40},
    {"WXXX", &TagRecord::url, FrameLayout::userUrl, 0x00},
    {"TCOP", &TagRecord::copyright, FrameLayout::text, 0x00},
    {"TOPE", &TagRecord::originalArtist, FrameLayout::text, 0x00},
    {"TCOM", &TagRecord::composer, FrameLayout::text, 0x00},
    {"COMM", &TagRecord::comment, FrameLayout::comment, 0x00},
    {"TCON", &TagRecord::genre, FrameLayout::text, 0x00},
    {"TYER", &TagRecord::year, FrameLayout::text, 0x00},
    {"TALB", &TagRecord::album, FrameLayout::text, 0x00},
    {"TPE1", &TagRecord::artist, FrameLayout::text, 0x00},
    {"TIT2", &TagRecord::title, FrameLayout::text, 0x00},
}};

constexpr std::string_view commentLanguage = "CHS";
constexpr std::int64_t largestTagSize = (std::int64_t(1) << 28) - 1;

void appendPlainSize(std::string& out, std::size_t size) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((size >> shift) & 0xFF));
}

// A URL in GBK, with the UTF-8 bytes of characters GBK cannot hold percent-encoded.
std::string urlBytes(std::string_view url) {
  if (std::optional<std::string> gbk = exactGbk(url)) return *gbk;
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t at = 0; at < url.size();) {
    const std::size_t length = std::max<std::size_t>(1, characterLength(url, at));
    const std::string_view character = url.substr(at, length);
    if (std::optional<std::string> gbk = exactGbk(character)) {
      out += *gbk;
    } else {
      for (const char c : character) {
        out.push_back('%');
        out.push_back(hex[static_cast<std::uint8_t>(c) >> 4]);
        out.push_back(hex[static_cast<std::uint8_t>(c) & 0x0F]);
      }
    }
    at += length;
  }
  return out;
}

std::string frameData(const WrittenFrame& frame, std::string_view text) {
  std::string data;
  if (frame.layout == FrameLayout::userUrl) {
    data.append("\0\0", 2);  // GBK, empty description and its end
    data += urlBytes(text);
    return data;
  }
  const std::optional<std::string> gbk = exactGbk(text);
  data.push_back(gbk ? '\0' : '\1');
  if (frame.layout == FrameLayout::comment) {
    data += commentLanguage;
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

std::array<std::uint8_t, 4> encodeSyncSafe(std::int32_t n) {
  return {std::uint8_t((n >> 21) & 0x7F), std::uint8_t((n >> 14) & 0x7F), std::uint8_t((n >> 7) & 0x7F),
          std::uint8_t(n & 0x7F)};
}

std::optional<std::string> buildId3v2Tag(const TagRecord& record, const std::vector<Id3v2Frame>& carried) {
  std::string tag("ID3\x03\x00\x00", 6);
  tag.append(4, '\0');  // the size, set below
  for (const WrittenFrame& written : writtenFrames)
    appendFrame(tag,
                Id3v2Frame{std::string(written.id), written.statusFlags, 0, frameData(written, record.*written.text)});
  for (const Id3v2Frame& frame : carried) appendFrame(tag, frame);
  tag.append(id3v2Padding, '\0');
  const std::int64_t size = std::int64_t(tag.size()) - std::int64_t(id3v2HeaderLength);
  if (size > largestTagSize) return std::nullopt;
  const std::array<std::uint8_t, 4> sizeBytes = encodeSyncSafe(std::int32_t(size));
  for (std::size_t i = 0; i < sizeBytes.size(); ++i) tag[6 + i] = static_cast<char>(sizeBytes[i]);
  return tag;
}

namespace {

// The old tag's extent and its frames to keep; false when the write must not go ahead.
bool inspectOldTag(const Mp3File& file, std::int64_t& extent, std::vector<Id3v2Frame>* carried) {
  extent = 0;
  const std::int64_t length = fileLength(file);
  std::string header;
  if (length < 0 || !readFileBytes(file, 0, id3v2HeaderLength, header)) return false;
  if (!isId3v2Header(header)) return true;
  extent = id3v2TagExtent(header);
  // Taking out more than the file holds would take the audio with it: an old tag that
  // claims to be longer than its file is damaged, and the user must decide, not we.
  if (extent > length) return false;
  if (!carried) return true;
  const std::optional<std::string> bytes = readId3v2Bytes(file);
  if (!bytes) return false;
  if (const std::optional<Id3v2Tag> old = parseId3v2Frames(*bytes)) *carried = framesToCarry(*old);
  return true;
}

}  // namespace

bool writeId3v2(Mp3File& file, const TagRecord& record) {
  if (!file.isWritable()) return false;
  std::int64_t extent = 0;
  std::vector<Id3v2Frame> carried;
  if (!inspectOldTag(file, extent, &carried)) return false;
  const std::optional<std::string> tag = buildId3v2Tag(record, carried);
  return tag && replaceFileStart(file, extent, *tag);
}

bool removeId3v2(Mp3File& file) {
  if (!file.isWritable()) return false;
  std::int64_t extent = 0;
  if (!inspectOldTag(file, extent, nullptr)) return false;
  return extent == 0 || replaceFileStart(file, extent, {});
}

}  // namespace lumo
