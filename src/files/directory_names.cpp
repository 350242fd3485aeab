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
constexpr std::array<long, 5> listingInodeFileSystems{EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC,
                                                      F2FS_SUPER_MAGIC};

bool listingInodesAreTheFilesOwn(int fd) {
  struct statfs info {};
  if (fstatfs(fd, &info) != 0) return false;
  for (const long type : listingInodeFileSystems)
    if (static_cast<long>(info.f_type) == type) return true;
  return false;
}

std::optional<FileIdentity> statEntry(int directoryFd, std::string_view name) {
  // Only a name inside the directory: "a/b" would look into another.
  if (!isPlainFileName(name)) return std::nullopt;
  struct stat info {};
  if (fstatat(directoryFd, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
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
  std::vector<Listed>& listed = names.entries_;
  listed.reserve(expectedLookups);
  while (const dirent* item = readdir(stream)) {
    const std::string_view name(item->d_name);
    if (name == "." || name == "..") continue;
    listed.push_back({names.listedNames_.size(), name.size(), item->d_ino});
    names.listedNames_.insert(names.listedNames_.end(), name.begin(), name.end());
  }
  closedir(stream);
  names.index_ = NameIndex(listed.size());
  const auto nameOf = [&names](std::uint32_t entry) { return names.listedName(entry); };
  for (std::uint32_t entry = 0; entry < listed.size(); ++entry) {
    const std::string_view name = names.listedName(entry);
    names.index_.insert(entry, name, NameIndex::hashOf(name), nameOf);
  }
  names.listed_ = true;
  // One file asked for its own number confirms that the listing's numbers are right.
  names.listingInodesServe_ = listingInodesAreTheFilesOwn(names.fd());
  if (names.listingInodesServe_ && !listed.empty()) {
    const auto own = statEntry(names.fd(), names.listedName(0));
    names.listingInodesServe_ = own && own->inode == listed.front().inode;
  }
  return names;
}

std::string_view DirectoryNames::listedName(std::uint32_t entry) const {
  return {listedNames_.data() + entries_[entry].offset, entries_[entry].length};
}

std::uint32_t DirectoryNames::listedEntry(std::string_view name, std::size_t hash) const {
  return index_.find(name, hash, [this](std::uint32_t entry) { return listedName(entry); });
}

bool DirectoryNames::contains(std::string_view name, std::size_t hash) const {
  if (listed_) return listedEntry(name, hash) != NameIndex::none;
  return statEntry(fd(), name).has_value();
}

std::optional<FileIdentity> DirectoryNames::find(std::string_view name, std::size_t hash) const {
  const std::uint32_t entry = listed_ ? listedEntry(name, hash) : NameIndex::none;
  if (listed_ && entry == NameIndex::none) return std::nullopt;
  if (listed_ && listingInodesServe_) return FileIdentity{identity_.device, entries_[entry].inode};
  return statEntry(fd(), name);
}

}  // namespace lumo
