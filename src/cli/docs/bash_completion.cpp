// SPDX-License-Identifier: GPL-3.0-or-later
// The completion of lumo-rename for bash: the options of the command being typed ("tags"
// or the naming modes), the words or the paths an option's argument takes, and files.

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/docs/documents.h"

namespace lumo::docs {

namespace {

using cli::ArgumentKind;
using cli::Command;
using cli::OptionRow;

// Assembles a bash script by setting generated parts into fixed shell text: case arms that
// complete an option's argument, and the option names of each command. Both parts walk the option
// table once per command, so a shared option appears under each. In the script a matching arm
// returns at once; otherwise a word that begins with a dash completes to option names and other
// words to paths.
std::string optionNames(Command command) {
  std::string names;
  for (const OptionRow& row : cli::optionTable) {
    if (!cli::belongsTo(row.command, command)) continue;
    if (row.shortName != 0) names += std::string(names.empty() ? "" : " ") + '-' + row.shortName;
    names += (names.empty() ? "--" : " --") + std::string(row.name);
  }
  return names;
}

// The arms of the case over "COMMAND:--OPTION" that complete an option's argument, one
// arm for all the options that complete alike.
std::string argumentArms() {
  std::vector<std::pair<std::string, std::string>> arms;  // patterns, body
  for (const Command command : {Command::naming, Command::tags}) {
    const char* commandWord = command == Command::tags ? "tags" : "naming";
    for (const OptionRow& row : cli::optionTable) {
      // An option without an argument gets no arm, because the word after it is an ordinary one
      // and must still complete to options or paths.
      if (!cli::belongsTo(row.command, command) || row.argument.empty()) continue;
      std::string body;
      switch (row.kind) {
        case ArgumentKind::file: body = "      _lumo_rename_paths -f\n"; break;
        case ArgumentKind::directory: body = "      _lumo_rename_paths -d\n"; break;
        // An argument that is neither a path nor one of a word list leaves the body empty. Its arm
        // is still written and returns, so the script offers nothing there instead of falling
        // through to file names.
        default:
          if (!row.words.empty())
            body = "      mapfile -t COMPREPLY < <(compgen -W " + shellQuoted(row.words) + " -- \"$cur\")\n";
      }
      const std::string pattern = std::string(commandWord) + ":--" + std::string(row.name);
      // The body is the key for merging: options with equal bodies share one arm, and arms keep
      // the order in which their bodies first appeared.
      const auto same = std::find_if(arms.begin(), arms.end(), [&](const auto& arm) { return arm.second == body; });
      if (same == arms.end()) {
        arms.emplace_back(pattern, body);
        continue;
      }
      // Long lists of patterns go on over lines.
      const std::size_t lineEnd = same->first.rfind('\n');
      // Only the text after the last line break is measured. The break comes after a line has
      // passed 80 characters, so lines may run longer than that by one pattern.
      const std::size_t lineLength = same->first.size() - (lineEnd == std::string::npos ? 0 : lineEnd + 1);
      same->first += (lineLength > 80 ? " | \\\n      " : " | ") + pattern;
    }
  }
  std::string out;
  for (const auto& [patterns, body] : arms) out += "    " + patterns + ")\n" + body + "      return ;;\n";
  return out;
}

}  // namespace

std::string bashCompletion() {
  std::string out =
      "# bash completion for lumo-rename                            -*- shell-script -*-\n"
      "# Made from lumo-rename's option table when the program is built.\n"
      "\n"
      "_lumo_rename_paths() {\n"
      "  compopt -o filenames 2>/dev/null\n"
      "  mapfile -t COMPREPLY < <(compgen \"$1\" -- \"$cur\")\n"
      "}\n"
      "\n"
      "_lumo_rename() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev= command=naming\n"
      "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "  # bash splits \"--mode=gen\" into \"--mode\", \"=\" and \"gen\".\n"
      "  if [[ $cur == = ]]; then\n"
      "    cur=\n"
      "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
      "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
      "  fi\n"
      "  ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[1]} == tags ]] && command=tags\n"
      "\n"
      "  case $command:$prev in\n";
  // The shell text before this must have set command and prev, since the arms match the two
  // joined, as in "naming:--mode".
  out += argumentArms();
  out +=
      "  esac\n"
      "\n"
      "  if [[ $cur == -* ]]; then\n"
      "    local options\n"
      "    if [[ $command == tags ]]; then\n"
      "      options=" +
      shellQuoted(optionNames(Command::tags)) +
      "\n"
      "    else\n"
      "      options=" +
      shellQuoted(optionNames(Command::naming)) +
      "\n"
      "    fi\n"
      "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
      "    return\n"
      "  fi\n"
      "  _lumo_rename_paths -f\n"
      "  if ((COMP_CWORD == 1)) && [[ tags == \"$cur\"* ]]; then\n"
      "    COMPREPLY+=(tags)\n"
      "  fi\n"
      "}\n"
      "complete -F _lumo_rename lumo-rename\n";
  return out;
}

}  // namespace lumo::docs
