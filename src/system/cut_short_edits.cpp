// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/cut_short_edits.h"

#include <fcntl.h>
#include <sys/file.h>

#include <set>

#include "system/edit_journal.h"
#include "system/file_io.h"
#include "system/journal_folder.h"
#include "system/journal_repair.h"
#include "system/state_record.h"

namespace lumo {

// Finds files that interrupted edits may have left half written, and settles them on request. find
// reads the journals that have not ended and whose lock it can get at once, and maps each
// unsettled file's identity to its journal path and number. mayHold and settle then only look in
// that map, which is not refreshed afterwards.
CutShortEdits CutShortEdits::find(const std::string& stateDirectory) {
  CutShortEdits edits;
  for (const std::string& path : listJournals(stateDirectory)) {
    const UniqueFd journal = openStateFile(path, O_RDONLY);
    struct stat status {};
    if (!journal.isOpen() || ::fstat(journal.get(), &status) != 0 || hasEnded(journal.get(), status.st_size)) continue;
    // A writer at work holds its journal, and its files, locked.
    if (::flock(journal.get(), LOCK_SH | LOCK_NB) != 0) continue;
    std::string header;
    if (!readAt(journal.get(), 0, editJournalHeader.size(), header) || header != editJournalHeader) continue;
    const JournalContents contents = readJournal(journal.get(), status.st_size);
    // Numbers listed as not written count as settled too, so neither kind enters the map; nor does
    // a file whose route is `replaced`.
    std::set<std::uint64_t> settled(contents.notWritten.begin(), contents.notWritten.end());
    for (const JournalSettled& file : contents.settled) settled.insert(file.number);
    for (const JournalFile& file : contents.files)
      if (file.route != JournalRoute::replaced && !settled.contains(file.number))
        edits.files_[file.identity] = {path, file.number};
  }
  return edits;
}

bool CutShortEdits::mayHold(const struct stat& status) const { return files_.contains(fileIdentityOf(status)); }

RepairResult CutShortEdits::settle(int descriptor, const struct stat& status) const {
  // The lookup goes by the identity taken from `status`, so `status` must describe the same file
  // as `descriptor`.
  const auto file = files_.find(fileIdentityOf(status));
  if (file == files_.end()) return {};
  return settleJournalledFile(file->second.first, file->second.second, descriptor);
}

}  // namespace lumo
