// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/id3/id3v1.h"

#include <array>

#include "text/code_page.h"
#include "text/encoded_length.h"
#include "text/legacy_guess.h"
#include "text/number.h"

namespace lumo {

namespace {

// The text slots, driving both reading and writing. The comment's slot is 28 bytes in
// the ID3v1.1 form; a block whose byte 125 is not zero is ID3v1.0 and has 30.
struct Slot {
  std::string TagRecord::*text;
  std::size_t offset;
  std::size_t width;
  bool trimmed;  // leading and trailing spaces dropped when read
};

constexpr std::array<Slot, 5> slots{{
    {&TagRecord::title, 3, id3v1TextWidth, true},
    {&TagRecord::artist, 33, id3v1TextWidth, true},
    {&TagRecord::album, 63, id3v1TextWidth, true},
    {&TagRecord::year, 93, id3v1YearWidth, false},
    {&TagRecord::comment, 97, 28, false},
}};
constexpr std::size_t commentSlot = 4;
constexpr std::size_t v10CommentWidth = id3v1TextWidth;
constexpr std::size_t v11ZeroByte = 125;
constexpr std::size_t trackByte = 126;
constexpr std::size_t genreByte = 127;

// The slots lie one after the other behind "TAG", up to the track byte.
constexpr bool slotsFillTheBlock() {
  std::size_t offset = 3;
  for (const Slot& slot : slots) {
    if (slot.offset != offset) return false;
    offset += slot.width;
  }
  return offset == v11ZeroByte && slots[commentSlot].offset + v10CommentWidth == trackByte + 1 &&
         genreByte + 1 == id3v1BlockLength;
}
static_assert(slotsFillTheBlock());

// The slots, the track byte and the genre byte hold exactly the fields of id3v1Fields.
constexpr bool slotsHoldTheId3v1Fields() {
  for (const auto field : id3v1Fields) {
    int places = field == &TagRecord::track || field == &TagRecord::genre ? 1 : 0;
    for (const Slot& slot : slots) places += slot.text == field ? 1 : 0;
    if (places != 1) return false;
  }
  for (const Slot& slot : slots)
    if (!isId3v1Field(slot.text)) return false;
  return slots[commentSlot].text == &TagRecord::comment;
}
static_assert(slotsHoldTheId3v1Fields());

// The slot's bytes up to its first zero byte; a text that fills its slot has none.
std::string_view slotText(std::string_view block, std::size_t offset, std::size_t width) {
  std::string_view text = block.substr(offset, width);
  return text.substr(0, text.find('\0'));
}

std::string_view trimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The code page's bytes of a text may happen to be well-formed UTF-8 (GBK's 逎 is DE 9D,
// UTF-8's ޝ), and a reader that detects UTF-8 takes them for it. Such a text goes in as UTF-8
// when that fits its slot, so that it reads back as written; otherwise as the code page has it.
std::string readableBytes(std::string bytes, std::size_t width, const LegacyTextReading& legacy,
                          std::string_view codePage) {
  if (!readsAsUtf8(bytes, legacy)) return bytes;
  std::string text = decodeLeniently(bytes, codePage);
  if (text == bytes || text.size() > width) return bytes;
  return text;
}

// The bytes a text goes into its slot as, the cut and its bytes in one code page (under "auto"
// a cut text could otherwise go into another one, and take more bytes than the slot has).
// Under "auto" bytes a reader would take for UTF-8 go, where they can, into the other of its
// code pages.
struct StoredText {
  LossyEncoding encoding;
  std::string text;  // the text as cut to fit
};

StoredText storedText(std::string_view utf8, std::size_t width, const LegacyTextReading& legacy) {
  const auto inCodePage = [&](std::string_view codePage) {
    CutText cut = cutForStoring(utf8, width, codePage);
    LossyEncoding encoding = encodeLossily(cut.text, cut.codePage);
    encoding.bytes = readableBytes(std::move(encoding.bytes), width, legacy, cut.codePage);
    return StoredText{std::move(encoding), std::move(cut.text)};
  };
  StoredText stored = inCodePage(legacy.codePage);
  if (!isAutoCodePage(legacy.codePage) || !readsAsUtf8(stored.encoding.bytes, legacy)) return stored;
  for (const std::string_view codePage : {guessedWestern, guessedChinese}) {
    StoredText other = inCodePage(codePage);
    if (!readsAsUtf8(other.encoding.bytes, legacy) && other.encoding.lost.size() <= stored.encoding.lost.size())
      return other;
  }
  return stored;
}

}  // namespace

bool isId3v1Block(std::string_view block) { return block.size() == id3v1BlockLength && block.starts_with("TAG"); }

bool parseId3v1(std::string_view block, TagRecord& record, const LegacyTextReading& legacy) {
  if (!isId3v1Block(block)) return false;
  const bool v11 = block[v11ZeroByte] == '\0';
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    const std::size_t width = i == commentSlot && !v11 ? v10CommentWidth : slot.width;
    std::string_view text = slotText(block, slot.offset, width);
    // A space byte is never part of a double-byte character in the code pages we meet.
    if (slot.trimmed) text = trimSpaces(text);
    record.*slot.text = decodeLegacyText(text, legacy);
  }
  const auto track = static_cast<unsigned char>(block[trackByte]);
  record.track = v11 && track != 0 ? decimalText(track) : std::string();
  record.genre = decimalText(static_cast<unsigned char>(block[genreByte]));
  return true;
}

NewId3v1Block buildId3v1Block(const TagRecord& record, std::int32_t genre, const LegacyTextReading& legacy,
                              std::string_view old) {
  NewId3v1Block result;
  std::string& block = result.bytes;
  block.assign(id3v1BlockLength, '\0');
  block.replace(0, 3, "TAG");
  TagRecord oldRecord;
  const bool hasOld = parseId3v1(old, oldRecord, legacy);
  const auto unchanged = [&](std::string TagRecord::*text) { return hasOld && record.*text == oldRecord.*text; };
  const bool commentAndTrackKept = unchanged(&TagRecord::comment) && unchanged(&TagRecord::track);
  for (const Slot& slot : slots) {
    const bool comment = slot.text == &TagRecord::comment;
    if (comment && commentAndTrackKept) {
      block.replace(slot.offset, trackByte + 1 - slot.offset, old.substr(slot.offset, trackByte + 1 - slot.offset));
      continue;
    }
    if (unchanged(slot.text) && (!comment || old[v11ZeroByte] == '\0')) {
      block.replace(slot.offset, slot.width, old.substr(slot.offset, slot.width));
      continue;
    }
    StoredText stored = storedText(record.*slot.text, slot.width, legacy);
    LossyEncoding& text = stored.encoding;
    // Under "auto" a text that reads back as another (a character lost, bytes taken for
    // UTF-8) is stored as a write of its reading would store it, so that writing what was
    // read changes nothing.
    if (isAutoCodePage(legacy.codePage)) {
      const std::string back = decodeLegacyText(text.bytes, legacy);
      if (!text.lost.empty() || back != stored.text) {
        StoredText again = storedText(back, slot.width, legacy);
        if (again.encoding.lost.empty() && decodeLegacyText(again.encoding.bytes, legacy) == back)
          text.bytes = std::move(again.encoding.bytes);
      }
    }
    block.replace(slot.offset, text.bytes.size(), text.bytes);
    if (!text.lost.empty()) result.losses.push_back({slot.text, text.lost});
  }
  if (!commentAndTrackKept) block[trackByte] = static_cast<char>(readNumber(record.track) & 0xFF);
  block[genreByte] = static_cast<char>(genre & 0xFF);
  return result;
}

}  // namespace lumo
