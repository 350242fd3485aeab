// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/rename_failure.h"
#include "files/rename_plan.h"

namespace lumo {

// Called once per move when its file has gone where it goes (no failure) or stays.
using MoveDone = std::function<void(std::size_t move, const RenameFailure& failure)>;

// Makes the steps of a plan on disk, in order, never replacing a file. A cycle goes
// through one temporary name (`temporaryPrefix` followed by the number the move's
// request gave, see TemporaryName), or swaps its two names in one step where the file
// system can. When a move of a cycle fails, the moves already made in it are taken
// back, so that no file is left under the temporary name; the others of the cycle then
// fail with FailureCause::PartnerFailed. Where another file took a name meanwhile, so that
// a move cannot be taken back, the first file of the cycle stays under the temporary name,
// and its failure says so (leftInTransit).
//
// A move into another directory makes the folders of plan.newFolders on its way there
// when it is the first to need them (each one made is added to `madeFolders`, when given),
// and one onto another file system is not tried. The places made are opened in `plan`.
void carryOutPlan(RenamePlan& plan, std::string_view temporaryPrefix, const MoveDone& done,
                  std::vector<std::string>* madeFolders = nullptr);

}  // namespace lumo
