#include "tags/tag_undo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "system/file_io.h"
#include "system/replace_file.h"
#include "system/state_record.h"
#include "tags/tag_batch.h"
#include "tags/tag_undo_record.h"

namespace lumo {

namespace {

// Old tags hold pictures, but no record of a write holds more than this.
constexpr std::size_t maxRecordBytes = std::size_t(1) << 32;

TagUndoFile failure(const TagUndoEntry& entry, FileAction action, int error) {
  return {entry.path, TagUndoOutcome::failed, {action, error}};
}

// Whether the file is still what the write left: its identity afterwards (or, when a kill
// came before that was saved, its length) and the bytes of both its new ends.
bool isAsWritten(const Mp3File& file, const struct stat& status, const TagUndoEntry& entry, FileFault& fault) {
  const WrittenFileState now = writtenFileStateOf(status);
  if (entry.after ? now != *entry.after : now.size != entry.newSize) return false;
  std::string start;
  std::string end;
  if (!readFileBytes(file, 0, std::size_t(entry.newStartLength), start) ||
      !readFileBytes(file, now.size - entry.newEndLength, std::size_t(entry.newEndLength), end)) {
    fault = {FileAction::read, errno};
    return false;
  }
  return std::int64_t(start.size()) == entry.newStartLength && std::int64_t(end.size()) == entry.newEndLength &&
         fileEndsHash(start, end) == entry.newEndsHash;
}

// Whether the file holds the bytes the write was to replace: a kill that came after they
// were saved and before the write reached the file left it so.
bool hasOldBytes(const Mp3File& file, const struct stat& status, const TagUndoEntry& entry) {
  const std::int64_t size = status.st_size;
  if (size != entry.before.size || std::int64_t(entry.oldEnd.size()) > size) return false;
  std::string start;
  std::string end;
  return readFileBytes(file, 0, entry.oldStart.size(), start) && start == entry.oldStart &&
         readFileBytes(file, size - std::int64_t(entry.oldEnd.size()), entry.oldEnd.size(), end) && end == entry.oldEnd;
}

TagUndoFile restore(const TagUndoEntry& entry, const TagWriteOptions& writing) {
  int error = 0;
  Mp3File file = openMp3File(entry.path, Mp3Access::readWrite, &error);
  if (!file.isOpen()) return failure(entry, FileAction::open, error);
  // An edit in place cut short is settled first: what the file holds then is what it is.
  if (const RepairResult repair = repairMp3File(file, writing.savedDirectory); repair.outcome == RepairOutcome::failed)
    return {entry.path, TagUndoOutcome::failed, repair.fault};
  struct stat status {};
  if (!fileStatus(file, status)) return failure(entry, FileAction::read, errno);
  // Its old tags are there already: as good as put back.
  if (!entry.after && hasOldBytes(file, status, entry)) return {entry.path, TagUndoOutcome::restored, {}};
  FileFault fault;
  if (!isAsWritten(file, status, entry, fault))
    return {entry.path, fault.failed() ? TagUndoOutcome::failed : TagUndoOutcome::changed, fault};
  const FileEdit edit{entry.newStartLength, entry.oldStart, std::int64_t(status.st_size) - entry.newEndLength,
                      entry.oldEnd};
  fault = writeTagEdit(file, edit, status, writing);
  if (fault.failed()) return {entry.path, TagUndoOutcome::failed, fault};
  return {entry.path, TagUndoOutcome::restored, {}};
}

}  // namespace

TagUndoSummary undoTagWrite(const std::string& recordPath, const TagWriteOptions& writing,
                            const std::function<void(std::size_t count)>& started,
                            const std::function<void(std::size_t index, const TagUndoFile& file)>& fileDone,
                            const std::function<bool()>& keepGoing) {
  TagUndoSummary summary;
  const TagUndoLock::Attempt lock = TagUndoLock::take(recordPath);
  if (!lock.lock) {
    summary.start = lock.busy ? TagUndoSummary::Start::busy : TagUndoSummary::Start::unreadable;
    return summary;
  }
  const WholeFile file = readStateRecord(recordPath, maxRecordBytes);
  if (file.outcome == ReadOutcome::missing) {
    summary.start = TagUndoSummary::Start::noRecord;
    return summary;
  }
  std::optional<TagUndoRecordContents> contents;
  if (file.isRead()) contents = parseTagUndoRecord(file.bytes);
  if (!contents) {
    summary.start = TagUndoSummary::Start::unreadable;
    return summary;
  }
  summary.damaged = contents->damaged;
  if (contents->entries.empty() && summary.damaged == 0) {
    summary.start = TagUndoSummary::Start::noRecord;
    return summary;
  }
  // Last first: a file written twice gets back what it had before the first write.
  const std::vector<TagUndoEntry>& entries = contents->entries;
  std::vector<TagUndoEntry> order(entries.rbegin(), entries.rend());
  std::vector<std::string> paths;
  for (const TagUndoEntry& entry : order) paths.push_back(entry.path);
  if (started) started(order.size());
  std::vector<bool> settled(order.size(), false);
  updateTagBatch(
      paths, writing,
      [&](std::size_t index, const TagWriteOptions& batchWriting) {
        const TagUndoFile done = restore(order[index], batchWriting);
        settled[index] = done.outcome != TagUndoOutcome::failed;
        if (done.outcome == TagUndoOutcome::restored) ++summary.restored;
        if (done.outcome == TagUndoOutcome::changed) ++summary.changed;
        if (done.outcome == TagUndoOutcome::failed) ++summary.failed;
        if (fileDone) fileDone(index, done);
        return done.outcome == TagUndoOutcome::restored;
      },
      keepGoing);
  // A damaged record stays as it is, for the user to see; what it spoiled is not undone.
  if (summary.damaged > 0) return summary;
  // What is left to undo stays, in the order of the write.
  std::vector<TagUndoEntry> left;
  for (std::size_t index = order.size(); index-- > 0;)
    if (!settled[index]) left.push_back(std::move(order[index]));
  if (left.empty())
    (void)unlink(recordPath.c_str());
  else
    (void)replaceFileContents(recordPath, tagUndoRecordBytes(left, true));
  return summary;
}

bool hasTagUndoRecord(const std::string& recordPath) {
  // A record that holds no file is its header, and at most its end.
  struct stat status {};
  return !recordPath.empty() && lstat(recordPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         std::size_t(status.st_size) > tagUndoRecordHeaderLength() + stateEntryOverhead;
}

bool tagWriteWasCutShort(const std::string& recordPath) {
  if (!hasTagUndoRecord(recordPath) || StateLock::isHeld(recordPath)) return false;
  const WholeFile file = readStateRecord(recordPath, maxRecordBytes);
  if (!file.isRead()) return false;
  const std::optional<TagUndoRecordContents> contents = parseTagUndoRecord(file.bytes);
  return contents && !contents->ended && !contents->entries.empty();
}

}  // namespace lumo
