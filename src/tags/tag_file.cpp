#include "tags/tag_file.h"

#include <algorithm>

#include "tags/id3v2_frames.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_unicode.h"

namespace lumo {

namespace {

// Whether the last 128 bytes of a file of `length` bytes are an ID3v1 block.
bool findId3v1Block(const Mp3File& file, std::int64_t length, std::string& block) {
  if (length < std::int64_t(id3v1BlockLength)) return false;
  return readFileBytes(file, length - std::int64_t(id3v1BlockLength), id3v1BlockLength, block) && isId3v1Block(block);
}

// The old tag's extent (0: no tag); nothing when a write must not go ahead.
std::optional<std::int64_t> oldId3v2Extent(const Mp3File& file) {
  const std::int64_t length = fileLength(file);
  std::string header;
  if (length < 0 || !readFileBytes(file, 0, id3v2HeaderLength, header)) return std::nullopt;
  if (!isId3v2Header(header)) return 0;
  const std::int64_t extent = id3v2TagExtent(header);
  // Taking out more than the file holds would take the audio with it: an old tag that
  // claims to be longer than its file is damaged, and the user must decide, not we.
  if (extent > length) return std::nullopt;
  return extent;
}

}  // namespace

bool readId3v1(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy) {
  return readId3v1(file, fileLength(file), record, legacy);
}

bool readId3v1(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy) {
  std::string block;
  return findId3v1Block(file, length, block) && parseId3v1(block, record, legacy);
}

std::optional<NewId3v1Block> planId3v1(const Mp3File& file, const TagRecord& record, std::int32_t genre,
                                       const LegacyTextReading& legacy) {
  const std::int64_t length = fileLength(file);
  if (length < 0) return std::nullopt;
  std::string old;
  if (!findId3v1Block(file, length, old)) old.clear();
  return buildId3v1Block(record, genre, legacy, old);
}

bool writeId3v1Block(Mp3File& file, std::string_view block) {
  if (!file.isWritable() || block.size() != id3v1BlockLength) return false;
  const std::int64_t length = fileLength(file);
  std::string old;
  const bool present = findId3v1Block(file, length, old);
  if (length < 0) return false;
  if (present) return writeFileBytes(file, length - std::int64_t(id3v1BlockLength), block);
  if (writeFileBytes(file, length, block)) return true;
  (void)truncateFile(file, length);  // a part-written block must not stay behind the audio
  return false;
}

bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre, const LegacyTextReading& legacy) {
  const std::optional<NewId3v1Block> block = planId3v1(file, record, genre, legacy);
  return block && writeId3v1Block(file, block->bytes);
}

bool removeId3v1(Mp3File& file) {
  if (!file.isWritable()) return false;
  const std::int64_t length = fileLength(file);
  std::string block;
  if (!findId3v1Block(file, length, block)) return true;
  return truncateFile(file, length - std::int64_t(id3v1BlockLength));
}

std::optional<std::string> readId3v2Bytes(const Mp3File& file) { return readId3v2Bytes(file, fileLength(file)); }

std::optional<std::string> readId3v2Bytes(const Mp3File& file, std::int64_t length) {
  std::string header;
  if (!readFileBytes(file, 0, id3v2HeaderLength, header) || !isId3v2Header(header)) return std::nullopt;
  // A declared length past the end of the file reads what is there, and never asks for
  // more memory than the file has bytes.
  const std::int64_t available = std::min<std::int64_t>(id3v2TagLength(header), length);
  std::string rest;
  if (available > std::int64_t(id3v2HeaderLength) &&
      !readFileBytes(file, id3v2HeaderLength, std::size_t(available) - id3v2HeaderLength, rest))
    return std::nullopt;
  return header + rest;
}

bool readId3v2(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy) {
  return readId3v2(file, fileLength(file), record, legacy);
}

bool readId3v2(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy) {
  const std::optional<std::string> bytes = readId3v2Bytes(file, length);
  return bytes && parseId3v2(*bytes, record, legacy);
}

std::optional<NewId3v2Tag> planId3v2(const Mp3File& file, const TagRecord& record, const TagCoding& coding) {
  const std::optional<std::int64_t> extent = oldId3v2Extent(file);
  if (!extent) return std::nullopt;
  if (*extent == 0) return buildId3v2Tag(record, coding);
  const std::optional<std::string> bytes = readId3v2Bytes(file);
  if (!bytes) return std::nullopt;
  const std::optional<Id3v2Tag> old = parseId3v2Frames(*bytes);
  return buildId3v2Tag(record, coding, old ? &*old : nullptr);
}

UnicodePlan planId3v2InUnicode(const Mp3File& file, const LegacyTextReading& legacy) {
  const std::optional<std::int64_t> extent = oldId3v2Extent(file);
  if (!extent) return {};
  if (*extent == 0) return {UnicodePlan::Outcome::nothingToDo, {}};
  const std::optional<std::string> bytes = readId3v2Bytes(file);
  if (!bytes) return {};
  std::optional<std::string> tag = id3v2TagInUnicode(*bytes, legacy);
  if (!tag) return {UnicodePlan::Outcome::nothingToDo, {}};
  return {UnicodePlan::Outcome::ready, std::move(*tag)};
}

bool replaceId3v2(Mp3File& file, std::string_view tag, DirectorySync sync) {
  if (!file.isWritable()) return false;
  const std::optional<std::int64_t> extent = oldId3v2Extent(file);
  return extent && replaceFileStart(file, *extent, tag, sync);
}

bool writeId3v2(Mp3File& file, const TagRecord& record, const TagCoding& coding) {
  if (!file.isWritable()) return false;
  const std::optional<NewId3v2Tag> tag = planId3v2(file, record, coding);
  return tag && replaceId3v2(file, tag->bytes);
}

bool removeId3v2(Mp3File& file) {
  if (!file.isWritable()) return false;
  const std::optional<std::int64_t> extent = oldId3v2Extent(file);
  if (!extent) return false;
  return *extent == 0 || replaceFileStart(file, *extent, {});
}

}  // namespace lumo
