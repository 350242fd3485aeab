#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "system/edit_in_place.h"
#include "system/file_edit.h"
#include "system/file_fault.h"
#include "system/replace_file.h"

namespace lumo {

// The file access that the ID3v1 and ID3v2 code share (tag_file.h): an open MP3 file,
// reads at an offset, and the one edit of its two ends that a tag update makes.
//
// An update of both tags on one file (tag_update.h):
//
//   Mp3File file = openMp3File(path, Mp3Access::readWrite);  // locked against other writers
//   repairMp3File(file, savedDirectory);                      // an edit cut short is settled
//   ... read the old tags, build the new ones into a FileEdit ...
//   editMp3File(file, edit, route, savedDirectory);           // both tags, in one step
//   // `file` refers to the file under the path afterwards, still locked.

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
  // The file's status as the open found it (the check that it is a regular file needs it
  // anyway): a reader that opened the file just now takes its length and stamps from here
  // rather than asking again. An edit (editMp3File, repairMp3File) does not refresh it.
  const struct stat& openedStatus() const { return opened_; }

 private:
  friend Mp3File openMp3File(const std::string& path, Mp3Access access, int* error);
  friend FileFault editMp3File(Mp3File& file, const FileEdit& edit, bool inPlace, const std::string& savedDirectory,
                               DirectoryUpkeep upkeep);
  friend RepairResult repairMp3File(const Mp3File& file, const std::string& savedDirectory);
  void close();

  int descriptor_ = -1;
  bool writable_ = false;
  struct stat opened_ {};
  // The path the file was opened by; for readWrite handles the path after symbolic links
  // are followed, so that a replacement lands beside the real file, not beside the link.
  std::string path_;
};

// Opens the file; the handle is not open (isOpen() false) when the file cannot be opened,
// is not a regular file, or (readWrite) another writer holds its lock. Never waits. Then
// `error`, when given, holds errno: EWOULDBLOCK for a lock held by another writer, 0 for
// something that is not a regular file.
Mp3File openMp3File(const std::string& path, Mp3Access access, int* error = nullptr);

// The file's length in bytes; -1 when it cannot be told (errno set).
std::int64_t fileLength(const Mp3File& file);

// The file's status; false when it cannot be told (errno set).
bool fileStatus(const Mp3File& file, struct stat& status);

// Reads up to `count` bytes from `offset` into `bytes` (fewer at the end of the file).
// False on a read error, with errno set.
bool readFileBytes(const Mp3File& file, std::int64_t offset, std::size_t count, std::string& bytes);

// Makes the edit on a handle open for writing, without ever leaving a damaged file:
//  - by default, a new file with the new start, the old bytes between and the new end,
//    given the old file's permissions (and owner and group where the process may set
//    them), extended attributes and ACL, is flushed to disk and renamed over the old path
//    (`upkeep` says who looks after its directory); `file` then refers to the new file
//    and holds its lock;
//  - with `inPlace`, the file's own bytes are rewritten after the old ones are saved in
//    `savedDirectory` (see edit_in_place.h), so that it keeps its inode and every name it
//    has sees the change.
// On failure the old file is left byte for byte as it was (except a FileAction::restore,
// which a later repair settles) and `file` still refers to it.
FileFault editMp3File(Mp3File& file, const FileEdit& edit, bool inPlace, const std::string& savedDirectory,
                      DirectoryUpkeep upkeep = DirectoryUpkeep::perFile);

// Settles an in-place edit of the file that a kill or a crash cut short (see
// repairCutShortEdit); the handle must be open for writing.
RepairResult repairMp3File(const Mp3File& file, const std::string& savedDirectory);

}  // namespace lumo
