#include "tags/tags_from_name_write.h"

#include <cerrno>
#include <optional>
#include <set>

#include "tags/audio_format.h"
#include "tags/id3/genre_table.h"
#include "tags/id3/id3v1.h"
#include "tags/tag_batch.h"
#include "tags/tag_undo_record.h"
#include "text/number.h"

namespace lumo {

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

bool isDecimal(std::string_view text) {
  return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

TagUpdateOutcome failedOutcome(const NameTagWrite& options, TagFault fault) {
  TagUpdateOutcome outcome;
  if (options.target != NameTagTarget::id3v2) {
    outcome.id3v1 = StepOutcome::failed;
    outcome.id3v1Fault = fault;
  }
  if (options.target != NameTagTarget::id3v1) {
    outcome.id3v2 = StepOutcome::failed;
    outcome.id3v2Fault = fault;
  }
  return outcome;
}

TagUpdateOutcome writeOne(const NameTagFile& file, const NameTagWrite& options, const TagWriteOptions& writing,
                          TagUndoRecorder& recorder) {
  // The update writes ID3 tags: never into a file of another format.
  if (!file.texts || !isMp3File(file.path)) return failedOutcome(options, {});
  int error = 0;
  Mp3File mp3 = openMp3File(file.path, Mp3Access::readWrite, &error);
  if (!mp3.isOpen()) return failedOutcome(options, {TagFault::Kind::file, {FileAction::open, error}});
  // What the file holds once an edit of it cut short is settled is what the fields kept
  // are read from; the update settles first too, and finds nothing left to do.
  if (const RepairResult repair = repairMp3File(mp3, writing.savedDirectory); repair.outcome == RepairOutcome::failed)
    return failedOutcome(options, {TagFault::Kind::file, repair.fault});
  const Mp3Tags old = readMp3Tags(mp3, options.coding.legacy);
  if (old.readFault.failed()) return failedOutcome(options, {TagFault::Kind::file, old.readFault});
  const TagUpdate update = nameTagUpdate(*file.texts, old, options, writing);
  bool saved = false;
  TagUpdateProgress progress;
  progress.beforeWrite = [&](const Mp3File& handle, const struct stat& status, const FileEdit& edit) {
    saved = recorder.saveBefore(file.path, handle, status, edit);
    return saved;
  };
  TagUpdateOutcome outcome = updateTags(mp3, update, progress);
  if (saved) {
    // The file's identity now, or, when the write failed and left it as it was, nothing
    // to undo. Should that not reach the record, the undo still checks the file's bytes.
    if (wroteFile(outcome))
      (void)recorder.saveAfter(mp3);
    else
      (void)recorder.saveNotWritten();
  }
  return outcome;
}

}  // namespace

OwnTagEdit nameTagEdit(const std::vector<NamedFieldText>& texts, const Mp3File& file, std::int64_t length,
                       AudioFormat format, const LegacyTextReading& legacy) {
  return planOwnTagEdit(
      file, length, format,
      [&](TagRecord& record) {
        for (const NamedFieldText& text : texts) record.*text.field = text.text;
      },
      legacy);
}

std::int32_t id3v1GenreOf(std::string_view genre) {
  if (isDecimal(genre)) {
    const std::int32_t number = readNumber32(genre);
    return number <= 255 ? number : id3v1NoGenre;
  }
  for (std::size_t n = 0; n < genreNames.size(); ++n)
    if (equalsIgnoringCase(genreNames[n], genre)) return std::int32_t(n);
  return id3v1NoGenre;
}

TagUpdate nameTagUpdate(const std::vector<NamedFieldText>& texts, const Mp3Tags& old, const NameTagWrite& write,
                        const TagWriteOptions& writing) {
  TagUpdate update;
  update.coding = write.coding;
  update.writing = writing;
  const auto withTexts = [&](TagRecord record) {
    for (const NamedFieldText& text : texts) record.*text.field = text.text;
    return record;
  };
  if (write.target != NameTagTarget::id3v1) {
    update.id3v2 = TagChange::write;
    update.id3v2Record = withTexts(old.v2.value_or(TagRecord{}));
  }
  if (write.target != NameTagTarget::id3v2) {
    update.id3v1 = TagChange::write;
    update.id3v1Record = withTexts(old.v1.value_or(TagRecord{}));
    // The block holds the genre as a number: the one the name names, else the file's.
    const NamedFieldText* genre = nullptr;
    for (const NamedFieldText& text : texts)
      if (text.field == &TagRecord::genre) genre = &text;
    if (genre)
      update.id3v1Genre = id3v1GenreOf(genre->text);
    else if (old.v1)
      update.id3v1Genre = readNumber32(old.v1->genre);
  }
  return update;
}

NameTagWriteStart writeTagsFromNames(
    const std::vector<NameTagFile>& files, const NameTagWrite& options, const TagWriteOptions& writing,
    const std::string& recordPath,
    const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
    const std::function<bool()>& keepGoing) {
  if (recordPath.empty()) return {NameTagWriteStart::Status::noRecord, ENOENT};
  const TagUndoLock::Attempt lock = TagUndoLock::take(recordPath);
  if (!lock.lock)
    return {lock.busy ? NameTagWriteStart::Status::busy : NameTagWriteStart::Status::noRecord, lock.error};
  std::optional<TagUndoRecorder> recorder = TagUndoRecorder::begin(recordPath, *lock.lock);
  if (!recorder) return {NameTagWriteStart::Status::noRecord, errno};
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const NameTagFile& file : files) paths.push_back(file.path);
  std::set<std::string> seen;
  updateTagBatch(
      paths, writing,
      [&](std::size_t index, const TagWriteOptions& batchWriting) {
        TagUpdateOutcome outcome;
        // A second write of the same file would make the undo of the first impossible.
        if (seen.insert(paths[index]).second) outcome = writeOne(files[index], options, batchWriting, *recorder);
        if (fileDone) fileDone(index, outcome);
        return wroteFile(outcome);
      },
      keepGoing);
  // A record without its end is of a write cut short, which the window offers to undo at
  // its next start.
  (void)recorder->finish();
  return {};
}

}  // namespace lumo
