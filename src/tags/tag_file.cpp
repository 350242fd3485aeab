#include "tags/tag_file.h"

#include <algorithm>
#include <vector>

#include "tags/id3v1.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"

namespace lumo {

namespace {

// Whether the last 128 bytes of a file of `length` bytes are an ID3v1 block.
bool findId3v1Block(const Mp3File& file, std::int64_t length, std::string& block) {
  if (length < std::int64_t(id3v1BlockLength)) return false;
  return readFileBytes(file, length - std::int64_t(id3v1BlockLength), id3v1BlockLength, block) && isId3v1Block(block);
}

// The old tag's extent and its frames to keep; false when the write must not go ahead.
bool inspectOldId3v2(const Mp3File& file, std::int64_t& extent, std::vector<Id3v2Frame>* carried) {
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

bool readId3v1(const Mp3File& file, TagRecord& record) { return readId3v1(file, fileLength(file), record); }

bool readId3v1(const Mp3File& file, std::int64_t length, TagRecord& record) {
  std::string block;
  return findId3v1Block(file, length, block) && parseId3v1(block, record);
}

bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre) {
  if (!file.isWritable()) return false;
  const std::int64_t length = fileLength(file);
  std::string old;
  const bool present = findId3v1Block(file, length, old);
  if (length < 0) return false;
  const std::string block = buildId3v1Block(record, genre);
  if (present) return writeFileBytes(file, length - std::int64_t(id3v1BlockLength), block);
  if (writeFileBytes(file, length, block)) return true;
  (void)truncateFile(file, length);  // a part-written block must not stay behind the audio
  return false;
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

bool readId3v2(const Mp3File& file, TagRecord& record) { return readId3v2(file, fileLength(file), record); }

bool readId3v2(const Mp3File& file, std::int64_t length, TagRecord& record) {
  const std::optional<std::string> bytes = readId3v2Bytes(file, length);
  return bytes && parseId3v2(*bytes, record);
}

bool writeId3v2(Mp3File& file, const TagRecord& record) {
  if (!file.isWritable()) return false;
  std::int64_t extent = 0;
  std::vector<Id3v2Frame> carried;
  if (!inspectOldId3v2(file, extent, &carried)) return false;
  const std::optional<std::string> tag = buildId3v2Tag(record, carried);
  return tag && replaceFileStart(file, extent, *tag);
}

bool removeId3v2(Mp3File& file) {
  if (!file.isWritable()) return false;
  std::int64_t extent = 0;
  if (!inspectOldId3v2(file, extent, nullptr)) return false;
  return extent == 0 || replaceFileStart(file, extent, {});
}

}  // namespace lumo
