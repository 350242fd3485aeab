#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"
#include "tags/mp3_file.h"
#include "tags/tag_coding.h"
#include "tags/tag_record.h"

namespace lumo {

// Both tags on an open MP3 file: the ID3v1 block at its end, the ID3v2 tag at its start.
// The readers need only Mp3Access::read and read only the tag's own bytes; the writers
// and removers need a readWrite handle. A write is worked out first (the plan functions,
// from the file's current tags and nothing else) and then put in place, so that an update
// can tell what it would lose before anything is written.

// Reads the block into the record (see parseId3v1); false when the file has none.
bool readId3v1(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy = {});
// The same for a caller that already asked the file's length (see fileLength), so that
// reading both tags asks once.
bool readId3v1(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy = {});

// The block to write for the record over the file's present block (see buildId3v1Block);
// nothing when the file's end cannot be read.
std::optional<NewId3v1Block> planId3v1(const Mp3File& file, const TagRecord& record, std::int32_t genre,
                                       const LegacyTextReading& legacy = {});

// Overwrites an existing block with `block` (128 bytes) or appends it; true when the 128
// bytes were written. A failed append is cut off again, so the file keeps its old length.
bool writeId3v1Block(Mp3File& file, std::string_view block);
// planId3v1, then writeId3v1Block.
bool writeId3v1(Mp3File& file, const TagRecord& record, std::int32_t genre, const LegacyTextReading& legacy = {});

// True when the file had no block or the block was cut off; false, whatever the file holds,
// for a handle that is not open for writing.
bool removeId3v1(Mp3File& file);

// The tag's bytes: nothing when the file has no ID3v2 header (or cannot be read);
// otherwise its first id3v2TagLength bytes, fewer when the file is shorter. Never more
// than the tag.
std::optional<std::string> readId3v2Bytes(const Mp3File& file);
std::optional<std::string> readId3v2Bytes(const Mp3File& file, std::int64_t length);

// Reads the tag into the record (see parseId3v2); false when the file has none.
bool readId3v2(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy = {});
bool readId3v2(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy = {});

// The tag to write for the record over the file's present tag (see buildId3v2Tag); nothing
// when the write must not go ahead: the file cannot be read, its old tag's declared length
// runs past the end of the file, or the new tag would be too long.
std::optional<NewId3v2Tag> planId3v2(const Mp3File& file, const TagRecord& record, const TagCoding& coding = {});

// The file's tag with its code-page texts in UTF-16 (see id3v2TagInUnicode).
struct UnicodePlan {
  enum class Outcome { ready, nothingToDo, impossible } outcome = Outcome::impossible;
  std::string tag;  // for `ready`
};
UnicodePlan planId3v2InUnicode(const Mp3File& file, const LegacyTextReading& legacy);

// Puts `tag` in place of the file's old tag, or in front of its first byte when it has
// none; everything after the old tag (the audio, an ID3v1 block) follows unchanged. The
// file is rewritten through replaceFileStart, so a failure leaves it byte for byte as it
// was; the handle must be open for writing and refers to the new file afterwards. Fails,
// changing nothing, when the old tag's declared length runs past the end of the file.
bool replaceId3v2(Mp3File& file, std::string_view tag, DirectorySync sync = DirectorySync::now);
// planId3v2, then replaceId3v2.
bool writeId3v2(Mp3File& file, const TagRecord& record, const TagCoding& coding = {});

// Takes the tag (and an ID3v2.4 footer) off the start of the file the same way. True when
// there was no tag or it was removed; false for a handle not open for writing and for a
// tag whose declared length runs past the end of the file.
bool removeId3v2(Mp3File& file);

}  // namespace lumo
