// SPDX-License-Identifier: GPL-3.0-or-later
// "lumo-rename tags": shows both tags of MP3 files, writes and removes them, or turns their
// code-page texts into Unicode, through the same readers and the same update as the tag
// window, in the window's order (ID3v1, then ID3v2) on one locked file.

#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/settings_options.h"
#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/entry_output.h"
#include "cli/fault_text.h"
#include "cli/help_text.h"
#include "cli/path_arguments.h"
#include "cli/settings_flags.h"
#include "cli/start_repair.h"
#include "cli/tag_output.h"
#include "cli/terminal_text.h"
#include "system/paths.h"
#include "tags/audio_tags.h"
#include "tags/id3/id3v1.h"
#include "tags/mp3_tags.h"
#include "tags/tag_batch.h"
#include "tags/tag_repair.h"
#include "tags/tag_update.h"
#include "text/json_string.h"
#include "text/number.h"
#include "text/utf8.h"

namespace lumo::cli {

namespace {

// Tells a wrong command line apart from status 1, which stands for paths or files that failed.
constexpr int exitUsage = 2;

// False for a name that is no field at all as well as for a field that only ID3v2 has.
// readFieldValues asks for unknown names first, so that its message can tell the two apart.
bool isV1Field(std::string_view name) {
  const std::optional<std::string TagRecord::*> field = tagFieldByName(name);
  return field && isId3v1Field(*field);
}

int usageError(const QString& reason) {
  const std::string usage = usageText(Command::tags);
  QTextStream(stderr) << "lumo-rename tags: " << reason << "\n"
                      << QString::fromUtf8(usage.data(), qsizetype(usage.size()))
                      << "Try 'lumo-rename tags --help' for more.\n";
  return exitUsage;
}

QString text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// FIELD=TEXT arguments of one option, the last one of a field winning.
using FieldValues = std::map<std::string, std::string>;

// Returns a message for the first argument that is wrong, or nothing when all of them are in
// `values`. On an error `values` may hold the arguments before the bad one, so the caller passes a
// map of its own and drops it.
std::optional<QString> readFieldValues(const QStringList& arguments, bool v1, FieldValues& values) {
  for (const QString& argument : arguments) {
    // Splits at the first equals sign, so the text may hold more of them: "comment=a=b" sets
    // comment to "a=b". "title=" is accepted and sets an empty text, which differs from not naming
    // the field.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0) return QStringLiteral("expected FIELD=TEXT, got '%1'").arg(argumentText(argument));
    const std::string name = argumentBytes(argument.left(equals));
    if (!tagFieldByName(name)) return QStringLiteral("unknown field '%1'").arg(text(name));
    if (v1 && !isV1Field(name)) return QStringLiteral("ID3v1 has no field '%1'").arg(text(name));
    std::string value = argumentBytes(argument.mid(equals + 1));
    // Texts are stored by their characters, so bytes that are no characters cannot be.
    if (!isValidUtf8(value)) return QStringLiteral("the text of '%1' is not UTF-8").arg(text(name));
    values[name] = std::move(value);
  }
  return std::nullopt;
}

void apply(const FieldValues& values, TagRecord& record) {
  // The inner star unwraps the optional, and ".*" then picks the member it points to. There is no
  // test for an unknown name, so the names must have passed readFieldValues. Fields that are not
  // in `values` keep what the record held.
  for (const auto& [name, value] : values) record.**tagFieldByName(name) = value;
}

// Plain joining is enough because the directory ends with a slash, as addPathArguments makes sure.
std::string fullPath(const FileEntry& entry) { return entry.directory + entry.oldName; }

struct TagChanges {
  std::optional<FieldValues> setV1, setV2;
  std::optional<FieldValues> setOwn;  // --set: the file's own tag
  bool removeV1 = false, removeV2 = false;
  // Sends the files to repairToUnicode; changeTags does not look at it.
  bool toUnicode = false;
  TagCoding coding;
};

// What a step of an update prints, on standard output when done and as an error when not.
struct StepLines {
  const char* success;
  const char* failure;
};
constexpr StepLines v1Written{"ID3v1 written", "writing the ID3v1 tag failed"};
constexpr StepLines v1Removed{"ID3v1 removed", "removing the ID3v1 tag failed"};
constexpr StepLines v2Written{"ID3v2 written", "writing the ID3v2 tag failed"};
constexpr StepLines v2Removed{"ID3v2 removed", "removing the ID3v2 tag failed"};

// The file opened for writing through the batch and settled; not open, with the reason
// told, when it cannot be, or when settling it failed: nothing is written from tags read off
// a file that may be mixed.
Mp3File openForWriting(const std::string& path, TagBatch& batch) {
  int error = 0;
  RepairResult repaired;
  Mp3File file = batch.open(path, &repaired, &error);
  if (!file.isOpen()) {
    fail(path, faultText(FileFault{FileAction::open, error}));
  } else if (repaired.outcome == RepairOutcome::failed) {
    fail(path, "settling a tag write that was cut short failed; nothing written", faultText(repaired.fault));
    file = Mp3File();
  } else if (repaired.outcome == RepairOutcome::restored) {
    fail(path, cutShortWriteRestored);
  }
  return file;
}

// The update of one file, each given field set over the tag's old fields, handed to the
// batch; nothing is handed over unless every read it depends on worked (then false).
bool changeTags(std::size_t index, const std::string& path, const TagChanges& changes, const TagWriteOptions& writing,
                TagBatch& batch, std::vector<TagUpdate>& updates) {
  Mp3File file = openForWriting(path, batch);
  if (!file.isOpen()) return false;
  const Mp3Tags old = readMp3Tags(file, changes.coding.legacy);
  if (old.readFault.failed()) {
    fail(path, "reading the old tags failed; nothing written", faultText(old.readFault));
    return false;
  }
  TagUpdate& update = updates[index];
  update.coding = changes.coding;
  update.writing = writing;
  if (changes.setV1) {
    update.id3v1 = TagChange::write;
    update.id3v1Record = old.v1.value_or(TagRecord{});
    apply(*changes.setV1, update.id3v1Record);
    // A new block without a genre gets the number of no genre.
    if (old.v1 || changes.setV1->contains("genre")) update.id3v1Genre = readNumber32(update.id3v1Record.genre);
  } else if (changes.removeV1) {
    update.id3v1 = TagChange::remove;
  }
  if (changes.setV2) {
    update.id3v2 = TagChange::write;
    update.id3v2Record = old.v2.value_or(TagRecord{});
    apply(*changes.setV2, update.id3v2Record);
  } else if (changes.removeV2) {
    update.id3v2 = TagChange::remove;
  }
  batch.update(index, std::move(file), update);
  return true;
}

// What an update of one file did, a line each step; false when any step failed or a text
// lost characters.
bool reportChange(const std::string& path, const TagUpdate& update, const TagUpdateOutcome& outcome,
                  const TagChanges& changes) {
  for (const TagStep step : {TagStep::id3v1, TagStep::id3v2}) {
    const bool v1 = step == TagStep::id3v1;
    const StepOutcome result = v1 ? outcome.id3v1 : outcome.id3v2;
    if (result == StepOutcome::notAsked) continue;
    const StepLines& lines = (v1 ? update.id3v1 : update.id3v2) == TagChange::write ? (v1 ? v1Written : v2Written)
                                                                                    : (v1 ? v1Removed : v2Removed);
    if (result == StepOutcome::done)
      writeOut(terminalText(path) + '\t' + lines.success + '\n');
    else
      fail(path, lines.failure, faultText(v1 ? outcome.id3v1Fault : outcome.id3v2Fault));
  }
  warnOfLosses(path, "ID3v1", outcome.losses.id3v1, changes.coding.legacy.codePage);
  warnOfLosses(path, "ID3v2", outcome.losses.id3v2, changes.coding.legacy.codePage);
  return outcome.succeeded() && outcome.losses.empty();
}

// An MP3 file's own tag is its ID3v2 tag: --set is --set-v2 there, a field given to both
// taking the text of --set-v2.
TagChanges withOwnAsV2(TagChanges changes) {
  if (!changes.setOwn) return changes;
  FieldValues values = std::move(*changes.setOwn);
  if (changes.setV2)
    for (auto& [name, value] : *changes.setV2) values[name] = std::move(value);
  changes.setV2 = std::move(values);
  changes.setOwn.reset();
  return changes;
}

// --set on a file of another format than MP3: the change of its own tag, planned through
// TagLib under the file's lock and handed to the batch; false (nothing handed over) when it
// cannot be. The ID3 options do not apply to such a file.
bool changeOwnTag(std::size_t index, const std::string& path, AudioFormat format, const TagChanges& changes,
                  TagBatch& batch) {
  if (changes.setV1 || changes.setV2 || changes.removeV1 || changes.removeV2 || changes.toUnicode) {
    fail(path,
         "--set-v1, --set-v2, --remove-v1, --remove-v2 and --to-unicode write MP3 files; --set writes the "
         "tag of this file; nothing written");
    return false;
  }
  Mp3File file = openForWriting(path, batch);
  if (!file.isOpen()) return false;
  const OwnTagEdit plan = planOwnTagEdit(
      file, file.openedStatus().st_size, format, [&](TagRecord& record) { apply(*changes.setOwn, record); },
      changes.coding.legacy);
  if (plan.fault.failed()) {
    fail(path, "reading the old tags failed; nothing written", faultText(plan.fault));
    return false;
  }
  if (!plan.recognised) {
    fail(path, "not a file of its type; nothing written");
    return false;
  }
  if (!plan.saved) {
    fail(path, "TagLib cannot write a tag that it reads back into this file; nothing written");
    return false;
  }
  batch.edit(index, std::move(file), plan.edit);
  return true;
}

// Every file's update, as one batch; false when any failed. An MP3 file (or one of no
// format) gets its ID3 tags written, a file of another format its own tag.
bool changeAllTags(const FileList& list, const TagChanges& changes, const TagWriteOptions& writing) {
  bool succeeded = true;
  std::vector<TagUpdate> updates(list.count());
  std::vector<bool> own(list.count(), false);
  TagBatch batch(writing, [&](std::size_t index, const TagUpdateOutcome& outcome) {
    const std::string path = fullPath(list.entries[index]);
    const bool reported =
        own[index] ? reportOwnTag(path, outcome) : reportChange(path, updates[index], outcome, changes);
    succeeded = reported && succeeded;
  });
  const TagChanges id3Changes = withOwnAsV2(changes);
  for (std::size_t index = 0; index < list.count(); ++index) {
    const FileEntry& entry = list.entries[index];
    const AudioFormat format = audioFormatOf(entry.oldName);
    own[index] = format != AudioFormat::mp3 && format != AudioFormat::none;
    const bool handed = own[index] ? changeOwnTag(index, fullPath(entry), format, changes, batch)
                                   : changeTags(index, fullPath(entry), id3Changes, writing, batch, updates);
    if (!handed) succeeded = false;
  }
  batch.finish();
  return succeeded;
}

// --recover: what settling the writes cut short, as the run began, found of the file.
bool recoverFile(const std::string& path, const SettledFiles& settled) {
  const auto found = settled.find(canonicalPath(path).value_or(path));
  const RepairResult repair = found == settled.end() ? RepairResult{} : found->second;
  const char* said = nullptr;
  switch (repair.outcome) {
    case RepairOutcome::nothingToRepair: said = "nothing to recover"; break;
    case RepairOutcome::foundComplete: said = "complete: the new bytes are kept"; break;
    case RepairOutcome::restored: said = "cut short: the old bytes are back"; break;
    case RepairOutcome::changedSince: said = "changed since by another program: kept as it is"; break;
    case RepairOutcome::failed: fail(path, "recovering failed", faultText(repair.fault)); return false;
  }
  writeOut(terminalText(path) + '\t' + said + '\n');
  return true;
}

// Takes an optional sign and then digits only: "17" and "-1" pass, while "1.5", " 17", "-" and an
// empty text do not. The size is not looked at here.
bool isNumber(std::string_view text) {
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

int runTagsCommand(const QStringList& arguments) {
  const QString help = QStringLiteral("help");
  const QString json = QStringLiteral("json");
  const QString set = QStringLiteral("set");
  const QString setV1 = QStringLiteral("set-v1");
  const QString setV2 = QStringLiteral("set-v2");
  const QString removeV1 = QStringLiteral("remove-v1");
  const QString removeV2 = QStringLiteral("remove-v2");
  const QString toUnicode = QStringLiteral("to-unicode");
  const QString inPlace = QStringLiteral("in-place");
  const QString recover = QStringLiteral("recover");
  const QString fromName = QStringLiteral("from-name");
  const QString writeTo = QStringLiteral("write");
  const QString applyFlag = QStringLiteral("apply");
  const QString undo = QStringLiteral("undo");
  QCommandLineParser parser;
  if (const std::optional<QString> error =
          parseCommandLine(parser, Command::tags, QStringList{QStringLiteral("lumo-rename tags")} + arguments))
    return usageError(*error);
  if (parser.isSet(help)) {
    const std::string text = helpText(Command::tags);
    QTextStream(stdout) << QString::fromUtf8(text.data(), qsizetype(text.size()));
    return 0;
  }

  SettingsFlagsResult settingsFlags = readSettingsFlags(parser);
  if (const QString* error = std::get_if<QString>(&settingsFlags)) return usageError(*error);
  AdvancedSettings& settings = std::get<AdvancedSettings>(settingsFlags);
  settings.inPlaceTagWrites = parser.isSet(inPlace) ? 1 : 0;
  TagChanges changes;
  changes.coding = tagCodingOf(settings);
  changes.removeV1 = parser.isSet(removeV1);
  changes.removeV2 = parser.isSet(removeV2);
  changes.toUnicode = parser.isSet(toUnicode);
  for (const auto& [option, v1, target] :
       {std::tuple{&setV1, true, &changes.setV1}, std::tuple{&setV2, false, &changes.setV2},
        std::tuple{&set, false, &changes.setOwn}}) {
    if (!parser.isSet(*option)) continue;
    FieldValues values;
    if (const std::optional<QString> error = readFieldValues(parser.values(*option), v1, values))
      return usageError(*error);
    *target = std::move(values);
  }
  if (changes.setV1 && changes.setV1->contains("genre") && !isNumber((*changes.setV1)["genre"]))
    return usageError(QStringLiteral("the ID3v1 genre is a number"));
  if ((changes.setV1 && changes.removeV1) || ((changes.setV2 || changes.setOwn) && changes.removeV2))
    return usageError(QStringLiteral("a tag cannot be both written and removed"));
  if (changes.toUnicode && (changes.setV1 || changes.setV2 || changes.setOwn || changes.removeV1 || changes.removeV2))
    return usageError(QStringLiteral("--to-unicode goes with no other change"));
  const bool writing =
      changes.setV1 || changes.setV2 || changes.setOwn || changes.removeV1 || changes.removeV2 || changes.toUnicode;
  // The repair without --apply only shows what it would write.
  const bool showing = !writing || (changes.toUnicode && !parser.isSet(applyFlag));
  if (!showing && parser.isSet(json)) return usageError(QStringLiteral("--json only goes with showing tags"));
  if (parser.isSet(recover) && (writing || parser.isSet(json) || parser.isSet(inPlace)))
    return usageError(QStringLiteral("--recover goes with PATH alone"));
  const bool naming = parser.isSet(fromName);
  if ((naming || parser.isSet(undo)) && (writing || parser.isSet(recover)))
    return usageError(QStringLiteral("--from-name and --undo go with no other change"));
  if (!naming && parser.isSet(writeTo)) return usageError(QStringLiteral("--write goes with --from-name"));
  if (!naming && !changes.toUnicode && parser.isSet(applyFlag))
    return usageError(QStringLiteral("--apply goes with --from-name or --to-unicode"));
  const TagWriteOptions options = tagWriteOptionsOf(settings);
  // Writes cut short are settled before anything else reads or writes a file.
  const SettledFiles settled = settleCutShortWrites(options.savedDirectory);
  if (parser.isSet(undo)) {
    if (naming || parser.isSet(json) || !parser.positionalArguments().isEmpty())
      return usageError(QStringLiteral("--undo takes no PATH"));
    return runTagsUndo(options);
  }
  NameTagTarget target = NameTagTarget::id3v2;
  if (naming) {
    const std::string pattern = argumentBytes(parser.value(fromName));
    if (!isValidUtf8(pattern)) return usageError(QStringLiteral("the pattern is not UTF-8"));
    switch (parseNamePattern(pattern).fault) {
      case NamePatternFault::none: break;
      case NamePatternFault::empty:
      case NamePatternFault::noField:
        return usageError(QStringLiteral("the pattern names no field (#1 to #6): there is nothing to take"));
      case NamePatternFault::adjacentFields:
        return usageError(
            QStringLiteral("two fields side by side (as in #1#2) cannot be told apart: put text between them"));
    }
    const QString to = parser.value(writeTo);
    if (to == QStringLiteral("v1"))
      target = NameTagTarget::id3v1;
    else if (to == QStringLiteral("both"))
      target = NameTagTarget::both;
    else if (parser.isSet(writeTo) && to != QStringLiteral("v2"))
      return usageError(QStringLiteral("--write takes v1, v2 or both"));
    if (parser.isSet(applyFlag) && parser.isSet(json))
      return usageError(QStringLiteral("--json only goes with showing tags"));
  }
  if (parser.isSet(inPlace) && !writing && !parser.isSet(applyFlag))
    return usageError(QStringLiteral("--in-place only goes with writing tags"));
  const QStringList paths = parser.positionalArguments();
  if (paths.isEmpty()) return usageError(QStringLiteral("no PATH given"));
  // Settling a write cut short puts bytes back as they were; everything else reads texts.
  if (!parser.isSet(recover) && reportMissingConverter(settings.codePage, "lumo-rename tags")) return exitUsage;

  std::vector<std::string> pathBytes;
  for (const QString& path : paths) pathBytes.push_back(argumentBytes(path));
  FileList list;
  int status = addPathArguments(list, pathBytes) ? 0 : 1;
  if (naming)
    return std::max(status, runTagsFromName(argumentBytes(parser.value(fromName)), target, parser.isSet(applyFlag),
                                            parser.isSet(json), list, changes.coding, options));
  if (parser.isSet(recover)) {
    for (const FileEntry& entry : list.entries)
      if (!recoverFile(fullPath(entry), settled)) status = 1;
    // What could not be settled anywhere (a damaged journal) is a failure of the recovery too.
    for (const auto& [path, result] : settled)
      if (result.outcome == RepairOutcome::failed) status = 1;
    return status;
  }
  if (!writing) return std::max(status, showTags(list, parser.isSet(json), changes.coding, options.savedDirectory));
  if (changes.toUnicode)
    return std::max(status,
                    runTagsToUnicode(list, parser.isSet(applyFlag), parser.isSet(json), changes.coding, options));
  return changeAllTags(list, changes, options) ? status : 1;
}

}  // namespace lumo::cli
