// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace lumo {

// Which file a name holds, a record holds or a descriptor is open on: its device and inode.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool known() const { return inode != 0; }
  bool operator==(const FileIdentity&) const = default;
  auto operator<=>(const FileIdentity&) const = default;
};

inline FileIdentity fileIdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// What tells one state of a file from every other: the file itself (device and inode) and
// its size, last change of content (mtime) and last change of anything (ctime), in
// nanoseconds. A program can set mtime back, but not ctime: any write, rename or change of
// attributes makes a new ctime, so a file whose stamp is the same has not changed.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtime = 0;  // ns since the epoch
  std::int64_t ctime = 0;

  bool operator==(const FileStamp&) const = default;
  FileIdentity identity() const { return {device, inode}; }
};

FileStamp fileStampOf(const struct stat& status);

// True when both statuses are of one file: the same device and inode.
inline bool isSameFile(const struct stat& a, const struct stat& b) { return fileIdentityOf(a) == fileIdentityOf(b); }

// True when the file changed so lately that one more change may fall in the same tick of
// the file system's clock and leave the stamp as it is: a stamp is trusted only once the
// file has been still for longer than a tick. The tick is what the stamp shows of it: a few
// milliseconds, or on a file system that keeps whole seconds (exFAT through FUSE; FAT counts
// two) or hundredths (exFAT), where every stamp is a multiple of it, that. `now` in
// nanoseconds since the epoch.
bool isRecentlyChanged(const FileStamp& stamp, std::int64_t now);
bool isRecentlyChanged(const FileStamp& stamp);

// What tells a file from a later one that took its inode number once it was gone (ext4
// gives a freed number to the next new file; a FUSE file system may number its files anew
// at each mount): its birth time, where the file system keeps one, and otherwise its size
// and mtime, which a rename leaves as they are. -1 for what is not known; a directory's
// size and mtime follow the names in it, so they are never taken.
struct FileOrigin {
  std::int64_t birth = -1;  // ns since the epoch
  std::int64_t size = -1;
  std::int64_t mtime = -1;

  bool known() const { return birth >= 0 || (size >= 0 && mtime >= 0); }
  bool operator==(const FileOrigin&) const = default;
};

// Whether a file whose origin is `now` can be the one `recorded` was taken of: the same
// birth time where both have one, else the same size and mtime where both have them. With
// nothing to compare, the identity has to do, as it did before origins were kept.
bool mayBeSameFile(const FileOrigin& recorded, const FileOrigin& now);

// The identity and origin of the file `name` holds in the directory open as `directoryFd`
// (a link is a file of its own); nothing when it holds none, or it cannot be told.
struct FileAt {
  FileIdentity identity;
  FileOrigin origin;
};
std::optional<FileAt> fileAt(int directoryFd, const std::string& name);

// The stamp of the file a path names (links followed, as opening it would); nothing when
// it cannot be told.
std::optional<FileStamp> fileStampAt(const std::string& path);

}  // namespace lumo
