/*
 * Lists one directory through a single descriptor: entries that are regular files, or links to
 * one, are gathered as readdir gives them and sorted at the end.
 */
#include "files/scan_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include "text/natural_order.h"

namespace lumo {

std::vector<std::string> scanDirectory(const std::string& directory) {
  std::vector<std::string> names;
  const int directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd < 0) return names;
  // On success the stream owns the descriptor and closedir closes it; on failure it is still ours
  // to close.
  DIR* stream = fdopendir(directoryFd);
  if (!stream) {
    close(directoryFd);
    return names;
  }
  while (const dirent* item = readdir(stream)) {
    if (item->d_name[0] == '.') continue;
    bool regular = item->d_type == DT_REG;
    if (item->d_type == DT_UNKNOWN || item->d_type == DT_LNK) {
      // Some file systems do not say; a link counts by what it points to.
      struct stat info {};
      // Flag 0 follows links, so a dangling link fails here and is left out.
      regular = fstatat(directoryFd, item->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) names.emplace_back(item->d_name);
  }
  closedir(stream);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
  return names;
}

}  // namespace lumo
