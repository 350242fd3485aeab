#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tags/mp3_file.h"
#include "tags/tag_record.h"

namespace lumo {

// Both tags on an open MP3 file: the ID3v1 block at its end, the ID3v2 tag at its start.
// The readers need only Mp3Access::read and read only the tag's own bytes; the writers
// and removers need a readWrite handle.

// Reads the block into the record (see parseId3v1); false when the file has none.
bool readId3v1(const Mp3File& file, TagRecord& record);
// The same for a caller that already asked the file's length (see fileLength), so that
// reading both tags asks once.
bool readId3v1(const Mp3File& file, std::int64_t length, TagRecord& record);

// Overwrites an existing block or appends one; true when the 128 bytes were written. A
// failed append is cut off again, so the file keeps its old length.
bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre);

// True when the file had no block or the block was cut off; false, whatever the file holds,
// for a handle that is not open for writing.
bool removeId3v1(Mp3File& file);

// The tag's bytes: nothing when the file has no ID3v2 header (or cannot be read);
// otherwise its first id3v2TagLength bytes, fewer when the file is shorter. Never more
// than the tag.
std::optional<std::string> readId3v2Bytes(const Mp3File& file);
std::optional<std::string> readId3v2Bytes(const Mp3File& file, std::int64_t length);

// Reads the tag into the record (see parseId3v2); false when the file has none.
bool readId3v2(const Mp3File& file, TagRecord& record);
bool readId3v2(const Mp3File& file, std::int64_t length, TagRecord& record);

// Puts a new tag built from the record (and the old tag's other frames) in place of the
// file's old tag, or in front of its first byte when it has none; everything after the old
// tag (the audio, an ID3v1 block) follows unchanged. The file is rewritten through
// replaceFileStart, so a failure leaves it byte for byte as it was; the handle must be
// open for writing and refers to the new file afterwards. Fails, changing nothing, when
// the old tag's declared length runs past the end of the file.
bool writeId3v2(Mp3File& file, const TagRecord& record);

// Takes the tag (and an ID3v2.4 footer) off the start of the file the same way. True when
// there was no tag or it was removed; false for a handle not open for writing and for a
// tag whose declared length runs past the end of the file.
bool removeId3v2(Mp3File& file);

}  // namespace lumo
