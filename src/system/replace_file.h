// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_edit.h"
#include "system/file_fault.h"

namespace lumo {

// Replacing a file's content without ever leaving half of it: the new content goes into a
// copy created beside the file, and the copy is renamed over the file once it is complete
// and on the disk. A crash or a full disk leaves the old file or the new one.
//
// Every copy of the program is named ".NAME" + besideCopyMarker + six letters or digits,
// NAME being the target's name (its first 100 bytes), and holds an exclusive flock from
// before its first byte is written until it is renamed or removed. A file of that form
// that nobody has locked is a copy its writer left when it was killed; the next copy made
// for the same target removes such dead ones first.

inline constexpr std::string_view besideCopyMarker = ".lumo-";

// Who looks after the directory around a replacement: removing the dead copies of the
// target before its copy is made (removeDeadCopies), and syncing the directory once the
// copy is renamed over it (syncDirectoryOf). `perFile`: the replacement itself. `byCaller`:
// a caller that replaces many files of one directory and does each once for all of them,
// so that neither lists or syncs the directory once a file; until it syncs, a crash may
// bring back an old file, never half of either.
enum class DirectoryUpkeep { perFile, byCaller };

class BesideCopy {
 public:
  // Creates the copy beside `target`, the path it is to be renamed over (links already
  // resolved), after removing the dead copies of that target (unless `upkeep` leaves that,
  // and the sync of the directory after the commit, to the caller). With `like`, the status of
  // the file being replaced, the copy stays the user's alone while it is written and takes
  // that file's permissions (and owner and group, where the process may give them) when
  // committed; without, it is a new file of the usual permissions (0666 less the umask).
  // Nothing when no copy can be created; then `error`, when given, holds errno.
  static std::optional<BesideCopy> create(const std::string& target, const struct stat* like, int* error = nullptr,
                                          DirectoryUpkeep upkeep = DirectoryUpkeep::perFile);

  BesideCopy(BesideCopy&& other) noexcept;
  BesideCopy& operator=(BesideCopy&&) = delete;
  BesideCopy(const BesideCopy&) = delete;
  BesideCopy& operator=(const BesideCopy&) = delete;
  // A copy that was not committed is closed and removed.
  ~BesideCopy();

  // Open for reading and writing, at offset 0 when created.
  int descriptor() const { return descriptor_; }
  const std::string& path() const { return path_; }

  // Gives the copy its permissions and, with `attributesFrom` (a descriptor of the file
  // being replaced), that file's extended attributes and ACL; syncs it to the disk, renames
  // it over the target and syncs the directory (unless its caller does), so that the new
  // name lasts too. A copy made `like` a file renames only while the target is still that
  // file unchanged (its inode, size, mtime and ctime): a file another program wrote
  // meanwhile is not replaced (FileAction::changedMeanwhile). False, with the copy removed,
  // the target untouched and failure() telling why, when any step before the rename fails.
  bool commit(int attributesFrom = -1);
  const FileFault& failure() const { return failure_; }

  // After a commit: hands over the descriptor of the file that now has the target's name,
  // still locked, for the caller to keep and close; -1 before a commit.
  int release();

 private:
  BesideCopy(int descriptor, std::string path, std::string target, std::optional<struct stat> like,
             DirectoryUpkeep upkeep)
      : descriptor_(descriptor), path_(std::move(path)), target_(std::move(target)), like_(like), upkeep_(upkeep) {}
  void discard();
  bool fail(FileAction action);

  int descriptor_ = -1;
  std::string path_;
  std::string target_;
  std::optional<struct stat> like_;
  DirectoryUpkeep upkeep_ = DirectoryUpkeep::perFile;
  bool committed_ = false;
  FileFault failure_;
};

// Removes the copies beside `target` that their writers left behind when they were killed:
// files named as above for that target that no one holds locked. Copies being written are
// left alone. Whatever cannot be removed stays; this never fails a write. The form for many
// targets lists each of their directories once.
void removeDeadCopies(const std::string& target);
void removeDeadCopies(const std::vector<std::string>& targets);

// Syncs the directory that holds `path`, so that the renames in it last; false when it
// cannot be opened or synced.
bool syncDirectoryOf(const std::string& path);

// Replaces the whole content of the file at `path` (creating it when missing) by `bytes`
// through a copy. A link is followed, so that the link stays and the file it names gets
// the content; an existing file keeps its permissions.
bool replaceFileContents(const std::string& path, std::string_view bytes);

// What replacing a file through a copy gave: the descriptor of the new file, or -1 and why.
struct ReplacedFile {
  int descriptor = -1;
  FileFault fault;
};

// A piece of a new file: `length` bytes of the file open as `from` at `offset` (its holes
// kept as holes), or, when `from` is -1, the bytes themselves.
struct FilePiece {
  int from = -1;
  std::int64_t offset = 0;
  std::int64_t length = 0;
  std::string_view bytes;

  static FilePiece copy(int from, std::int64_t offset, std::int64_t length) { return {from, offset, length, {}}; }
  static FilePiece of(std::string_view bytes) { return {-1, 0, std::int64_t(bytes.size()), bytes}; }
};

// Replaces the file open as `descriptor` (of status `status`, at `path`, links resolved) by
// one made of `pieces` in their order, through a copy that takes the file's permissions,
// owner, extended attributes and ACL. Just before the copy is renamed over the file, the
// file must still be what `status` says (the same inode under the path, size, mtime and
// ctime): otherwise nothing is written (FileAction::changedMeanwhile). On success the
// descriptor of the new file, locked as the copy was; on failure -1 and the fault.
ReplacedFile replaceWithPieces(int descriptor, const struct stat& status, const std::string& path,
                               const std::vector<FilePiece>& pieces, DirectoryUpkeep upkeep = DirectoryUpkeep::perFile);

// Makes the edit of the file open as `descriptor` (of status `status`, at `path`, links
// resolved) through a copy that then replaces it: the new start, the old bytes between,
// the new end, and the file's permissions, owner, extended attributes and ACL; `upkeep`
// says who looks after the directory. The old file is never changed. On success the
// descriptor of the new file, locked as the copy was; on failure -1 and the fault.
ReplacedFile replaceWithEdit(int descriptor, const struct stat& status, const std::string& path, const FileEdit& edit,
                             DirectoryUpkeep upkeep = DirectoryUpkeep::perFile);

}  // namespace lumo
