// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "system/edit_journal.h"
#include "system/file_fault.h"
#include "system/repair_outcome.h"

namespace lumo {

// What a batch's journal (edit_batch.h) is used for after the batch: settling the files of
// a batch cut short, and undoing the last batch. Both take the journal's lock, so that
// neither runs while its batch does, nor twice at once.

// One file a repair settled, or could not settle (then the journal stays for a later one).
// With `journal`, `path` is a journal whose entries failed their checks: the files they
// held were not settled.
struct SettledFile {
  std::string path;
  RepairResult result;
  bool journal = false;
};

// Settles every batch in `stateDirectory` that was cut short and whose writer is gone (at
// the start of either program, and by `lumo-rename tags --recover`). `settled` hears each
// file that was cut short (nothing for one the batch never touched or had finished).
void repairCutShortBatches(const std::string& stateDirectory,
                           const std::function<void(const SettledFile&)>& settled = {});

// Settles the one file the entry numbered `number` of the journal at `journalPath` holds,
// open for writing and locked as `descriptor` (it stays so). The journal ends once all of its
// files are settled.
RepairResult settleJournalledFile(const std::string& journalPath, std::uint64_t number, int descriptor);

// The undo of the last batch, from its journal: each file that is still what the batch
// left gets its old bytes back, so that it is byte for byte what it was; one another program
// changed since is left alone. Files are undone last first, each the way it was written (in
// place, or through a new file). Afterwards the journal holds what is left to undo (files
// that failed or were not reached), and goes once nothing is.
enum class UndoneOutcome { restored, changed, failed };

struct UndoneFile {
  std::string path;
  UndoneOutcome outcome = UndoneOutcome::failed;
  FileFault fault;
};

struct BatchUndo {
  enum class Start {
    done,
    noRecord,    // nothing to undo
    busy,        // a batch, a repair or an undo runs elsewhere
    unreadable,  // the journal cannot be read
  } start = Start::done;
  std::string journal;  // the journal undone
  std::size_t restored = 0;
  std::size_t changed = 0;
  std::size_t failed = 0;
  // Stretches of the journal that failed their checks: the files they held are not undone,
  // and the journal is kept as it is.
  std::size_t damaged = 0;
};

BatchUndo undoLastBatch(const std::string& stateDirectory, const std::function<void(std::size_t count)>& started,
                        const std::function<void(std::size_t index, const UndoneFile& file)>& fileDone,
                        const std::function<bool()>& keepGoing = {});

// True when there is a batch to undo.
bool hasBatchToUndo(const std::string& stateDirectory);

// True when the last batch was cut short (its journal has no end, and no one is at it) with
// a file written: the window offers its undo when it starts.
bool lastBatchWasCutShort(const std::string& stateDirectory);

}  // namespace lumo
