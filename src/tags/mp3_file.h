#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// The file access that the ID3v1 and ID3v2 code share (tag_file.h): an open MP3 file,
// reads and writes at an offset, and the replacement of the file's first bytes through a
// new file.
//
// An update of both tags on one file (tag_update.h):
//
//   Mp3File file = openMp3File(path, Mp3Access::readWrite);   // locked against other writers
//   writeId3v1(file, record, genre) or removeId3v1(file);      // in place on the open file
//   writeId3v2(file, record) or removeId3v2(file);             // new file renamed over the old
//   // `file` now refers to the new file, still locked; it is closed when it goes.
//
// Each step works from the file's contents as the step before left them.

enum class Mp3Access { read, readWrite };

// An open MP3 file. readWrite handles hold an advisory exclusive lock (flock) for as long as
// they are open, which shuts out other writers that lock the same way (a second tag window,
// a second command); readers are never shut out. Moving transfers the handle; the file is
// closed (and the lock released) when the handle goes.
class Mp3File {
 public:
  Mp3File() = default;
  ~Mp3File();
  Mp3File(Mp3File&& other) noexcept;
  Mp3File& operator=(Mp3File&& other) noexcept;
  Mp3File(const Mp3File&) = delete;
  Mp3File& operator=(const Mp3File&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  bool isWritable() const { return isOpen() && writable_; }
  int descriptor() const { return descriptor_; }

 private:
  friend Mp3File openMp3File(const std::string& path, Mp3Access access);
  friend bool replaceFileStart(Mp3File& file, std::int64_t oldStartLength, std::string_view newStart);
  void close();

  int descriptor_ = -1;
  bool writable_ = false;
  // The path the file was opened by; for readWrite handles the path after symbolic links
  // are followed, so that a replacement lands beside the real file, not beside the link.
  std::string path_;
};

// Opens the file; the handle is not open (isOpen() false) when the file cannot be opened,
// is not a regular file, or (readWrite) another writer holds its lock. Never waits.
Mp3File openMp3File(const std::string& path, Mp3Access access);

// The file's length in bytes; -1 when it cannot be told.
std::int64_t fileLength(const Mp3File& file);

// Reads up to `count` bytes from `offset` into `bytes` (fewer at the end of the file).
// False on a read error.
bool readFileBytes(const Mp3File& file, std::int64_t offset, std::size_t count, std::string& bytes);

// Writes all of `bytes` at `offset`; false when not every byte was written.
bool writeFileBytes(const Mp3File& file, std::int64_t offset, std::string_view bytes);

// Cuts the file to `length` bytes.
bool truncateFile(const Mp3File& file, std::int64_t length);

// Replaces the file's first `oldStartLength` bytes by `newStart` without ever leaving a
// damaged file: the new content is written to a new file in the same directory, given the
// old file's permission bits (and owner and group where the process may set them), flushed
// to disk, and renamed over the old path. On success `file` refers to the new file and holds
// its lock; on any failure the old file is left byte for byte as it was and `file` still
// refers to it. Fails when `oldStartLength` exceeds the file's length or the handle is not
// writable.
bool replaceFileStart(Mp3File& file, std::int64_t oldStartLength, std::string_view newStart);

}  // namespace lumo
