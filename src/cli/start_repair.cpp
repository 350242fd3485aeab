// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/start_repair.h"

#include "cli/fault_text.h"
#include "cli/tag_output.h"
#include "system/journal_repair.h"

namespace lumo::cli {

// Settles the tag writes cut short under the state directory, recording and telling each result in
// the one callback. The result is stored before anything is printed, so files that needed nothing
// are in the map without a message.
SettledFiles settleCutShortWrites(const std::string& stateDirectory) {
  SettledFiles settled;
  repairCutShortBatches(stateDirectory, [&](const SettledFile& file) {
    settled[file.path] = file.result;
    // The path is the journal's own here. Returning keeps the switch from adding a second message
    // about it.
    if (file.journal) {
      fail(file.path,
           "the journal of a tag write that was cut short is damaged: the files of its damaged entries could not be "
           "settled, and it is kept as it is");
      return;
    }
    switch (file.result.outcome) {
      case RepairOutcome::nothingToRepair:
      case RepairOutcome::foundComplete: break;
      case RepairOutcome::restored: fail(file.path, cutShortWriteRestored); break;
      case RepairOutcome::changedSince:
        fail(file.path, "a tag write had been cut short, and another program changed the file since: kept as it is");
        break;
      case RepairOutcome::failed:
        fail(file.path, "settling a tag write that was cut short failed", faultText(file.result.fault));
        break;
    }
  });
  return settled;
}

}  // namespace lumo::cli
