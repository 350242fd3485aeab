// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-docs, run by the build: writes the manual pages and the shell completions, made
// from lumo-rename's option table, into a folder.
//   lumo-docs OUTPUT_DIRECTORY VERSION DATE

#include <cstdio>
#include <fstream>
#include <string>

#include "cli/docs/documents.h"

namespace {

bool writeDocument(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "lumo-docs: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lumo-docs OUTPUT_DIRECTORY VERSION DATE\n");
    return 2;
  }
  // A mode the manual page says nothing of would be a mode without documentation.
  if (const std::string missing = lumo::docs::modesWithoutPageText(); !missing.empty()) {
    std::fprintf(stderr, "lumo-docs: the manual page has no text for the mode(s)%s (rename_page.cpp)\n",
                 missing.c_str());
    return 1;
  }
  const std::string directory = std::string(argv[1]) + '/';
  const lumo::docs::PageHeader header{argv[2], argv[3]};
  const bool written = writeDocument(directory + "lumo-rename.1", lumo::docs::lumoRenamePage(header)) &&
                       writeDocument(directory + "lumo-renamer.1", lumo::docs::lumoRenamerPage(header)) &&
                       writeDocument(directory + "lumo-rename.bash", lumo::docs::bashCompletion()) &&
                       writeDocument(directory + "_lumo-rename", lumo::docs::zshCompletion()) &&
                       writeDocument(directory + "lumo-rename.fish", lumo::docs::fishCompletion());
  return written ? 0 : 1;
}
