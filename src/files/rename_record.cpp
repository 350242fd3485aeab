#include "files/rename_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <utility>

#include "system/directories.h"
#include "system/file_io.h"
#include "system/paths.h"
#include "system/replace_file.h"

namespace lumo {

namespace {

// A record this large would list millions of files; anything larger is not one.
constexpr std::size_t maxRecordBytes = std::size_t{1} << 30;
// Outcomes are written when this many bytes of them have gathered, and at the end.
constexpr std::size_t outcomeBatchBytes = 64 * 1024;

// Opens a file of the state folder that must be a regular file, never following a link.
UniqueFd openStateFile(const std::string& path, int flags) {
  UniqueFd fd(open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  struct stat info {};
  if (fd.isOpen() && (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) return UniqueFd();
  return fd;
}

std::string lockPathOf(const std::string& recordPath) { return recordPath + ".lock"; }

std::string planText(std::uint64_t passId, RenameOrder order, const FileList& list, const RenamePlan& plan) {
  std::string text;
  text.reserve(list.count() * 96);
  appendRecordLine(text, recordHeaderBody(passId, order, list.count()));
  const std::string cwd = absolutePath("").value_or("");
  std::string absolute;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const FileEntry& entry = list.entries[i];
    // The record must hold where the files are, whatever the working directory of a
    // later undo.
    std::string_view directory = entry.directory;
    if (!directory.starts_with('/')) directory = absolute = cwd + entry.directory;
    const FileIdentity& source = plan.moves[i].source;
    appendPlanLine(text, {i, source.device, source.inode, directory, entry.oldName, entry.newName});
    if (plan.moves[i].targetHeldByStayingFile) appendTakenLine(text, i);
  }
  return text;
}

}  // namespace

RecordPlace renameRecordPlace() {
  const DirectoryEnvironment environment = processEnvironment();
  const std::string base = stateBaseDirectory(environment);
  if (base.empty()) return {{}, RecordPlace::Problem::NoHome, {}};
  const std::string directory = stateDirectory(environment);
  if (directory.empty() || access(directory.c_str(), W_OK | X_OK) != 0)
    return {{}, RecordPlace::Problem::NotWritable, base + "/lumo-renamer/"};
  return {directory + "last-rename.record", RecordPlace::Problem::None, {}};
}

RenameRecordLock::Attempt RenameRecordLock::take(const std::string& recordPath) {
  UniqueFd fd = openStateFile(lockPathOf(recordPath), O_RDWR | O_CREAT);
  if (!fd.isOpen()) return {};
  if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return {std::nullopt, errno == EWOULDBLOCK};
  return {RenameRecordLock(std::move(fd)), false};
}

bool RenameRecordLock::isHeld(const std::string& recordPath) {
  const UniqueFd fd = openStateFile(lockPathOf(recordPath), O_RDONLY);
  if (!fd.isOpen()) return false;
  if (flock(fd.get(), LOCK_SH | LOCK_NB) == 0) return false;  // the lock goes with the descriptor
  return errno == EWOULDBLOCK;
}

std::optional<RenameRecordWriter> RenameRecordWriter::begin(const std::string& path, const RenameRecordLock&,
                                                            std::uint64_t passId, RenameOrder order,
                                                            const FileList& list, const RenamePlan& plan) {
  if (plan.moves.size() != list.count()) return std::nullopt;
  // Written beside the record and renamed over it: a reader finds the old record or
  // the new one, never half of one. The descriptor stays open for the outcomes, so
  // that they reach this record even if another takes its name later.
  const std::string temporary = path + ".new";
  unlink(temporary.c_str());  // one left by a pass that was killed while writing it
  UniqueFd fd = openStateFile(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND);
  if (!fd.isOpen()) return std::nullopt;
  const bool written = writeAll(fd.get(), planText(passId, order, list, plan)) && fsync(fd.get()) == 0;
  if (!written || rename(temporary.c_str(), path.c_str()) != 0 || !syncDirectoryOf(path)) {
    unlink(temporary.c_str());
    return std::nullopt;
  }
  return RenameRecordWriter(std::move(fd));
}

bool RenameRecordWriter::recordOutcome(std::size_t index, bool renamed) {
  appendOutcomeLine(pending_, index, renamed);
  return pending_.size() < outcomeBatchBytes || flush();
}

bool RenameRecordWriter::flush() {
  // One write for the batch: a kill leaves whole lines and at most one cut short.
  kept_ = fd_.isOpen() && writeAll(fd_.get(), pending_) && kept_;
  pending_.clear();
  return kept_;
}

bool RenameRecordWriter::finish(bool ended) {
  if (ended) appendRecordLine(pending_, endLineBody);
  flush();
  kept_ = fd_.isOpen() && fdatasync(fd_.get()) == 0 && kept_;
  return fd_.close() && kept_;
}

RenameRecordContents readRenameRecord(const std::string& path) {
  // Opened without waiting, read only as a regular file, and no further than its size.
  const WholeFile file = readWholeFile(path, maxRecordBytes);
  if (file.isRead()) return parseRenameRecord(file.bytes);
  RenameRecordContents contents;
  if (file.outcome != ReadOutcome::missing) contents.status = RenameRecordContents::Status::Unreadable;
  return contents;
}

bool markUndoBegun(const std::string& path) {
  const UniqueFd fd = openStateFile(path, O_WRONLY | O_APPEND);
  std::string line;
  appendRecordLine(line, undoLineBody);
  return fd.isOpen() && writeAll(fd.get(), line) && fdatasync(fd.get()) == 0;
}

bool removeRenameRecord(const std::string& path) { return unlink(path.c_str()) == 0; }

std::uint64_t newPassId() {
  std::uint64_t id = 0;
  if (getrandom(&id, sizeof id, GRND_NONBLOCK) != sizeof id) {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    id = now * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(getpid());
  }
  return id == 0 ? 1 : id;
}

}  // namespace lumo
