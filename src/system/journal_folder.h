// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// Where the journals of batches of edits (edit_journal.h) live: files of the state folder
// named "edits-TIME-RANDOM.journal", so that their names sort in the order the batches
// began. A journal's writer holds a lock on it while it runs; one whose last entry is an end
// mark needs nothing more and serves as the undo of its batch, the newest such one being
// the undo of the last write.

// A name for the journal of a batch that begins now, in `stateDirectory`.
std::string newJournalPath(const std::string& stateDirectory);

// The journals in `stateDirectory`, oldest first, listed once.
std::vector<std::string> listJournals(const std::string& stateDirectory);

// Whether the journal open as `descriptor` (of `size` bytes) ends with an end mark: its last
// run is over.
bool hasEnded(int descriptor, std::int64_t size);

// Removes the journals older than `kept` whose last run is over and that no one is at: the
// undo of a write is that of the last one.
void forgetOlderJournals(const std::string& stateDirectory, const std::string& kept);

}  // namespace lumo
