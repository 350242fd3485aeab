// SPDX-License-Identifier: GPL-3.0-or-later
// The completion of lumo-rename for fish: one "complete" line per option, under the
// condition of its command (the naming modes, or "tags").

#include "cli/docs/documents.h"

namespace lumo::docs {

namespace {

using cli::ArgumentKind;
using cli::Command;
using cli::OptionRow;

// Inside single quotes, fish takes a backslash before a quote or a backslash.
std::string fishQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string completeLine(const OptionRow& row) {
  std::string out = "complete -c lumo-rename";
  if (row.command == Command::naming) out += " -n 'not __lumo_rename_tags'";
  if (row.command == Command::tags) out += " -n __lumo_rename_tags";
  if (row.shortName != 0) out += std::string(" -s ") + row.shortName;
  out += " -l " + std::string(row.name);
  if (!row.argument.empty()) {
    switch (row.kind) {
      case ArgumentKind::file: out += " -r -F"; break;
      case ArgumentKind::directory: out += " -x -a '(__fish_complete_directories)'"; break;
      default:
        out += " -x";
        if (!row.words.empty()) out += " -a " + fishQuoted(row.words);
    }
  }
  return out + " -d " + fishQuoted(optionSummary(row)) + '\n';
}

}  // namespace

std::string fishCompletion() {
  std::string out =
      "# fish completion for lumo-rename, made from its option table when the program is built.\n"
      "\n"
      "function __lumo_rename_tags\n"
      "    set -l words (commandline -opc)\n"
      "    test (count $words) -ge 2; and test \"$words[2]\" = tags\n"
      "end\n"
      "\n"
      "complete -c lumo-rename -n 'test (count (commandline -opc)) -eq 1' -a tags -d 'Show or write the tags of "
      "files'\n";
  for (const OptionRow& row : cli::optionTable) out += completeLine(row);
  return out;
}

}  // namespace lumo::docs
