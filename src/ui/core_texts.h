// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

#include "files/file_list.h"
#include "files/rename_failure.h"
#include "rules/naming_pattern.h"
#include "text/regex.h"

namespace lumo {

// The texts the core hands up for display, in the language of the windows. The core knows
// nothing of translation and speaks Chinese, the windows' source language: its fixed texts
// are looked up in the catalogue as they stand (context "lumo::CoreText", the list in
// core_texts.cpp), and its texts with numbers are made here from the core's record, in the
// same words as the core's own functions.

// A fixed text of the core (a status of column "命名状态" or "MP3标签状态", a reason, a code
// page's description, a field name), or a status a run stored in the list; a text the
// catalogue does not hold is shown as it is.
QString coreText(std::string_view text);

// The main window's caption ("默川更名器 V1.0  ADDRESS") and the software's name
// ("Lumo批量更名器"); in English both are "Lumo renamer".
QString productTitleText();
QString softwareNameText();

// The tip of a new name that cannot be taken, or of an entry without one (markText).
QString entryMarkText(const FileEntry& entry);
// Why an entry was not renamed or put back (failureText).
QString renameFailureText(const RenameFailure& failure);
// Why a regular expression or its replacement cannot be used (regexProblemText).
QString regexProblemMessage(const RegexProblem& problem);
// Why a naming pattern cannot be read (patternProblemText).
QString patternProblemMessage(const PatternProblem& problem);
// The pattern with its tokens spelled out as field names (describePatternTokens).
QString patternTokensText(std::string_view pattern);
// The name of field #(index + 1) of the naming pattern.
QString patternFieldName(std::size_t index);

}  // namespace lumo
