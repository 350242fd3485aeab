// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/unfinished_pass.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "files/rename_file.h"
#include "files/rename_record.h"
#include "files/rename_record_format.h"
#include "system/file_io.h"
#include "system/unique_fd.h"

namespace lumo {

namespace {

// The end mark is one short line: its last bytes are enough to tell a finished record.
constexpr std::size_t tailBytes = 64;

bool endsFinished(const std::string& recordPath) {
  const UniqueFd fd(::open(recordPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd.isOpen() || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const std::int64_t size = info.st_size;
  const std::int64_t from =
      size > static_cast<std::int64_t>(tailBytes) ? size - static_cast<std::int64_t>(tailBytes) : 0;
  std::string tail;
  return readAt(fd.get(), from, static_cast<std::size_t>(size - from), tail) && endsWithEndLine(tail);
}

}  // namespace

std::optional<UnfinishedPass> unfinishedPassAt(const std::string& recordPath) {
  if (endsFinished(recordPath)) return std::nullopt;
  const RenameRecordContents record = readRenameRecord(recordPath);
  if (record.status != RenameRecordContents::Status::Read || record.finished) return std::nullopt;
  UnfinishedPass pass;
  pass.undoBegun = record.undoBegun;
  const std::string prefix = temporaryPrefix(record.passId);
  for (std::size_t e = 0; e < record.entries.size(); ++e) {
    const RecordedRename& entry = record.entries[e];
    if (!entry.planned) continue;
    const std::string path = entry.directory + TemporaryName{prefix, e}.text();
    struct stat info {};
    // The name is the pass's own: whatever stands there is a file of it.
    if (lstat(path.c_str(), &info) == 0) pass.inTransit.push_back({path, entry.oldName, entry.newName});
  }
  return pass;
}

}  // namespace lumo
