// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/directory_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>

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

// The file systems that store names in UTF-16: exFAT, FAT's long names and NTFS, through
// the kernel; through FUSE (exfat-fuse, ntfs-3g) they are mounted as "fuseblk", which the
// mount table tells.
constexpr std::array<long, 4> utf16FileSystems{0x2011BAB0 /* exfat */, MSDOS_SUPER_MAGIC, 0x7366746e /* ntfs3 */,
                                               0x5346544e /* ntfs */};

bool isFuseOnABlockDevice(dev_t device) {
  std::ifstream table("/proc/self/mountinfo");
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, numbers;
    fields >> id >> parent >> numbers;
    if (numbers != wanted) continue;
    const std::size_t separator = line.find(" - ");
    if (separator == std::string::npos) continue;
    std::istringstream rest(line.substr(separator + 3));
    std::string type;
    rest >> type;
    if (type == "fuseblk" || type.starts_with("fuseblk.") || type == "fuse.exfat" || type.starts_with("fuse.ntfs") ||
        type == "fuse.lowntfs-3g")
      return true;
  }
  return false;
}

NameMeasure nameMeasureOf(int fd, dev_t device) {
  struct statfs info {};
  if (fstatfs(fd, &info) != 0) return NameMeasure::bytes;
  for (const long type : utf16FileSystems)
    if (static_cast<long>(info.f_type) == type) return NameMeasure::utf16Units;
  if (static_cast<long>(info.f_type) == FUSE_SUPER_MAGIC && isFuseOnABlockDevice(device))
    return NameMeasure::utf16Units;
  return NameMeasure::bytes;
}

std::optional<FileIdentity> statEntry(int directoryFd, std::string_view name) {
  // Only a name inside the directory: "a/b" would look into another.
  if (!isPlainFileName(name)) return std::nullopt;
  struct stat info {};
  if (fstatat(directoryFd, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

DirectoryNames DirectoryNames::open(const std::string& path) {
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
  names.stamp_ = fileStampOf(info);
  names.nameMeasure_ = nameMeasureOf(fd.get(), info.st_dev);
  // What such a file system reports is its name's longest in bytes of some character set;
  // what it stores is 255 units.
  if (const long nameMax = fpathconf(fd.get(), _PC_NAME_MAX); nameMax > 0)
    names.nameMax_ = static_cast<std::size_t>(nameMax);
  if (names.nameMeasure_ == NameMeasure::utf16Units) names.nameMax_ = 255;
  names.listingInodesServe_ = listingInodesAreTheFilesOwn(fd.get());
  names.fd_ = std::move(fd);
  return names;
}

std::optional<FileIdentity> DirectoryNames::find(std::string_view name) const { return statEntry(fd(), name); }

bool DirectoryNames::readEntries(const EntryVisitor& visit) const {
  const int listFd = openat(fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return false;
  DIR* stream = fdopendir(listFd);
  if (!stream) {
    ::close(listFd);
    return false;
  }
  // The first file asked for its own number confirms that the listing's numbers are right.
  std::optional<bool> inodesServe;
  if (!listingInodesServe_) inodesServe = false;
  while (const dirent* item = readdir(stream)) {
    const std::string_view name(item->d_name);
    if (name == "." || name == "..") continue;
    if (!inodesServe) {
      const auto own = find(name);
      inodesServe = own && own->inode == item->d_ino;
    }
    visit(name, *inodesServe ? item->d_ino : 0);
  }
  closedir(stream);
  return true;
}

}  // namespace lumo
