// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tag_output.h"

#include <cstdio>

#include "cli/entry_output.h"
#include "cli/fault_text.h"
#include "cli/terminal_text.h"
#include "tags/tag_update.h"
#include "text/code_page.h"

namespace lumo::cli {

namespace {

// Formats what the tag commands tell: results go to standard output through writeOut, problems to
// standard error, mostly through fail. The report functions turn an outcome into a line and a bool
// for the caller's exit status, but their senses differ: reportOwnTag gives true for success,
// reportUnstartedBatch true for a batch that wrote nothing.
std::string characterList(const std::vector<std::string>& characters) {
  std::string list;
  for (const std::string& character : characters) list += (list.empty() ? "\"" : " \"") + character + '"';
  return list;
}

}  // namespace

void fail(const std::string& path, std::string_view what, const std::string& why) {
  // Only the path goes through terminalText; what and why are added as given, so a caller putting
  // file text into them must escape it first.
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
  // An empty list prints nothing, so callers need not test for losses first.
  for (const TextLoss& loss : losses) {
    // Under "auto" neither of its code pages holds the text whole.
    const std::string pages = isAutoCodePage(codePage) ? "neither GBK nor WINDOWS-1252" : codePage;
    // The verb follows the subject: "neither GBK nor WINDOWS-1252" already denies, so it takes
    // "holds", while a single page takes "cannot hold".
    const std::string what = std::string(tag) + ' ' + std::string(tagFieldNameOf(loss.field)) + ": " + pages +
                             (isAutoCodePage(codePage) ? " holds " : " cannot hold ") + characterList(loss.characters) +
                             ", written as \"?\"";
    fail(path, what);
  }
}

bool reportOwnTag(const std::string& path, const TagUpdateOutcome& outcome) {
  // The single step of an own tag is reported in the id3v2 members, even though the file has no
  // ID3v2 step of its own. A step unchanged or not asked for still counts as success.
  if (outcome.id3v2 == StepOutcome::done) {
    writeOut(terminalText(path) + "\ttag written\n");
  } else if (outcome.id3v2 == StepOutcome::unchanged || outcome.id3v2 == StepOutcome::notAsked) {
    writeOut(terminalText(path) + "\tnothing to change\n");
  } else {
    fail(path, "writing the tag failed", faultText(outcome.id3v2Fault));
    return false;
  }
  return true;
}

bool reportUnstartedBatch(const RecordedBatchStart& start) {
  if (start.status == RecordedBatchStart::Status::noRecord) {
    const std::string why = faultText(FileFault{FileAction::saveOldBytes, start.error});
    std::fprintf(stderr, "lumo-rename: the old tags could not be saved for an undo (%s); nothing written\n",
                 why.c_str());
    return true;
  }
  return false;
}

}  // namespace lumo::cli
