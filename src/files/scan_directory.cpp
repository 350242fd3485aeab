// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/scan_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "text/natural_order.h"

namespace lumo {

namespace {

bool naturalOrder(const std::string& a, const std::string& b) { return naturalLess(a, b); }

// The regular files and (with `folders`) the subfolders of an open directory, each in
// natural order. Takes the descriptor.
void listDirectory(int directoryFd, std::vector<std::string>& files, std::vector<std::string>* folders) {
  DIR* stream = fdopendir(directoryFd);
  if (!stream) {
    close(directoryFd);
    return;
  }
  while (const dirent* item = readdir(stream)) {
    if (item->d_name[0] == '.') continue;
    bool regular = item->d_type == DT_REG;
    bool folder = item->d_type == DT_DIR;
    if (item->d_type == DT_UNKNOWN) {
      // Some file systems do not say.
      struct stat info {};
      if (fstatat(dirfd(stream), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        regular = S_ISREG(info.st_mode);
        folder = S_ISDIR(info.st_mode);
      }
    }
    if (item->d_type == DT_LNK || (item->d_type == DT_UNKNOWN && !regular && !folder)) {
      // A link counts by what it points to, and only as a file.
      struct stat info {};
      regular = fstatat(dirfd(stream), item->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular)
      files.emplace_back(item->d_name);
    else if (folder && folders)
      folders->emplace_back(item->d_name);
  }
  closedir(stream);
  std::sort(files.begin(), files.end(), naturalOrder);
  if (folders) std::sort(folders->begin(), folders->end(), naturalOrder);
}

}  // namespace

std::vector<std::string> scanDirectory(const std::string& directory) {
  std::vector<std::string> names;
  const int directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd >= 0) listDirectory(directoryFd, names, nullptr);
  return names;
}

std::vector<FileRun> scanDirectoryTree(const std::string& directory) {
  std::vector<FileRun> runs;
  walkDirectoryTree(directory, [&](FileRun&& folder) {
    if (!folder.names.empty()) runs.push_back(std::move(folder));
  });
  return runs;
}

void walkDirectoryTree(const std::string& directory, const std::function<void(FileRun&& folder)>& visit) {
  // Folders still to read, the next one last. A folder of thousands of subfolders must
  // not hold a descriptor for each, so each is opened when its turn comes, and never
  // through a link in its place.
  std::vector<std::string> pending{directory};
  // A folder mounted below itself (a bind mount) is met again under another path.
  std::set<std::pair<dev_t, ino_t>> seen;
  bool first = true;
  while (!pending.empty()) {
    const std::string path = std::move(pending.back());
    pending.pop_back();
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (first ? 0 : O_NOFOLLOW));
    first = false;
    struct stat info {};
    if (fd < 0) continue;
    if (fstat(fd, &info) != 0 || !seen.emplace(info.st_dev, info.st_ino).second) {
      close(fd);
      continue;
    }
    FileRun run{path, {}};
    std::vector<std::string> subfolders;
    listDirectory(fd, run.names, &subfolders);
    visit(std::move(run));
    for (auto name = subfolders.rbegin(); name != subfolders.rend(); ++name) pending.push_back(path + *name + "/");
  }
}

}  // namespace lumo
