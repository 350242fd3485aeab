// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/file_fault.h"
#include "tags/mp3_file.h"
#include "tags/tag_record.h"
#include "text/code_page.h"

namespace lumo {

// Both tags on an open MP3 file: the ID3v1 block at its end, the ID3v2 tag at its start.
// The readers need only Mp3Access::read and read only the tag's own bytes. Writing goes
// through one update of both tags (tag_update.h).

// One tag's bytes as the file holds them, telling a tag that is not there from one that
// could not be read.
struct TagBytes {
  enum class Status { found, absent, failed } status = Status::absent;
  std::string bytes;
  FileFault fault;  // when failed: FileAction::read with errno, or readShort

  bool found() const { return status == Status::found; }
  bool failed() const { return status == Status::failed; }
};

// The last 128 bytes of a file of `length` bytes, found when they are an ID3v1 block.
TagBytes readId3v1Block(const Mp3File& file, std::int64_t length);

// The ID3v2 tag of a file of `length` bytes, found when it begins with an ID3v2 header:
// its first id3v2TagLength bytes, or up to the end of the file when that comes first.
// A length below 0 (one that could not be told) fails.
TagBytes readId3v2Tag(const Mp3File& file, std::int64_t length);

// Reads the block into the record (see parseId3v1, which reads its texts as `legacy` says);
// false when the file has none or its end cannot be read.
bool readId3v1(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy = {});
// The same for a caller that already asked the file's length (see fileLength), so that
// reading both tags asks once.
bool readId3v1(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy = {});

// The tag's bytes (see readId3v2Tag); nothing when the file has no ID3v2 header or they
// cannot be read.
std::optional<std::string> readId3v2Bytes(const Mp3File& file);
std::optional<std::string> readId3v2Bytes(const Mp3File& file, std::int64_t length);

// Reads the tag into the record (see parseId3v2); false when the file has none.
bool readId3v2(const Mp3File& file, TagRecord& record, const LegacyTextReading& legacy = {});
bool readId3v2(const Mp3File& file, std::int64_t length, TagRecord& record, const LegacyTextReading& legacy = {});

}  // namespace lumo
