// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "files/file_list.h"
#include "files/rename_plan.h"
#include "rules/tags_from_name.h"
#include "tags/tag_coding.h"
#include "tags/tag_update.h"

namespace lumo::cli {

// The commands of lumo-rename beside the naming modes. Each prints to standard output
// and standard error and returns the process's exit status (cli.md).

// "lumo-rename tags …": `arguments` are those after the word "tags".
int runTagsCommand(const QStringList& arguments);  // tags_command.cpp

// "tags PATH…": prints the tags of each file (cli.md), as lines or `json`; an earlier write
// in place cut short is settled first, from the saved bytes in `savedDirectory`.
int showTags(const FileList& list, bool json, const TagCoding& coding,
             const std::string& savedDirectory);  // tags_listing.cpp

// "tags --from-name PATTERN": shows the fields each file's name gives under the pattern (a
// valid one), or with `write` writes them to `target`, saving the old tag bytes first.
int runTagsFromName(const std::string& pattern, NameTagTarget target, bool write, bool json, const FileList& list,
                    const TagCoding& coding, const TagWriteOptions& writing);  // tags_from_name_command.cpp

// "tags --to-unicode": shows, per file, each code-page text of its ID3v2 tag with the code
// page it is read in and the text it becomes, or with `apply` writes them as UTF-16,
// recorded for "tags --undo".
int runTagsToUnicode(const FileList& list, bool apply, bool json, const TagCoding& coding,
                     const TagWriteOptions& writing);  // tags_repair_command.cpp

// "tags --undo": puts back the old tags of the last recorded tag write (from names, the repair).
int runTagsUndo(const TagWriteOptions& writing);  // tags_from_name_command.cpp

// "--rename": runs the rename pass in `order` over entries whose new names are
// computed, prints one line per entry as its file is done (or JSON entries in list
// order) and the summary, and records the pass for --undo. `tagStatusColumn`: the mp3
// mode's entries also carry their tag status.
int runRenamePass(FileList& list, RenameOrder order, bool json, bool tagStatusColumn);  // rename_command.cpp

// "--undo": puts back the last recorded pass.
int runUndo(bool json);  // rename_command.cpp

}  // namespace lumo::cli
