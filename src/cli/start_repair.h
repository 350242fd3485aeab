// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

#include "system/repair_outcome.h"

namespace lumo::cli {

// What a run of lumo-rename does first: the tag writes a crash or a kill cut short are
// settled from their journals (system/journal_repair.h), and each file that had been left
// cut short, or was changed since by another program, is told on standard error. The outcome
// of each file settled, by its path (links resolved), for `tags --recover`; a damaged
// journal is there by its own path, as failed.
using SettledFiles = std::map<std::string, RepairResult>;
SettledFiles settleCutShortWrites(const std::string& stateDirectory);

}  // namespace lumo::cli
