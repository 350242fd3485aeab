// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_edit.h"

#include <algorithm>

namespace lumo {

// Arithmetic on edits kept as regions in old-file offsets, without touching a file itself. A
// change of two ends is first turned into such a list, and a list can then be checked against a
// length, inverted or measured. The inversion adds up length changes as it goes, so it needs
// regions already in order.
bool onlyOverwrites(const RegionEdit& edit) {
  return std::all_of(edit.begin(), edit.end(),
                     [](const ByteRegion& region) { return region.oldLength == std::int64_t(region.bytes.size()); });
}

bool isWellFormed(const RegionEdit& edit, std::int64_t length) {
  std::int64_t reached = 0;
  for (const ByteRegion& region : edit) {
    // Subtracting from length avoids the overflow that offset + oldLength could give; an offset
    // past the end makes the difference negative, which fails even an insertion.
    if (region.offset < reached || region.oldLength < 0 || region.oldLength > length - region.offset) return false;
    reached = region.offset + region.oldLength;
  }
  return true;
}

RegionEdit regionsOf(const FileEdit& edit, std::int64_t length) {
  RegionEdit regions;
  if (edit.startLength > 0 || !edit.newStart.empty()) regions.push_back({0, edit.startLength, edit.newStart});
  if (edit.endOffset < length || !edit.newEnd.empty())
    regions.push_back({edit.endOffset, length - edit.endOffset, edit.newEnd});
  return regions;
}

RegionEdit inverseOf(const RegionEdit& edit, const std::vector<std::string>& oldBytes) {
  RegionEdit inverse;
  inverse.reserve(edit.size());
  std::int64_t shift = 0;  // how far the edited file's bytes stand behind the old file's here
  for (std::size_t i = 0; i < edit.size(); ++i) {
    const ByteRegion& region = edit[i];
    // Replacing 4 bytes at 10 by 6 makes shift 2, so a region at old offset 20 is undone at 22.
    inverse.push_back({region.offset + shift, std::int64_t(region.bytes.size()), oldBytes[i]});
    shift += std::int64_t(region.bytes.size()) - region.oldLength;
  }
  return inverse;
}

std::int64_t editedLength(const RegionEdit& edit, std::int64_t length) {
  for (const ByteRegion& region : edit) length += std::int64_t(region.bytes.size()) - region.oldLength;
  return length;
}

}  // namespace lumo
