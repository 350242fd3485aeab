// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>
#include <variant>

#include "files/added_paths.h"
#include "rules/list_sort.h"

namespace lumo::cli {

// The flags that say which files the PATHs give and in what order (rows of the option
// table): --recursive (a directory's subfolders too), --folders (a directory is an entry
// itself), --sort KEY and --reverse.

struct ListFlags {
  FolderAdding adding;
  std::optional<SortKey> sort;  // nothing: the order of the arguments
  bool reverse = false;
};

// The flags given, or an error of use (--reverse without --sort).
using ListFlagsResult = std::variant<ListFlags, QString>;
ListFlagsResult readListFlags(const QCommandLineParser& parser);

// True when any of them was given.
bool anyListFlagSet(const QCommandLineParser& parser);

}  // namespace lumo::cli
