#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tags/mp3_file.h"
#include "tags/tag_record.h"

namespace lumo {

// The ID3v1 tag: the 128-byte block at the very end of an MP3 file, texts in GBK, always
// written in the ID3v1.1 form (track number in byte 126).

inline constexpr std::size_t id3v1BlockLength = 128;

// True when `block` is 128 bytes that begin with "TAG" (upper case).
bool isId3v1Block(std::string_view block);

// Fills title, artist, album, year, comment, track and genre from the block (UTF-8) and
// returns true; returns false and leaves the record untouched when it is no ID3v1 block.
// The record's other five fields are never touched.
bool parseId3v1(std::string_view block, TagRecord& record);

// The 128 bytes for title, artist, album, year, comment and track of the record and the
// genre number: texts cut to their slots without splitting a character, the track read as a
// number and its low 8 bits, the genre's low 8 bits.
std::string buildId3v1Block(const TagRecord& record, std::int32_t genre);

// The same on an open file. The readers need only Mp3Access::read; writeId3v1 and
// removeId3v1 need a readWrite handle and change the file in place.
bool hasId3v1(const Mp3File& file);
bool readId3v1(const Mp3File& file, TagRecord& record);
// Overwrites an existing block or appends one; true when the 128 bytes were written. A
// failed append is cut off again, so the file keeps its old length.
bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre);
// True when the file had no block or the block was cut off; false, whatever the file holds,
// for a handle that is not open for writing.
bool removeId3v1(Mp3File& file);

}  // namespace lumo
