// SPDX-License-Identifier: GPL-3.0-or-later
// "lumo-rename tags --from-name": the tags each file's name gives under a pattern, shown,
// or (--apply) written with the old tag bytes saved first: an MP3 file's ID3 tags, the own
// tag of a file of another format; "tags --undo" puts them back.
// The same core as the window's "从文件名生成标签".

#include "cli/commands.h"
#include "cli/entry_output.h"
#include "cli/fault_text.h"
#include "cli/tag_output.h"
#include "cli/terminal_text.h"
#include "rules/tags_from_name.h"
#include "system/journal_repair.h"
#include "tags/audio_format.h"
#include "text/json_string.h"

namespace lumo::cli {

namespace {

// One file of the command line, with what its name gives.
struct PlannedFile {
  // Kept as raw bytes for opening the file; terminalText or JSON quoting is applied only when it
  // is printed.
  std::string path;
  // Made from the name before anything is written, and used alike by preview and apply, so both
  // work from the same fields.
  NameTagPlan plan;
};

// These words are the "status" values of the JSON output, so changing one changes what its readers
// see.
std::string_view statusWord(NameTagStatus status) {
  switch (status) {
    case NameTagStatus::matched: return "matched";
    case NameTagStatus::noMatch: return "noMatch";
    case NameTagStatus::notMp3: return "notMp3";
    case NameTagStatus::unreadable: return "unreadable";
    case NameTagStatus::undecodable: return "undecodable";
  }
  return "noMatch";
}

// Why a file gets nothing, after "lumo-rename: PATH: ".
std::string_view statusProblem(NameTagStatus status) {
  // A matched file has no problem and gives an empty text; callers test for matched before they
  // print this.
  switch (status) {
    case NameTagStatus::matched: return {};
    case NameTagStatus::noMatch: return "the name does not match the pattern";
    case NameTagStatus::notMp3: return "not an audio file of a format with tags";
    case NameTagStatus::unreadable: return "cannot be read";
    case NameTagStatus::undecodable: return "the name is in no code page known; set --code-page";
  }
  return {};
}

// The fields a plan names, in the record's order.
template <typename Each>
void forEachField(const NameTagPlan& plan, Each each) {
  // The outer loop sets the order, so the output does not follow the order of digits in the
  // pattern. Digits count from 1 and the array from 0: digit 3 is read from fields[2]. A field the
  // plan leaves unset is skipped.
  for (const TagFieldName& field : tagFieldNames)
    for (int digit = 1; digit <= patternFieldCount; ++digit)
      if (patternFieldText(PatternField(digit)) == field.text && plan.fields[std::size_t(digit - 1)])
        each(field.name, *plan.fields[std::size_t(digit - 1)]);
}

void warnOfCuts(const std::string& path, const NameTagPlan& plan, const std::string& codePage) {
  for (const auto field : plan.v1Cut)
    fail(path, "ID3v1 " + std::string(tagFieldNameOf(field)) + ": longer than its slot holds in " + codePage +
                   ", cut at a character's boundary");
}

// Each file as soon as it is planned: "[" and one object a line, or the lines of each file.
int preview(const std::vector<PlannedFile>& files, const NameTagOptions& options, bool json) {
  // One file without a match makes the exit status 1, but the remaining files are still shown.
  int status = 0;
  std::string out = json ? "[" : "";
  bool first = true;
  for (const PlannedFile& file : files) {
    const NameTagPlan& plan = file.plan;
    const bool matched = plan.status == NameTagStatus::matched;
    if (!matched) status = 1;
    if (json) {
      // The separator goes before each object but the first, so no comma is left hanging after the
      // last one.
      out += first ? "\n  {\"path\": " : ",\n  {\"path\": ";
      first = false;
      appendJsonString(out, file.path);
      out += ", \"status\": ";
      appendJsonString(out, statusWord(plan.status));
      out += ", \"fields\": ";
      if (matched) {
        out += '{';
        forEachField(plan, [&](std::string_view name, const std::string& text) {
          // The brace is the last character only before the first field; after a field, the
          // closing quote of its text stands there, even if the text itself ends in a brace.
          if (out.back() != '{') out += ", ";
          appendJsonString(out, name);
          out += ": ";
          appendJsonString(out, text);
        });
        out += '}';
      } else {
        // null tells a file that got no plan apart from a matched one, whose fields are an object.
        out += "null";
      }
      out += '}';
    } else if (!matched) {
      out += terminalText(file.path) + '\t' + std::string(statusProblem(plan.status)) + '\n';
    } else {
      out += terminalText(file.path) + '\n';
      forEachField(plan, [&](std::string_view name, const std::string& text) {
        // Texts line up in one column: "title" has 5 characters and gets 11 spaces after its
        // colon. A field name must not exceed 16 characters, as the subtraction is unsigned and
        // would wrap to a huge count.
        out += "    " + std::string(name) + ':' + std::string(16 - name.size(), ' ') + terminalText(text) + '\n';
      });
      warnOfCuts(file.path, plan, options.coding.legacy.codePage);
    }
    // Called between files and not inside an object, so the test of the last character above sees
    // the text just appended.
    writeOutWhenFull(out);
  }
  // With no files, first is still true and the output is "[]" on one line.
  if (json) out += first ? "]\n" : "\n]\n";
  writeOut(out);
  return status;
}

int apply(const std::vector<PlannedFile>& files, const NameTagOptions& options, const TagWriteOptions& writing) {
  int status = 0;
  const std::string& codePage = options.coding.legacy.codePage;
  std::vector<NameTagFile> written;
  written.reserve(files.size());
  // Unmatched files are handed over too, to keep both lists in step: the callback's index is used
  // on files, and leaving one out would shift every later report to the wrong path.
  for (const PlannedFile& file : files) written.push_back(nameTagFileOf(file.path, file.plan));
  const NameTagWriteStart start =
      writeTagsFromNames(written, options, writing, [&](std::size_t index, const TagUpdateOutcome& outcome) {
        const PlannedFile& file = files[index];
        // Tested before the steps, because an unmatched file with no step asked for would
        // otherwise be told as listed twice.
        if (file.plan.status != NameTagStatus::matched) {
          fail(file.path, std::string(statusProblem(file.plan.status)) + "; nothing written");
          status = 1;
          return;
        }
        // A matched file with neither step asked for is a repeat of one already handled. It is
        // told, but the status stays as it is.
        if (outcome.id3v1 == StepOutcome::notAsked && outcome.id3v2 == StepOutcome::notAsked) {
          fail(file.path, "listed twice; written once");
          return;
        }
        if (!isMp3File(file.path)) {
          if (!reportOwnTag(file.path, outcome)) status = 1;
          return;
        }
        // A target of one tag leaves the other step notAsked, which is skipped without a line. The
        // two steps are judged apart, so one can be told as written and the other as failed.
        for (const auto& [step, fault, tag] : {std::tuple{outcome.id3v1, &outcome.id3v1Fault, "ID3v1"},
                                               std::tuple{outcome.id3v2, &outcome.id3v2Fault, "ID3v2"}}) {
          if (step == StepOutcome::notAsked) continue;
          if (step == StepOutcome::done) {
            writeOut(terminalText(file.path) + '\t' + tag + " written\n");
          } else {
            fail(file.path, std::string("writing the ") + tag + " tag failed", faultText(*fault));
            status = 1;
          }
        }
        // The cut was known from the plan, but it is told only once the ID3v1 block holding the
        // cut text has been written.
        if (outcome.id3v1 == StepOutcome::done) warnOfCuts(file.path, file.plan, codePage);
        warnOfLosses(file.path, "ID3v1", outcome.losses.id3v1, codePage);
        warnOfLosses(file.path, "ID3v2", outcome.losses.id3v2, codePage);
        // Characters replaced by "?" make the run fail even though the tag was written.
        if (!outcome.losses.empty()) status = 1;
      });
  // A batch that did not start gives 1 whatever the callback has set.
  return reportUnstartedBatch(start) ? 1 : status;
}

}  // namespace

int runTagsFromName(const std::string& pattern, NameTagTarget target, bool write, bool json, const FileList& list,
                    const TagCoding& coding, const TagWriteOptions& writing) {
  NameTagOptions options;
  // Only the pattern is taken and its fault is dropped, so the caller must have refused a faulty
  // pattern before, as runTagsCommand does.
  options.pattern = parseNamePattern(pattern).pattern;
  options.target = target;
  options.coding = coding;
  std::vector<PlannedFile> files;
  // The plan sees the file's name without its directory, so folder names cannot fill a field. All
  // files are planned before the first is shown or written.
  for (const FileEntry& entry : list.entries)
    files.push_back({entry.directory + entry.oldName, planNameTags(entry.oldName, options)});
  return write ? apply(files, options, writing) : preview(files, options, json);
}

int runTagsUndo(const TagWriteOptions& writing) {
  // Stands in for the result when there is no directory of saved tags, so that case ends in the
  // same "no tag write to undo" message without a call to undoLastBatch.
  BatchUndo none;
  none.start = BatchUndo::Start::noRecord;
  const BatchUndo summary = writing.savedDirectory.empty()
                                ? none
                                : undoLastBatch(writing.savedDirectory, {}, [](std::size_t, const UndoneFile& file) {
                                    switch (file.outcome) {
                                      case UndoneOutcome::restored:
                                        writeOut(terminalText(file.path) + "\told tags back\n");
                                        break;
                                      case UndoneOutcome::changed:
                                        fail(file.path, "changed since the tag write; left as it is");
                                        break;
                                      case UndoneOutcome::failed:
                                        fail(file.path, "putting the old tags back failed", faultText(file.fault));
                                        break;
                                    }
                                  });
  // Every start but done ends here with status 1 and without the line of totals.
  switch (summary.start) {
    case BatchUndo::Start::done: break;
    case BatchUndo::Start::noRecord: std::fputs("lumo-rename tags: no tag write to undo\n", stderr); return 1;
    case BatchUndo::Start::busy:
      std::fputs("lumo-rename tags: another tag write or undo is running\n", stderr);
      return 1;
    case BatchUndo::Start::unreadable:
      std::fprintf(stderr, "lumo-rename tags: the journal of the last tag write %s cannot be read; nothing undone\n",
                   summary.journal.c_str());
      return 1;
  }
  // Damage does not hide the rest: the files that could be handled are still counted below, though
  // the exit status becomes 1.
  if (summary.damaged > 0)
    std::fprintf(stderr,
                 "lumo-rename tags: the journal of the last tag write %s is damaged in %zu places; the files it "
                 "held there are not undone, and it is kept as it is\n",
                 summary.journal.c_str(), summary.damaged);
  // Damaged places are not part of the total. With 3 restored, 1 changed, 0 failed and 2 damaged
  // it says "4 files: 3 restored, 1 changed since, 0 failed", and the status is 1.
  writeOut(std::to_string(summary.restored + summary.changed + summary.failed) +
           " files: " + std::to_string(summary.restored) + " restored, " + std::to_string(summary.changed) +
           " changed since, " + std::to_string(summary.failed) + " failed\n");
  return summary.changed + summary.failed + summary.damaged == 0 ? 0 : 1;
}

}  // namespace lumo::cli
