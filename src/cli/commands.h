#pragma once

#include <QStringList>

#include "files/file_list.h"
#include "files/rename_plan.h"

namespace lumo::cli {

// The commands of lumo-rename beside the naming modes. Each prints to standard output
// and standard error and returns the process's exit status (cli.md).

// "lumo-rename tags …": `arguments` are those after the word "tags".
int runTagsCommand(const QStringList& arguments);  // tags_command.cpp

// "--rename": runs the rename pass in `order` over entries whose new names are
// computed, prints one line per entry as its file is done (or JSON entries in list
// order) and the summary, and records the pass for --undo. `tagStatusColumn`: the mp3
// mode's entries also carry their tag status.
int runRenamePass(FileList& list, RenameOrder order, bool json, bool tagStatusColumn);  // rename_command.cpp

// "--undo": puts back the last recorded pass.
int runUndo(bool json);  // rename_command.cpp

}  // namespace lumo::cli
