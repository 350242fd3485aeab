// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/journal_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "system/edit_journal.h"
#include "system/file_io.h"
#include "system/state_record.h"

namespace lumo {

namespace {

// Names, lists and prunes the journals in the state folder. The start time goes into the name as
// fixed-width hex digits, so sorting paths as text sorts them by time, and both the listing and
// the pruning rest on that. Pruning removes a journal only when it can take hold of it and finds
// the end mark.
constexpr std::string_view prefix = "edits-";
constexpr std::string_view suffix = ".journal";

// Fills from the last digit backwards and keeps leading zeros: 26 in 4 digits gives "001a".
std::string hex(std::uint64_t value, int digits) {
  static constexpr char letters[] = "0123456789abcdef";
  std::string text(std::size_t(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[std::size_t(i)] = letters[value & 15];
  return text;
}

bool isJournalName(std::string_view name) {
  return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

}  // namespace

std::string newJournalPath(const std::string& stateDirectory) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint32_t random = 0;
  // GRND_NONBLOCK makes the call fail rather than wait for the system's random pool; the clock and
  // process number then stand in.
  if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random)
    random = std::uint32_t(now.tv_nsec) ^ std::uint32_t(::getpid());
  const auto time = std::uint64_t(now.tv_sec) * 1'000'000'000u + std::uint64_t(now.tv_nsec);
  return stateDirectory + std::string(prefix) + hex(time, 16) + "-" + hex(random, 8) + std::string(suffix);
}

std::vector<std::string> listJournals(const std::string& stateDirectory) {
  std::vector<std::string> journals;
  if (stateDirectory.empty()) return journals;
  DIR* directory = ::opendir(stateDirectory.c_str());
  if (!directory) return journals;
  while (const dirent* entry = ::readdir(directory))
    if (isJournalName(entry->d_name)) journals.push_back(stateDirectory + entry->d_name);
  ::closedir(directory);
  std::sort(journals.begin(), journals.end());
  return journals;
}

bool hasEnded(int descriptor, std::int64_t size) {
  std::string end;
  appendJournalEnd(end);
  // Too short for a header and an end mark; this also keeps the read offset below from going
  // negative.
  if (size < std::int64_t(editJournalHeader.size() + end.size())) return false;
  std::string tail;
  return readAt(descriptor, size - std::int64_t(end.size()), end.size(), tail) && tail == end;
}

void forgetOlderJournals(const std::string& stateDirectory, const std::string& kept) {
  for (const std::string& journal : listJournals(stateDirectory)) {
    // The list is sorted, so nothing from here on is older than `kept`.
    if (journal >= kept) break;
    bool busy = false;
    // Stays held until this turn of the loop ends, so the check and the removal happen under it.
    std::optional<StateRecordWriter> held = StateRecordWriter::resume(journal, &busy);
    struct stat status {};
    if (held && ::fstat(held->descriptor(), &status) == 0 && hasEnded(held->descriptor(), status.st_size))
      (void)::unlink(journal.c_str());
  }
}

}  // namespace lumo
