// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// A change of a file's two ends and nothing between them, which is what a tag update is
// (the ID3v2 tag at the start, the ID3v1 block at the end): the first `startLength` bytes
// become `newStart`, the bytes from `endOffset` to the end become `newEnd`, and the bytes
// between follow unchanged. 0 <= startLength <= endOffset <= the file's length.
struct FileEdit {
  std::int64_t startLength = 0;
  std::string newStart;
  std::int64_t endOffset = 0;
  std::string newEnd;
};

// The file's length after the edit.
inline std::int64_t editedLength(const FileEdit& edit) {
  return std::int64_t(edit.newStart.size()) + (edit.endOffset - edit.startLength) + std::int64_t(edit.newEnd.size());
}

// True when the edit leaves the file's start as it is (only the end changes).
inline bool changesOnlyTheEnd(const FileEdit& edit) { return edit.startLength == 0 && edit.newStart.empty(); }

// The general form of a change of a file, for formats whose tags do not sit at its two ends
// (a FLAC file's metadata blocks, an Ogg stream's comment pages, an MP4 file's atoms): the
// new file is the old one with each region's `oldLength` bytes at `offset` (an offset of the
// old file) replaced by `bytes`. Regions are in order of their offsets and do not overlap; an
// insertion has an oldLength of 0, a removal no bytes. Every byte outside the regions keeps
// its value; it keeps its offset only while no region before it changes its length.
struct ByteRegion {
  std::int64_t offset = 0;
  std::int64_t oldLength = 0;
  std::string bytes;

  bool operator==(const ByteRegion&) const = default;
};
using RegionEdit = std::vector<ByteRegion>;

// True when every region keeps its length, so that the edit overwrites bytes and moves none:
// an edit that can be made in the file's own bytes.
bool onlyOverwrites(const RegionEdit& edit);

// True when the regions are in order, do not overlap and lie within a file of `length` bytes.
bool isWellFormed(const RegionEdit& edit, std::int64_t length);

// The regions of a change of a file's two ends, on a file of `length` bytes; a region that
// would change nothing is left out.
RegionEdit regionsOf(const FileEdit& edit, std::int64_t length);

// The edit that turns the edited file back into the old one: its regions lie at the offsets
// of the edited file and hold the old bytes, which `oldBytes` gives for each region of `edit`
// (in order, each of that region's oldLength).
RegionEdit inverseOf(const RegionEdit& edit, const std::vector<std::string>& oldBytes);

// The file's length after the edit.
std::int64_t editedLength(const RegionEdit& edit, std::int64_t length);

}  // namespace lumo
