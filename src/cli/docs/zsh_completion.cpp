// SPDX-License-Identifier: GPL-3.0-or-later
// The completion of lumo-rename for zsh: _arguments specifications of the options of the
// naming command and of "tags", made from the option table.

#include "cli/docs/documents.h"

namespace lumo::docs {

namespace {

using cli::ArgumentKind;
using cli::Command;
using cli::OptionRow;

// A description inside the brackets of a specification.
std::string bracketText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '[' || c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string argumentAction(const OptionRow& row) {
  switch (row.kind) {
    case ArgumentKind::file: return "_files";
    case ArgumentKind::directory: return "_files -/";
    default: return row.words.empty() ? " " : "(" + std::string(row.words) + ")";
  }
}

// The specifications of one option, one a line.
std::string specifications(const OptionRow& row) {
  const std::string description = '[' + bracketText(optionSummary(row)) + ']';
  std::string out;
  std::string names[2] = {"--" + std::string(row.name), {}};
  if (row.shortName != 0) names[1] = std::string{'-', row.shortName};
  for (const std::string& name : names) {
    if (name.empty()) continue;
    std::string spec = row.repeatable ? "*" : "";
    spec += name;
    if (!row.argument.empty()) {
      // A long option takes its argument as the next word or after "=", as QCommandLineParser does.
      if (name.starts_with("--")) spec += '=';
      spec += description + ':' + std::string(row.argument) + ':' + argumentAction(row);
    } else {
      spec += description;
    }
    out += "    " + shellQuoted(spec) + '\n';
  }
  return out;
}

std::string specificationList(Command command) {
  std::string out;
  for (const OptionRow& row : cli::optionTable)
    if (cli::belongsTo(row.command, command)) out += specifications(row);
  return out;
}

}  // namespace

std::string zshCompletion() {
  return "#compdef lumo-rename\n"
         "# zsh completion for lumo-rename, made from its option table when the program is built.\n"
         "\n"
         "_lumo-rename_paths() {\n"
         "  if ((CURRENT == 2)); then\n"
         "    _alternative 'commands:command:(tags)' 'files:file:_files'\n"
         "  else\n"
         "    _files\n"
         "  fi\n"
         "}\n"
         "\n"
         "_lumo-rename() {\n"
         "  local -a naming tags\n"
         "  naming=(\n" +
         specificationList(Command::naming) +
         "  )\n"
         "  tags=(\n" +
         specificationList(Command::tags) +
         "  )\n"
         "  if ((CURRENT > 2)) && [[ $words[2] == tags ]]; then\n"
         "    shift words\n"
         "    ((CURRENT--))\n"
         "    _arguments -S : $tags '*:file:_files'\n"
         "  else\n"
         "    _arguments -S : $naming '*: :_lumo-rename_paths'\n"
         "  fi\n"
         "}\n"
         "\n"
         "if [[ $zsh_eval_context[-1] == loadautofunc ]]; then\n"
         "  _lumo-rename \"$@\"\n"
         "else\n"
         "  compdef _lumo-rename lumo-rename\n"
         "fi\n";
}

}  // namespace lumo::docs
