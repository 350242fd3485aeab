/*
 * Turns the undo data of a tag write into a binary record and back. Small helpers write and read
 * each payload's fields in one fixed order, the parser folds the entries back into one item per
 * file by their number, and the recorder appends the same kinds of entry one at a time while a
 * write runs. For each file the recorder needs saveBefore to succeed before the file is edited,
 * then saveAfter or saveNotWritten, which both speak of the file saved last; finish comes after
 * them all.
 */
#include "tags/tag_undo_record.h"

#include <cerrno>
#include <map>
#include <utility>

#include "system/fnv_hash.h"

namespace lumo {

namespace {

// The parser wants this text exactly, newline included, and reads nothing of a record that begins
// otherwise.
constexpr std::string_view header = "lumo-renamer tag write 2\n";
constexpr char beforeKind = 'B';      // FILE NUMBER, then the entry's fields
constexpr char afterKind = 'A';       // FILE NUMBER, then its identity once written
constexpr char notWrittenKind = 'N';  // FILE NUMBER: its write failed and left it as it was
constexpr char endKind = 'E';         // nothing: the write ran to its end (or an undo settled it)

// The fields carry no names, so readState must take them in this same order.
void putState(std::string& out, const WrittenFileState& identity) {
  putNumber(out, identity.device);
  putNumber(out, identity.inode);
  putSignedNumber(out, identity.size);
  putSignedNumber(out, identity.modifiedSeconds);
  putSignedNumber(out, identity.modifiedNanoseconds);
}

// A read that fails is not noticed here: the callers ask the reader whether it finished before
// they use the result.
WrittenFileState readState(PayloadReader& reader) {
  WrittenFileState out;
  out.device = reader.number();
  out.inode = reader.number();
  out.size = reader.signedNumber();
  out.modifiedSeconds = reader.signedNumber();
  out.modifiedNanoseconds = reader.signedNumber();
  return out;
}

// The field order is shared with parseBefore. The state after the write is left out, since it is
// known only later and goes into an entry of its own.
std::string beforePayload(std::uint64_t number, const TagUndoEntry& entry) {
  std::string out;
  putNumber(out, number);
  putBytes(out, entry.path);
  putState(out, entry.before);
  putBytes(out, entry.oldStart);
  putBytes(out, entry.oldEnd);
  putSignedNumber(out, entry.newStartLength);
  putSignedNumber(out, entry.newEndLength);
  putSignedNumber(out, entry.newSize);
  putNumber(out, entry.newEndsHash);
  return out;
}

std::string afterPayload(std::uint64_t number, const WrittenFileState& identity) {
  std::string out;
  putNumber(out, number);
  putState(out, identity);
  return out;
}

// With a new size of 100 and a new start of 60, a new end of 50 is refused, as only 40 bytes are
// left for it. A negative new size fails too, because a start of 0 or more is already greater.
std::optional<TagUndoEntry> parseBefore(PayloadReader& reader) {
  TagUndoEntry entry;
  entry.path = reader.bytes();
  entry.before = readState(reader);
  entry.oldStart = reader.bytes();
  entry.oldEnd = reader.bytes();
  entry.newStartLength = reader.signedNumber();
  entry.newEndLength = reader.signedNumber();
  entry.newSize = reader.signedNumber();
  entry.newEndsHash = reader.number();
  // Lengths that no file has are damage, and must not reach an edit; compared without a
  // sum that could overflow.
  if (!reader.finished() || entry.newStartLength < 0 || entry.newEndLength < 0 ||
      entry.newStartLength > entry.newSize || entry.newEndLength > entry.newSize - entry.newStartLength)
    return std::nullopt;
  return entry;
}

}  // namespace

std::size_t tagUndoRecordHeaderLength() { return header.size(); }

// The values follow the field order of WrittenFileState, and the casts give them widths that do
// not depend on the system's own types.
WrittenFileState writtenFileStateOf(const struct stat& status) {
  return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::int64_t(status.st_size),
          std::int64_t(status.st_mtim.tv_sec), std::int64_t(status.st_mtim.tv_nsec)};
}

std::uint64_t fileEndsHash(std::string_view start, std::string_view end) {
  FnvHash hash;
  hash.add(start);
  hash.add(end);
  return hash.value;
}

// The name is joined on without a separator, so the directory must end in a slash.
std::string tagUndoRecordPath(const std::string& stateDirectory) {
  return stateDirectory.empty() ? std::string() : stateDirectory + "last-tag-write.record";
}

// Files are numbered by their place in `entries`, from 0, whatever numbers they had in an earlier
// record.
std::string tagUndoRecordBytes(const std::vector<TagUndoEntry>& entries, bool ended) {
  std::string out(header);
  for (std::size_t number = 0; number < entries.size(); ++number) {
    appendStateEntry(out, beforeKind, beforePayload(number, entries[number]));
    if (entries[number].after) appendStateEntry(out, afterKind, afterPayload(number, *entries[number].after));
  }
  if (ended) appendStateEntry(out, endKind, {});
  return out;
}

