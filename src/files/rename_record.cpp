// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_record.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <utility>

#include "files/rename_file.h"
#include "system/directories.h"
#include "system/file_io.h"
#include "system/file_stamp.h"
#include "system/paths.h"

namespace lumo {

namespace {

// A record this large would list millions of files; anything larger is not one.
constexpr std::size_t maxRecordBytes = std::size_t{1} << 30;
// Outcomes are written when this many bytes of them have gathered, and at the end.
constexpr std::size_t outcomeBatchBytes = 64 * 1024;

// The origin of a file that the pass is to move, so that its undo never takes a later file
// with the same number for it. The plan read the names and numbers from the directory, so
// this is the one status the pass takes of each file it moves; none for a file that stays.
FileOrigin originOf(const RenamePlan& plan, const PlannedMove& move) {
  if (!move.source.known() || (move.to == move.from && move.toPlace == move.place) || !isPlainFileName(move.from) ||
      !isPlainFileName(move.to) || !plan.places[move.place].isOpen())
    return {};
  const std::optional<FileAt> file = fileAt(plan.places[move.place].fd(), move.from);
  return file && file->identity == move.source ? file->origin : FileOrigin{};
}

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
    const PlannedMove& move = plan.moves[i];
    appendPlanLine(text, {i, move.source.device, move.source.inode, directory, entry.oldName, entry.newName,
                          originOf(plan, move)});
    if (plan.moves[i].targetHeldByStayingFile) appendTakenLine(text, i);
  }
  // Where the files that leave their folders go, and the folders made for them: all of it
  // is on disk before the first file moves, so that an undo after a kill finds each file
  // and knows which folders the pass made.
  const auto absoluteOf = [&](const std::string& path) { return path.starts_with('/') ? path : cwd + path; };
  for (std::size_t i = 0; i < plan.moves.size(); ++i)
    if (plan.moves[i].toPlace != plan.moves[i].place)
      appendMoveLine(text, i, absoluteOf(plan.placePaths[plan.moves[i].toPlace]));
  for (const std::string& folder : plan.newFolders) appendFolderLine(text, absoluteOf(folder));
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

std::optional<RenameRecordWriter> RenameRecordWriter::begin(const std::string& path, const RenameRecordLock&,
                                                            std::uint64_t passId, RenameOrder order,
                                                            const FileList& list, const RenamePlan& plan) {
  if (plan.moves.size() != list.count()) return std::nullopt;
  // A reader finds the old record or the new one, never half of one.
  std::optional<StateRecordWriter> record = StateRecordWriter::replace(path, planText(passId, order, list, plan));
  if (!record) return std::nullopt;
  return RenameRecordWriter(std::move(*record));
}

bool RenameRecordWriter::recordOutcome(std::size_t index, bool renamed) {
  appendOutcomeLine(pending_, index, renamed);
  return pending_.size() < outcomeBatchBytes || flush();
}

bool RenameRecordWriter::flush() {
  const bool kept = record_.append(pending_);
  pending_.clear();
  return kept;
}

bool RenameRecordWriter::finish(bool ended) {
  if (ended) appendRecordLine(pending_, endLineBody);
  flush();
  record_.sync();
  return record_.close();
}

RenameRecordContents readRenameRecord(const std::string& path) {
  const WholeFile file = readStateRecord(path, maxRecordBytes);
  if (file.isRead()) return parseRenameRecord(file.bytes);
  RenameRecordContents contents;
  if (file.outcome != ReadOutcome::missing) contents.status = RenameRecordContents::Status::Unreadable;
  return contents;
}

namespace {

bool appendMark(const std::string& path, std::string_view body) {
  const UniqueFd fd = openStateFile(path, O_WRONLY | O_APPEND);
  std::string line;
  appendRecordLine(line, body);
  return fd.isOpen() && writeAll(fd.get(), line) && fdatasync(fd.get()) == 0;
}

}  // namespace

bool markUndoBegun(const std::string& path) { return appendMark(path, undoLineBody); }

bool markUndoEnded(const std::string& path) { return appendMark(path, endLineBody); }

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
