#include "files/rename_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <string_view>
#include <utility>

#include "files/added_paths.h"
#include "files/rename_file.h"
#include "system/directories.h"
#include "system/file_io.h"
#include "system/paths.h"

namespace lumo {

namespace {

// The format: a header line with the number of planned entries, one "P" line per entry,
// then "R" (renamed) or "F" (failed) lines naming an entry by its index. Fields are
// separated by tabs; in names, control bytes and "%" are written as %XX, every other
// byte as it is, so that a name that is not UTF-8 comes back byte for byte.
constexpr std::string_view header = "lumo-renamer rename record 1\t";
constexpr std::size_t outcomesPerSync = 256;

void appendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == '%') {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= text.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
    parts.push_back(line.substr(start, tab - start));
  parts.push_back(line.substr(start));
  return parts;
}

template <typename Number>
std::optional<Number> number(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string absoluteDirectory(const std::string& directory) {
  if (directory.starts_with('/')) return directory;
  std::string cwd(4096, '\0');
  if (!getcwd(cwd.data(), cwd.size())) return directory;
  cwd.resize(cwd.find('\0'));
  if (cwd.back() != '/') cwd += '/';
  return cwd + directory;
}

bool syncDirectoryOf(const std::string& path) {
  const std::string directory = splitPath(path).directory;
  const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

std::string planText(const FileList& list) {
  std::string text(header);
  text += std::to_string(list.count()) + "\n";
  for (const FileEntry& entry : list.entries) {
    struct stat info {};
    const bool exists = isPlainFileName(entry.oldName) && lstat((entry.directory + entry.oldName).c_str(), &info) == 0;
    text += "P\t" + std::to_string(exists ? info.st_dev : 0) + "\t" + std::to_string(exists ? info.st_ino : 0) + "\t";
    appendEscaped(text, absoluteDirectory(entry.directory));
    text += '\t';
    appendEscaped(text, entry.oldName);
    text += '\t';
    appendEscaped(text, entry.newName);
    text += '\n';
  }
  return text;
}

std::optional<RecordedRename> plannedEntry(const std::vector<std::string_view>& parts) {
  if (parts.size() != 6 || parts[0] != "P") return std::nullopt;
  const auto device = number<std::uint64_t>(parts[1]);
  const auto inode = number<std::uint64_t>(parts[2]);
  auto directory = unescaped(parts[3]);
  auto oldName = unescaped(parts[4]);
  auto newName = unescaped(parts[5]);
  if (!device || !inode || !directory || !oldName || !newName) return std::nullopt;
  return RecordedRename{std::move(*directory),   std::move(*oldName), std::move(*newName), *device, *inode,
                        RecordedOutcome::Unknown};
}

bool holdsFile(const RecordedRename& entry, const std::string& name) {
  struct stat info {};
  return entry.inode != 0 && isPlainFileName(name) && lstat((entry.directory + name).c_str(), &info) == 0 &&
         info.st_dev == entry.device && info.st_ino == entry.inode;
}

}  // namespace

std::string renameRecordPath() {
  const std::string directory = stateDirectory();
  return directory.empty() ? std::string() : directory + "last-rename.record";
}

std::optional<RenameRecordWriter> RenameRecordWriter::begin(const std::string& path, const FileList& list) {
  // Written beside the record and renamed over it: a reader finds the old record or
  // the new one, never half of one.
  const std::string temporary = path + ".new-" + std::to_string(getpid());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  const bool written = writeAll(fd, planText(list)) && fsync(fd) == 0;
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0 || !syncDirectoryOf(path)) {
    unlink(temporary.c_str());
    return std::nullopt;
  }
  const int appendFd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (appendFd < 0) return std::nullopt;
  return RenameRecordWriter(appendFd);
}

RenameRecordWriter::RenameRecordWriter(RenameRecordWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), unsynced_(other.unsynced_) {}

RenameRecordWriter::~RenameRecordWriter() {
  if (fd_ >= 0) close(fd_);
}

bool RenameRecordWriter::recordOutcome(std::size_t index, bool renamed) {
  if (fd_ < 0) return false;
  // One write per line: the line is whole in the file or not there at all.
  const std::string line = (renamed ? "R\t" : "F\t") + std::to_string(index) + "\n";
  bool kept = writeAll(fd_, line);
  if (++unsynced_ >= outcomesPerSync) {
    kept = fdatasync(fd_) == 0 && kept;
    unsynced_ = 0;
  }
  return kept;
}

bool RenameRecordWriter::finish() {
  if (fd_ < 0) return false;
  const bool synced = fdatasync(fd_) == 0;
  const bool closed = close(std::exchange(fd_, -1)) == 0;
  return synced && closed;
}

RenameRecordContents readRenameRecord(const std::string& path) {
  // Far above the record of any real pass; a larger file is no record of ours.
  constexpr std::size_t maximumRecordBytes = std::size_t(1) << 30;
  RenameRecordContents contents;
  const WholeFile file = readWholeFile(path, maximumRecordBytes);
  if (file.outcome == ReadOutcome::missing) return contents;
  contents.status = RenameRecordContents::Status::Damaged;
  if (!file.isRead()) return contents;
  const std::string& text = file.bytes;

  std::string_view rest(text);
  const auto nextLine = [&]() -> std::optional<std::string_view> {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // no line, or one cut short
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
  };
  const auto first = nextLine();
  if (!first || !first->starts_with(header)) return contents;
  const auto planned = number<std::size_t>(first->substr(header.size()));
  if (!planned) return contents;
  std::vector<RecordedRename>& entries = contents.entries;
  entries.reserve(*planned);
  while (entries.size() < *planned) {
    const auto line = nextLine();
    auto entry = line ? plannedEntry(fields(*line)) : std::nullopt;
    if (!entry) {
      entries.clear();
      return contents;
    }
    entries.push_back(std::move(*entry));
  }
  while (const auto line = nextLine()) {
    const std::vector<std::string_view> parts = fields(*line);
    const auto index = parts.size() == 2 ? number<std::size_t>(parts[1]) : std::nullopt;
    if (!index || *index >= entries.size()) continue;
    if (parts[0] == "R") entries[*index].outcome = RecordedOutcome::Renamed;
    if (parts[0] == "F") entries[*index].outcome = RecordedOutcome::Failed;
  }
  contents.status = RenameRecordContents::Status::Read;
  return contents;
}

FileList undoListFromRecord(const std::vector<RecordedRename>& entries) {
  FileList list;
  list.entries.reserve(entries.size());
  for (const RecordedRename& recorded : entries) {
    const bool renamed = recorded.outcome == RecordedOutcome::Renamed ||
                         (recorded.outcome == RecordedOutcome::Unknown && holdsFile(recorded, recorded.newName));
    FileEntry entry;
    entry.directory = recorded.directory;
    entry.oldName = renamed ? recorded.newName : recorded.oldName;
    entry.newName = recorded.newName;
    if (renamed) entry.undoName = recorded.oldName;
    list.entries.push_back(std::move(entry));
  }
  return list;
}

bool removeRenameRecord(const std::string& path) { return unlink(path.c_str()) == 0; }

}  // namespace lumo