// For example, the entries B 0, A 0, B 1, N 1, E give one file, number 0 with its state after the
// write, ended and without damage.
std::optional<TagUndoRecordContents> parseTagUndoRecord(std::string_view bytes) {
  if (!bytes.starts_with(header)) return std::nullopt;
  bytes.remove_prefix(header.size());
  TagUndoRecordContents contents;
  // Entries by their file's number, so that an entry after damage still finds its file.
  std::map<std::uint64_t, TagUndoEntry> files;
  StateEntryReader reader(bytes);
  while (const std::optional<StateEntry> entry = reader.next()) {
    if (entry->kind == endKind) {
      // Whatever damage hid, the end is the end when nothing follows it.
      contents.ended = entry->payload.empty();
      if (!contents.ended) ++contents.damaged;
      continue;
    }
    contents.ended = false;  // an end that something follows is no end
    PayloadReader payload(entry->payload);
    const std::uint64_t number = payload.number();
    bool sound = payload.ok();
    if (sound && entry->kind == beforeKind) {
      std::optional<TagUndoEntry> before = parseBefore(payload);
      // A number already held is refused: the first entry stays and the second counts as damage.
      sound = before && files.emplace(number, std::move(*before)).second;
    } else if (sound && entry->kind == afterKind) {
      const WrittenFileState after = readState(payload);
      const auto file = files.find(number);
      // An identity needs the entry of its file before it, and a second one for the same file does
      // not replace the first.
      sound = payload.finished() && file != files.end() && !file->second.after;
      if (sound) file->second.after = after;
    } else if (sound && entry->kind == notWrittenKind) {
      sound = payload.finished() && files.erase(number) == 1;
    } else {
      sound = false;
    }
    // A sound entry that makes no sense is as damaged as one that fails its check.
    if (!sound) ++contents.damaged;
  }
  contents.damaged += reader.damaged().size();
  // The map yields the files by rising number, which is the order they were written in; the
  // numbers themselves are dropped.
  for (auto& [number, entry] : files) contents.entries.push_back(std::move(entry));
  return contents;
}

std::optional<TagUndoRecorder> TagUndoRecorder::begin(const std::string& path, const TagUndoLock&) {
  int error = 0;
  std::optional<StateRecordWriter> record = StateRecordWriter::replace(path, header, &error);
  if (!record) {
    errno = error;
    return std::nullopt;
  }
  return TagUndoRecorder(std::move(*record));
}

// True means the entry was both appended and synced, which is what lets a caller go on to change
// the file.
bool TagUndoRecorder::appendAndSync(char kind, std::string_view payload) {
  std::string bytes;
  appendStateEntry(bytes, kind, payload);
  return record_.append(bytes) && record_.sync();
}

// In a file of 1000 bytes, an edit with start length 100 and end offset 872 saves the first 100
// bytes and the last 128. An end offset equal to the length saves an empty end.
bool TagUndoRecorder::saveBefore(const std::string& path, const Mp3File& file, const struct stat& status,
                                 const FileEdit& edit) {
  TagUndoEntry entry;
  entry.path = path;
  entry.before = writtenFileStateOf(status);
  const std::int64_t length = status.st_size;
  if (!readFileBytes(file, 0, std::size_t(edit.startLength), entry.oldStart) ||
      !readFileBytes(file, edit.endOffset, std::size_t(length - edit.endOffset), entry.oldEnd))
    return false;
  // A read that succeeds may still be short, and an undo from fewer bytes than the edit replaced
  // could not rebuild the file.
  if (std::int64_t(entry.oldStart.size()) != edit.startLength ||
      std::int64_t(entry.oldEnd.size()) != length - edit.endOffset) {
    errno = EIO;  // the file ended before the bytes it had when measured
    return false;
  }
  entry.newStartLength = std::int64_t(edit.newStart.size());
  entry.newEndLength = std::int64_t(edit.newEnd.size());
  entry.newSize = editedLength(edit);
  entry.newEndsHash = fileEndsHash(edit.newStart, edit.newEnd);
  if (!appendAndSync(beforeKind, beforePayload(files_, entry))) return false;
  // Counted only once saved, so after a failure files_ - 1 is still the file before; saveAfter and
  // saveNotWritten must not be called for the one that failed.
  ++files_;
  return true;
}

// The state is taken from the file as it is now, so this must come after its write is complete.
bool TagUndoRecorder::saveAfter(const Mp3File& file) {
  struct stat status {};
  if (files_ == 0 || !fileStatus(file, status)) return false;
  return appendAndSync(afterKind, afterPayload(files_ - 1, writtenFileStateOf(status)));
}

bool TagUndoRecorder::finish() { return appendAndSync(endKind, {}); }

// Nothing is cut from the record: the added entry makes the parser drop the file when it reads it.
bool TagUndoRecorder::saveNotWritten() {
  if (files_ == 0) return false;
  std::string payload;
  putNumber(payload, files_ - 1);
  return appendAndSync(notWrittenKind, payload);
}

}  // namespace lumo
