// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/file_fault.h"

namespace lumo {

// What settling a file that an edit in place may have left cut short found.
enum class RepairOutcome {
  nothingToRepair,  // no edit of it was cut short
  foundComplete,    // the edit had reached every byte: the file is kept as it is
  restored,         // the edit was cut short: the file has its old bytes back
  changedSince,     // another program changed the file after the edit: it is kept as it is
  failed,           // see the fault; what the edit saved stays for a later repair
};

struct RepairResult {
  RepairOutcome outcome = RepairOutcome::nothingToRepair;
  FileFault fault;
};

}  // namespace lumo
