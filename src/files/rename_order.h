// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumo {

// The order in which a rename pass takes its entries. List takes each file at its turn in
// list order, so a target still taken at that moment fails; Auto orders chains so that
// each target is free at its turn, and takes cycles through a temporary name.
enum class RenameOrder { List, Auto };

}  // namespace lumo
