#pragma once

#include <cstdint>
#include <string>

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

}  // namespace lumo
