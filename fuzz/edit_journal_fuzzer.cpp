// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a batch of edits on any bytes: reading it never crashes or asks for more
// memory than it holds; every file it gives has regions that some file can have, with old
// bytes inside the journal; writing those files and reading them again gives the same
// files with no damage; and checking a real file against each of them reads no more than
// that file and the journal hold.
//
// The input is a list of pieces: a kind byte, a 16-bit little-endian length and that many
// bytes. A piece whose kind has its top bit clear becomes an entry of that kind with its
// checks, so that the fuzzer reaches every kind of sound entry; one with it set is written
// as it stands (damage, or an entry cut short at the end).

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/edit_journal.h"
#include "system/journal_check.h"
#include "system/state_record.h"

namespace {

int memoryFile(std::string_view bytes) {
  const int fd = memfd_create("lumo-fuzz", MFD_CLOEXEC);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string journal(lumo::editJournalHeader);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (input.size() >= 3) {
    const auto kind = static_cast<unsigned char>(input[0]);
    const std::size_t length =
        std::min<std::size_t>(input.size() - 3, static_cast<unsigned char>(input[1]) |
                                                    (std::size_t(static_cast<unsigned char>(input[2])) << 8));
    const std::string_view payload = input.substr(3, length);
    input.remove_prefix(3 + length);
    if (kind & 0x80)
      journal.append(payload);
    else
      lumo::appendStateEntry(journal, char(kind), payload);
  }

  const std::optional<lumo::JournalContents> read = lumo::parseJournal(journal);
  if (!read) std::abort();  // its header is whole
  std::string again(lumo::editJournalHeader);
  for (const lumo::JournalFile& file : read->files) {
    std::vector<std::string_view> old;
    std::vector<std::string_view> added;  // a windowed edit's new bytes
    for (const lumo::JournalRegion& region : file.regions) {
      if (region.oldAt < 0 || region.oldAt > std::int64_t(journal.size()) - region.oldLength) std::abort();
      old.push_back(std::string_view(journal).substr(std::size_t(region.oldAt), std::size_t(region.oldLength)));
      if (file.route != lumo::JournalRoute::windowed) continue;
      if (region.newAt < 0 || region.newAt > std::int64_t(journal.size()) - region.newLength) std::abort();
      added.push_back(std::string_view(journal).substr(std::size_t(region.newAt), std::size_t(region.newLength)));
    }
    lumo::appendJournalFile(again, file, old, added);
  }
  const std::optional<lumo::JournalContents> reread = lumo::parseJournal(again);
  if (!reread || reread->damaged != 0 || reread->files.size() != read->files.size()) std::abort();
  for (std::size_t i = 0; i < read->files.size(); ++i) {
    lumo::JournalFile a = read->files[i];
    lumo::JournalFile b = reread->files[i];
    for (lumo::JournalRegion& region : a.regions) region.oldAt = region.newAt = 0;
    for (lumo::JournalRegion& region : b.regions) region.oldAt = region.newAt = 0;
    if (!(a == b)) std::abort();
  }

  // A file of a few kilobytes checked against every entry: the check stays within it.
  const int journalFd = memoryFile(journal);
  const int fileFd = memoryFile(std::string(5000, 'x'));
  struct stat status {};
  fstat(fileFd, &status);
  for (const lumo::JournalFile& file : read->files) (void)lumo::checkFile(fileFd, status, file, journalFd);
  close(fileFd);
  close(journalFd);
  return 0;
}
