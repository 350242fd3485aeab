#include "files/directory_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <array>
#include <cerrno>

#include "files/rename_file.h"

namespace lumo {

namespace {

// File systems whose directory entries carry the inode number that stat reports. On
// others (overlay, network and FUSE file systems) the two may differ.
constexpr std::array<long, 5> listingInodeFileSystems{EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                                       TMPFS_MAGIC, F2FS_SUPER_MAGIC};

bool listingInodesAreTheFilesOwn(int fd) {
  struct statfs info {};
  if (fstatfs(fd, &info) != 0) return false;
  for (const long type : listingInodeFileSystems)
    if (static_cast<long>(info.f_type) == type) return true;
  return false;
}

std::optional<FileIdentity> statEntry(int directoryFd, const std::string& name) {
  // Only a name inside the directory: "a/b" would look into another.
  if (!isPlainFileName(name)) return std::nullopt;
  struct stat info {};
  if (fstatat(directoryFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

DirectoryNames DirectoryNames::open(const std::string& path, std::size_t expectedLookups) {
  DirectoryNames names;
  names.openError_ = ENOENT;
  if (path.empty() || path.find('\0') != std::string::npos) return names;
  // O_PATH: a directory that may be entered but not read is still one to rename in.
  UniqueFd fd(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (!fd.isOpen() || fstat(fd.get(), &info) != 0) {
    names.openError_ = errno;
    return names;
  }
  names.openError_ = 0;
  names.identity_ = {info.st_dev, info.st_ino};
  if (const long nameMax = fpathconf(fd.get(), _PC_NAME_MAX); nameMax > 0)
    names.nameMax_ = static_cast<std::size_t>(nameMax);
  names.fd_ = std::move(fd);
  if (expectedLookups <= fewNames) return names;

  const int listFd = openat(names.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return names;
  DIR* stream = fdopendir(listFd);
  if (!stream) {
    ::close(listFd);
    return names;
  }
  names.inodes_.reserve(expectedLookups);
  while (const dirent* item = readdir(stream)) {
    const std::string_view name(item->d_name);
    if (name != "." && name != "..") names.inodes_.emplace(name, item->d_ino);
  }
  closedir(stream);
  names.listed_ = true;
  // One file asked for its own number confirms that the listing's numbers are right.
  names.listingInodesServe_ = listingInodesAreTheFilesOwn(names.fd());
  if (names.listingInodesServe_ && !names.inodes_.empty()) {
    const auto& [name, inode] = *names.inodes_.begin();
    const auto own = statEntry(names.fd(), name);
    names.listingInodesServe_ = own && own->inode == inode;
  }
  return names;
}

bool DirectoryNames::contains(const std::string& name) const {
  if (listed_) return inodes_.contains(name);
  return statEntry(fd(), name).has_value();
}

std::optional<FileIdentity> DirectoryNames::find(const std::string& name) const {
  if (!listed_ || !listingInodesServe_) {
    if (listed_ && !inodes_.contains(name)) return std::nullopt;
    return statEntry(fd(), name);
  }
  const auto found = inodes_.find(name);
  if (found == inodes_.end()) return std::nullopt;
  return FileIdentity{identity_.device, found->second};
}

}  // namespace lumo
