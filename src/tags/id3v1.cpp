#include "tags/id3v1.h"

#include <array>

#include "text/gbk.h"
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
    {&TagRecord::title, 3, 30, true},
    {&TagRecord::artist, 33, 30, true},
    {&TagRecord::album, 63, 30, true},
    {&TagRecord::year, 93, 4, false},
    {&TagRecord::comment, 97, 28, false},
}};
constexpr std::size_t commentSlot = 4;
constexpr std::size_t v10CommentWidth = 30;
constexpr std::size_t v11ZeroByte = 125;
constexpr std::size_t trackByte = 126;
constexpr std::size_t genreByte = 127;

static_assert(slots[commentSlot].offset + v10CommentWidth == trackByte + 1);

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

}  // namespace

bool isId3v1Block(std::string_view block) { return block.size() == id3v1BlockLength && block.starts_with("TAG"); }

bool parseId3v1(std::string_view block, TagRecord& record) {
  if (!isId3v1Block(block)) return false;
  const bool v11 = block[v11ZeroByte] == '\0';
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    const std::size_t width = i == commentSlot && !v11 ? v10CommentWidth : slot.width;
    std::string_view text = slotText(block, slot.offset, width);
    if (slot.trimmed) text = trimSpaces(text);
    record.*slot.text = gbkToUtf8(text);
  }
  const auto track = static_cast<unsigned char>(block[trackByte]);
  record.track = v11 && track != 0 ? decimalText(track) : std::string();
  record.genre = decimalText(static_cast<unsigned char>(block[genreByte]));
  return true;
}

std::string buildId3v1Block(const TagRecord& record, std::int32_t genre) {
  std::string block(id3v1BlockLength, '\0');
  block.replace(0, 3, "TAG");
  for (const Slot& slot : slots) {
    const std::string text = utf8ToGbkLossy(cutToGbkBytes(record.*slot.text, slot.width));
    block.replace(slot.offset, text.size(), text);
  }
  block[trackByte] = static_cast<char>(readNumber(record.track) & 0xFF);
  block[genreByte] = static_cast<char>(genre & 0xFF);
  return block;
}

namespace {

// The file's length, and whether its last 128 bytes are an ID3v1 block.
bool findBlock(const Mp3File& file, std::int64_t& length, std::string& block) {
  length = fileLength(file);
  if (length < std::int64_t(id3v1BlockLength)) return false;
  return readFileBytes(file, length - std::int64_t(id3v1BlockLength), id3v1BlockLength, block) && isId3v1Block(block);
}

}  // namespace

bool hasId3v1(const Mp3File& file) {
  std::int64_t length = 0;
  std::string block;
  return findBlock(file, length, block);
}

bool readId3v1(const Mp3File& file, TagRecord& record) {
  std::int64_t length = 0;
  std::string block;
  return findBlock(file, length, block) && parseId3v1(block, record);
}

bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre) {
  if (!file.isWritable()) return false;
  std::int64_t length = 0;
  std::string old;
  const bool present = findBlock(file, length, old);
  if (length < 0) return false;
  const std::string block = buildId3v1Block(record, genre);
  if (present) return writeFileBytes(file, length - std::int64_t(id3v1BlockLength), block);
  if (writeFileBytes(file, length, block)) return true;
  (void)truncateFile(file, length);  // a part-written block must not stay behind the audio
  return false;
}

bool removeId3v1(Mp3File& file) {
  if (!file.isWritable()) return false;
  std::int64_t length = 0;
  std::string block;
  if (!findBlock(file, length, block)) return true;
  return truncateFile(file, length - std::int64_t(id3v1BlockLength));
}

}  // namespace lumo
