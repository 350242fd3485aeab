// SPDX-License-Identifier: GPL-3.0-or-later
// Undo over any record: whatever the bytes, undo reports the record as damaged or acts
// only on files whose device and inode a sound line of it holds, never moving a file out
// of its folder or over another.
//
// The input is the record's text line by line. A line is given its checksum, so that the
// fuzzer reaches every kind of sound line, unless it starts with "!", which is written as
// it stands (a damaged line). In a line, "{D}" stands for the sandbox folder, "{dev}" for
// its device, "{0}".."{5}" for the inodes of its six files and "{o0}".."{o5}" for their
// origins as a plan line holds them. A file is only ever moved by an entry whose origin
// may be its own. Only records whose entries
// all lie in the sandbox are undone; others are only read.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "files/rename_record.h"
#include "files/rename_record_format.h"
#include "files/rename_undo.h"
#include "system/file_stamp.h"

namespace {

constexpr int fileCount = 6;

struct Sandbox {
  Sandbox() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/lumo-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern + "/files/";
    record = pattern + "/last-rename.record";
    if (mkdir(folder.c_str(), 0700) != 0) std::abort();
  }
  ~Sandbox() { std::filesystem::remove_all(std::filesystem::path(folder).parent_path().parent_path()); }

  // The six files f0..f5, each holding its own name, and nothing else.
  void reset() {
    std::filesystem::remove_all(folder);
    if (mkdir(folder.c_str(), 0700) != 0) std::abort();
    for (int i = 0; i < fileCount; ++i) {
      const std::string name = "f" + std::to_string(i);
      const int fd = open((folder + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd < 0 || write(fd, name.data(), name.size()) != static_cast<ssize_t>(name.size())) std::abort();
      struct stat info {};
      fstat(fd, &info);
      close(fd);
      device = info.st_dev;
      inodes[i] = info.st_ino;
      const auto file = lumo::fileAt(AT_FDCWD, folder + name);
      if (!file) std::abort();
      origins[i] = file->origin;
    }
  }

  // name -> content of every entry of the folder.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> files;
    DIR* stream = opendir(folder.c_str());
    while (const dirent* item = readdir(stream)) {
      const std::string name = item->d_name;
      if (name == "." || name == "..") continue;
      std::string bytes(16, '\0');
      const int fd = open((folder + name).c_str(), O_RDONLY);
      const ssize_t n = fd < 0 ? -1 : read(fd, bytes.data(), bytes.size());
      if (fd >= 0) close(fd);
      files[name] = n < 0 ? std::string("?") : bytes.substr(0, static_cast<std::size_t>(n));
    }
    closedir(stream);
    return files;
  }

  std::string folder;
  std::string record;
  std::uint64_t device = 0;
  std::uint64_t inodes[fileCount] = {};
  lumo::FileOrigin origins[fileCount] = {};
};

std::string originText(const lumo::FileOrigin& origin) {
  std::string text;
  for (const std::int64_t value : {origin.birth, origin.size, origin.mtime})
    text += (text.empty() ? "" : ",") + (value < 0 ? std::string("-") : std::to_string(value));
  return text;
}

std::string substituted(std::string_view line, const Sandbox& sandbox) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const std::string_view rest = line.substr(i);
    if (rest.starts_with("{D}")) {
      out += sandbox.folder;
      i += 2;
    } else if (rest.starts_with("{dev}")) {
      out += std::to_string(sandbox.device);
      i += 4;
    } else if (rest.size() >= 4 && rest.starts_with("{o") && rest[2] >= '0' && rest[2] < '0' + fileCount &&
               rest[3] == '}') {
      out += originText(sandbox.origins[rest[2] - '0']);
      i += 3;
    } else if (rest.size() >= 3 && rest[0] == '{' && rest[1] >= '0' && rest[1] < '0' + fileCount && rest[2] == '}') {
      out += std::to_string(sandbox.inodes[rest[1] - '0']);
      i += 2;
    } else {
      out += line[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Sandbox sandbox;
  sandbox.reset();
  std::string text;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    if (line.starts_with('!'))
      text.append(line.substr(1)).append(end == std::string_view::npos ? "" : "\n");
    else
      lumo::appendRecordLine(text, substituted(line, sandbox));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }

  const lumo::RenameRecordContents contents = lumo::parseRenameRecord(text);
  // Only the sandbox is undone: its files, and folders the record would have made in it.
  for (const lumo::RecordedRename& entry : contents.entries)
    if (entry.planned && (entry.directory != sandbox.folder ||
                          (!entry.newDirectory.empty() && !entry.newDirectory.starts_with(sandbox.folder))))
      return 0;
  for (const std::string& folder : contents.newFolders)
    if (!folder.starts_with(sandbox.folder)) return 0;

  const int fd = open(sandbox.record.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  close(fd);
  const auto before = sandbox.contents();
  lumo::undoRecordedPass(sandbox.record);
  const auto after = sandbox.contents();

  // Every file is still there, once, in the folder, under its own name or under the old
  // name of a sound entry that holds its identity.
  if (after.size() != before.size()) std::abort();
  std::map<std::string, int> seen;
  for (const auto& [name, content] : after) {
    if (++seen[content] != 1 || content.size() != 2 || content[0] != 'f') std::abort();
    const int file = content[1] - '0';
    if (file < 0 || file >= fileCount) std::abort();
    if (before.contains(name) && before.at(name) == content) continue;
    bool allowed = false;
    for (const lumo::RecordedRename& entry : contents.entries)
      allowed = allowed || (entry.planned && entry.oldName == name && entry.inode == sandbox.inodes[file] &&
                            entry.device == sandbox.device && lumo::mayBeSameFile(entry.origin, sandbox.origins[file]));
    if (!allowed) std::abort();
  }
  return 0;
}
