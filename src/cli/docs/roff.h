// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pieces of a manual page in roff, as man(7) reads it.

#include <string>
#include <string_view>

#include "cli/option_table.h"

namespace lumo::docs {

// Text of a paragraph: backslashes and hyphens escaped (a hyphen stays the ASCII one a
// reader types), a dot or quote at the start of a line kept from being read as a request,
// and each option (--name) set in bold.
std::string roffText(std::string_view text);

// One line of a synopsis ("lumo-rename [--json] PATH..."): words to type in bold, the
// names of what the user fills in (PATH, FIELD=TEXT) in italics.
std::string roffSynopsis(std::string_view line);

// The entry of an option: its names and argument, then its help.
std::string roffOption(const cli::OptionRow& row);

// The sections both pages share: the environment and the files of the program.
std::string environmentSection();
std::string filesSection();

}  // namespace lumo::docs
