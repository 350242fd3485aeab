#include "cli/tag_output.h"

#include <cstdio>

#include "cli/terminal_text.h"
#include "tags/tag_update.h"

namespace lumo::cli {

namespace {

std::string characterList(const std::vector<std::string>& characters) {
  std::string list;
  for (const std::string& character : characters) list += (list.empty() ? "\"" : " \"") + character + '"';
  return list;
}

}  // namespace

void fail(const std::string& path, std::string_view what, const std::string& why) {
  std::string line = "lumo-rename: " + terminalText(path) + ": " + std::string(what);
  if (!why.empty()) line += ": " + why;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string_view tagFieldNameOf(std::string TagRecord::*field) {
  for (const TagFieldName& named : tagFieldNames)
    if (named.text == field) return named.name;
  return "?";
}

void warnOfLosses(const std::string& path, const char* tag, const std::vector<TextLoss>& losses,
                  const std::string& codePage) {
  for (const TextLoss& loss : losses) {
    const std::string what = std::string(tag) + ' ' + std::string(tagFieldNameOf(loss.field)) + ": " + codePage +
                             " cannot hold " + characterList(loss.characters) + ", written as \"?\"";
    fail(path, what);
  }
}

}  // namespace lumo::cli
