// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "system/cut_short_edits.h"
#include "system/file_fault.h"
#include "system/repair_outcome.h"
#include "system/unique_fd.h"

namespace lumo {

// The file access that the ID3v1 and ID3v2 code share (tag_file.h): an open MP3 file and
// reads at an offset. Writes go through a batch of edits (tag_batch.h), to which a handle
// open for writing hands its descriptor and which hands back the file under the path.
//
// Every reader that names or shows files, and every writer, opens a file through
// openSettledMp3File, so that a file a batch cut short is settled before anything reads it.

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
  // rather than asking again. A write does not refresh it.
  const struct stat& openedStatus() const { return opened_; }
  // The path it was opened by (for a handle open for writing, with its links resolved).
  const std::string& path() const { return path_; }

  // Hands the descriptor over (to a batch of edits); the handle is closed afterwards.
  UniqueFd release();
  // A handle for writing of the file open as `descriptor` (locked) at `path`: what a batch
  // hands back.
  static Mp3File adopt(std::string path, UniqueFd descriptor);

 private:
  friend Mp3File openMp3File(const std::string& path, Mp3Access access, int* error);
  friend Mp3File openSettledMp3File(const std::string& path, Mp3Access access, const CutShortEdits& edits,
                                    RepairResult* repaired, int* error);
  void close();
  void refreshStatus();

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

// Opens the file as openMp3File does, after settling it when `edits` holds it (a file a
// batch of edits cut short: see cut_short_edits.h). A handle for writing is settled itself;
// for a handle for reading the file is opened for writing a moment to settle it, and read
// as it stands when another writer has it. `repaired`, when given, hears what settling found.
Mp3File openSettledMp3File(const std::string& path, Mp3Access access, const CutShortEdits& edits,
                           RepairResult* repaired = nullptr, int* error = nullptr);

}  // namespace lumo
