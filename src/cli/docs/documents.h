// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The documents made from lumo-rename's option table at build time: the manual pages of
// both programs and the completions of lumo-rename for bash, zsh and fish. Each writer
// returns the whole file.

#include <string>
#include <string_view>

#include "cli/option_table.h"

namespace lumo::docs {

// What a manual page's header line says besides its name.
struct PageHeader {
  std::string version;  // "1.0.0"
  std::string date;     // of the release, as its changelog entry gives it
};

std::string lumoRenamePage(const PageHeader& header);   // lumo-rename.1, rename_page.cpp
std::string lumoRenamerPage(const PageHeader& header);  // lumo-renamer.1, renamer_page.cpp

std::string bashCompletion();  // bash_completion.cpp
std::string zshCompletion();   // zsh_completion.cpp
std::string fishCompletion();  // fish_completion.cpp

// The modes of --mode that the manual page tells nothing of; empty when it tells of all.
std::string modesWithoutPageText();  // rename_page.cpp

// What a completion shows beside an option: its help up to the end of the first clause
// (a stop, a colon or a semicolon outside parentheses), without a last stop.
std::string optionSummary(const cli::OptionRow& row);  // completion_text.cpp

// `text` inside single quotes for a POSIX shell ('it'\''s').
std::string shellQuoted(std::string_view text);  // completion_text.cpp

}  // namespace lumo::docs
