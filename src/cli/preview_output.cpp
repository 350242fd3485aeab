// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/preview_output.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cli/entry_output.h"
#include "cli/terminal_text.h"

namespace lumo::cli {

namespace {

// "lumo-rename: 旧歌曲一.mp3: no new name: GBK has no form for "𠀀"", the name as its bytes
// (its control characters escaped).
std::string problemLine(const FileEntry& entry) {
  const NameCodingProblem& problem = entry.codingProblem;
  std::string line = "lumo-rename: " + terminalText(entry.oldName) + ": no new name: ";
  // Every fault other than CannotEncode takes the second text, so a new kind of fault needs a
  // branch of its own here.
  if (problem.fault == NameCodingFault::CannotEncode)
    line += problem.codePage + " has no form for \"" + terminalText(problem.characters) + "\"";
  else
    line += "the name does not read as " + problem.codePage;
  return line + "\n";
}

}  // namespace

void printPreview(const FileList& list, bool json, bool tagStatusColumn) {
  // Holds a writer only with `json`, so its presence picks the format both in the loop and after
  // it.
  std::optional<EntriesJsonWriter> writer;
  if (json) writer.emplace(false);
  std::string lines;
  for (const FileEntry& entry : list.entries) {
    // The fields go by position. The two left empty are the naming status and the failure text, as
    // a dry run has tried no rename.
    const ReportedEntry reported{entry.directory,
                                 entry.oldName,
                                 shownNewName(list, entry),
                                 entry.tagStatus,
                                 {},
                                 std::string(conflictKeyword(entry.conflict.kind)),
                                 {}};
    if (writer) {
      writer->add(reported);
    } else {
      appendEntryLine(lines, reported, tagStatusColumn);
      writeOutWhenFull(lines);
    }
  }
  if (writer)
    writer->finish();
  else
    writeOut(lines);
}

std::size_t reportCodingProblems(const FileList& list) {
  std::string lines;
  std::size_t count = 0;
  for (const FileEntry& entry : list.entries) {
    if (!entry.codingProblem) continue;
    lines += problemLine(entry);
    ++count;
  }
  // What stdout still buffers goes out first, so that on a terminal showing both streams these
  // lines come after it. With no problem found, nothing is written to stderr and the count is 0.
  std::fflush(stdout);
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  return count;
}

}  // namespace lumo::cli
