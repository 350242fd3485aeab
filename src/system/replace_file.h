#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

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

// When a commit syncs the directory that holds the renamed copy: at once, or by its caller
// (syncDirectoryOf), which may then replace many files of one directory and sync it once.
// Until then a crash may bring back the old file, never half of either.
enum class DirectorySync { now, byCaller };

class BesideCopy {
 public:
  // Creates the copy beside `target`, the path it is to be renamed over (links already
  // resolved), after removing the dead copies of that target. With `like`, the status of
  // the file being replaced, the copy stays the user's alone while it is written and takes
  // that file's permissions (and owner and group, where the process may give them) when
  // committed; without, it is a new file of the usual permissions (0666 less the umask).
  // Nothing when no copy can be created; then `error`, when given, holds errno.
  static std::optional<BesideCopy> create(const std::string& target, const struct stat* like, int* error = nullptr);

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
  // it over the target and syncs the directory (as `sync` says), so that the new name lasts
  // too. False, with the copy removed, the target untouched and failure() telling why, when
  // any step before the rename fails.
  bool commit(int attributesFrom = -1, DirectorySync sync = DirectorySync::now);
  const FileFault& failure() const { return failure_; }

  // After a commit: hands over the descriptor of the file that now has the target's name,
  // still locked, for the caller to keep and close; -1 before a commit.
  int release();

 private:
  BesideCopy(int descriptor, std::string path, std::string target, std::optional<struct stat> like)
      : descriptor_(descriptor), path_(std::move(path)), target_(std::move(target)), like_(like) {}
  void discard();
  bool fail(FileAction action);

  int descriptor_ = -1;
  std::string path_;
  std::string target_;
  std::optional<struct stat> like_;
  bool committed_ = false;
  FileFault failure_;
};

// Removes the copies beside `target` that their writers left behind when they were killed:
// files named as above for that target that no one holds locked. Copies being written are
// left alone. Whatever cannot be removed stays; this never fails a write.
void removeDeadCopies(const std::string& target);

// Syncs the directory that holds `path`, so that the renames in it last.
void syncDirectoryOf(const std::string& path);

// Replaces the whole content of the file at `path` (creating it when missing) by `bytes`
// through a copy. A link is followed, so that the link stays and the file it names gets
// the content; an existing file keeps its permissions.
bool replaceFileContents(const std::string& path, std::string_view bytes);

// Makes the edit of the file open as `descriptor` (of status `status`, at `path`, links
// resolved) through a copy that then replaces it: the new start, the old bytes between,
// the new end, and the file's permissions, owner, extended attributes and ACL; `sync` says
// who syncs the directory after. The old file is never changed. On success the descriptor
// of the new file, locked as the copy was; on failure -1 and the fault.
struct ReplacedFile {
  int descriptor = -1;
  FileFault fault;
};
ReplacedFile replaceWithEdit(int descriptor, const struct stat& status, const std::string& path, const FileEdit& edit,
                             DirectorySync sync = DirectorySync::now);

}  // namespace lumo
