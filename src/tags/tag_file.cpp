// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/tag_file.h"

#include <algorithm>
#include <cerrno>

#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_frames.h"
#include "tags/id3/id3v2_reader.h"

namespace lumo {

namespace {

// How much of a file's start the first read of an ID3v2 tag takes.
constexpr std::size_t id3v2FirstRead = 8192;

TagBytes failedRead(int error) { return {TagBytes::Status::failed, {}, {FileAction::read, error}}; }

// Reads exactly `count` bytes at `offset` of a file known to hold them.
bool readExactly(const Mp3File& file, std::int64_t offset, std::size_t count, TagBytes& tag) {
  std::string bytes;
  if (!readFileBytes(file, offset, count, bytes)) {
    tag = failedRead(errno);
    return false;
  }
  if (bytes.size() < count) {
    tag = {TagBytes::Status::failed, {}, {FileAction::readShort, 0}};
    return false;
  }
  tag.bytes += bytes;
  return true;
}

}  // namespace

TagBytes readId3v1Block(const Mp3File& file, std::int64_t length) {
  if (length < 0) return failedRead(errno ? errno : EIO);
  TagBytes block;
  if (length < std::int64_t(id3v1BlockLength)) return block;
  if (!readExactly(file, length - std::int64_t(id3v1BlockLength), id3v1BlockLength, block)) return block;
  block.status = isId3v1Block(block.bytes) ? TagBytes::Status::found : TagBytes::Status::absent;
  if (!block.found()) block.bytes.clear();
  return block;
}

TagBytes readId3v2Tag(const Mp3File& file, std::int64_t length) {
  if (length < 0) return failedRead(errno ? errno : EIO);
  TagBytes tag;
  if (length < std::int64_t(id3v2HeaderLength)) return tag;
  // The header and the start of the body come in one read: most tags fit in it, and a file
  // without a tag costs no more than reading its header would.
  const std::size_t first = std::size_t(std::min<std::int64_t>(length, id3v2FirstRead));
  if (!readFileBytes(file, 0, first, tag.bytes)) return failedRead(errno);
  if (tag.bytes.size() < id3v2HeaderLength) return {TagBytes::Status::failed, {}, {FileAction::readShort, 0}};
  if (!isId3v2Header(tag.bytes)) {
    tag.bytes.clear();
    return tag;
  }
  // A declared length past the end of the file reads what is there, and never asks for
  // more memory than the file has bytes.
  const std::size_t available = std::size_t(std::min<std::int64_t>(id3v2TagLength(tag.bytes), length));
  if (tag.bytes.size() >= available) {
    tag.bytes.resize(available);
  } else {
    // A first read cut short means the file ended before the length it had.
    if (tag.bytes.size() < first) return {TagBytes::Status::failed, {}, {FileAction::readShort, 0}};
    if (!readExactly(file, std::int64_t(first), available - first, tag)) return tag;
  }
  tag.status = TagBytes::Status::found;
  return tag;
}

bool readId3v1(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy) {
  return readId3v1(file, fileLength(file), record, legacy);
}

bool readId3v1(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy) {
  const TagBytes block = readId3v1Block(file, length);
  return block.found() && parseId3v1(block.bytes, record, legacy);
}

std::optional<std::string> readId3v2Bytes(const Mp3File& file) { return readId3v2Bytes(file, fileLength(file)); }

std::optional<std::string> readId3v2Bytes(const Mp3File& file, std::int64_t length) {
  TagBytes tag = readId3v2Tag(file, length);
  if (!tag.found()) return std::nullopt;
  return std::move(tag.bytes);
}

bool readId3v2(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy) {
  return readId3v2(file, fileLength(file), record, legacy);
}

bool readId3v2(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy) {
  const std::optional<std::string> bytes = readId3v2Bytes(file, length);
  return bytes && parseId3v2(*bytes, record, legacy);
}

}  // namespace lumo
