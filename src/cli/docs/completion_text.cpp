// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/docs/documents.h"

namespace lumo::docs {

// Prepares text for the completion writers: one function cuts an option's help down to its first
// clause, the other quotes text for a POSIX shell.
std::string optionSummary(const cli::OptionRow& row) {
  const std::string_view help = row.help;
  int depth = 0;
  std::size_t end = help.size();
  for (std::size_t i = 0; i < help.size(); ++i) {
    const char c = help[i];
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    // A mark counts only before a blank or at the end, so "1.5" stays whole while "Off. More"
    // gives "Off".
    const bool clauseEnds = (c == '.' || c == ':' || c == ';') && (i + 1 == help.size() || help[i + 1] == ' ');
    if (depth == 0 && clauseEnds) {
      end = i;
      break;
    }
  }
  return std::string(help.substr(0, end));
}

std::string shellQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace lumo::docs
