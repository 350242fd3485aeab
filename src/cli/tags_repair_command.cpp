// SPDX-License-Identifier: GPL-3.0-or-later
// "lumo-rename tags --to-unicode": what the repair to Unicode would write, and with --apply
// the repair itself, recorded for "tags --undo".

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/entry_output.h"
#include "cli/fault_text.h"
#include "cli/tag_output.h"
#include "cli/terminal_text.h"
#include "system/cut_short_edits.h"
#include "tags/tag_repair.h"
#include "text/json_string.h"

namespace lumo::cli {

namespace {

// Lists the ID3v2 texts that a conversion to Unicode would change, or carries it out, as the apply
// flag of runTagsToUnicode chooses. show reads one file at a time and gathers its output in one
// string, passed on as it fills and written out at the end. apply hands the whole list to
// repairTagsToUnicode in one call and prints each file's outcome from the callback. Both return 1
// when a file failed, otherwise 0.
std::string fullPath(const FileEntry& entry) { return entry.directory + entry.oldName; }

// PATH<TAB>FIELD<TAB>BYTES<TAB>CODE PAGE<TAB>NEW TEXT a text, or PATH<TAB>nothing to convert;
// --json: [{"path": …, "texts": [{"field", "frame", "bytes", "codePage", "text"}…]}…].
int show(const FileList& list, bool json, const TagCoding& coding, const std::string& savedDirectory) {
  int status = 0;
  std::string out = json ? "[" : "";
  bool first = true;
  // Only a file a batch cut short is settled before it is read: they are found once.
  const CutShortEdits edits = CutShortEdits::find(savedDirectory);
  for (const FileEntry& entry : list.entries) {
    const std::string path = fullPath(entry);
    const TagRepairTexts read = readTagRepairTexts(path, edits);
    if (read.status == TagRepairTexts::Status::failed) {
      fail(path, "reading the ID3v2 tag failed", faultText(read.fault));
      status = 1;
      continue;
    }
    if (json) {
      // A file that failed above leaves first as it was, so the next object written still gets the
      // right separator and no comma is left without an object.
      out += first ? "\n  {\"path\": " : ",\n  {\"path\": ";
      first = false;
      appendJsonString(out, path);
      out += ", \"texts\": [";
      for (std::size_t i = 0; i < read.texts.size(); ++i) {
        const CodePageText& text = read.texts[i];
        const RepairedText repaired = repairedText(text.bytes, coding.legacy);
        out += i == 0 ? "{\"field\": " : ", {\"field\": ";
        appendJsonString(out, repairFieldName(text.frameId));
        out += ", \"frame\": ";
        appendJsonString(out, text.frameId);
        out += ", \"bytes\": ";
        appendJsonString(out, repairBytesText(text.bytes));
        out += ", \"codePage\": ";
        appendJsonString(out, repaired.codePage);
        out += ", \"text\": ";
        appendJsonString(out, repaired.text);
        out += '}';
      }
      out += "]}";
    } else if (read.texts.empty()) {
      out += terminalText(path) + "\tnothing to convert\n";
    } else {
      for (const CodePageText& text : read.texts) {
        const RepairedText repaired = repairedText(text.bytes, coding.legacy);
        // The tabs between the columns are added after terminalText has escaped those in the path
        // and the new text, so neither can add a column or a line.
        out += terminalText(path) + '\t' + std::string(repairFieldName(text.frameId)) + '\t' +
               repairBytesText(text.bytes) + '\t' + std::string(repaired.codePage) + '\t' +
               terminalText(repaired.text) + '\n';
      }
    }
    writeOutWhenFull(out);
  }
  // Two objects give "[", a line for each and "]" on its own line; when none was written, the
  // result is "[]".
  if (json) out += first ? "]\n" : "\n]\n";
  writeOut(out);
  return status;
}

int apply(const FileList& list, const TagCoding& coding, const TagWriteOptions& writing) {
  std::vector<TagRepairFile> files;
  // One element per list entry, duplicates included, and in list order: the callback finds a path
  // by its index here, so files must not change during the call.
  for (const FileEntry& entry : list.entries) files.push_back({fullPath(entry), coding.legacy.codePage});
  int status = 0;
  const RecordedBatchStart start =
      repairTagsToUnicode(files, coding, writing, [&](std::size_t index, const TagUpdateOutcome& outcome) {
        const std::string& path = files[index].path;
        // Not part of the chain below: a restored file gets this message and its own result as
        // well, and the status stays as it is.
        if (outcome.repaired == RepairOutcome::restored) fail(path, cutShortWriteRestored);
        if (outcome.id3v2 == StepOutcome::done) {
          writeOut(terminalText(path) + "\tID3v2 converted to Unicode\n");
        } else if (outcome.id3v2 == StepOutcome::unchanged) {
          writeOut(terminalText(path) + "\tnothing to convert\n");
        } else if (outcome.id3v2 == StepOutcome::notAsked) {
          // Reported through fail, yet the status is left alone: a repeated path does not make the
          // command fail.
          fail(path, "listed twice; written once");
        } else {
          // Every other StepOutcome lands here and counts as a failure.
          fail(path, "converting the ID3v2 tag to Unicode failed", faultText(outcome.id3v2Fault));
          status = 1;
        }
      });
  // A batch that did not start gives 1 even though no outcome may have touched status.
  return reportUnstartedBatch(start) ? 1 : status;
}

}  // namespace

int runTagsToUnicode(const FileList& list, bool apply, bool json, const TagCoding& coding,
                     const TagWriteOptions& writing) {
  // The parameter apply hides the function of that name, hence the qualified call.
  return apply ? cli::apply(list, coding, writing) : show(list, json, coding, writing.savedDirectory);
}

}  // namespace lumo::cli
