// "--rename" and "--undo": the rename pass and its undo, with the record that lets a
// later run put a pass back.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "files/rename_pass.h"
#include "files/rename_record.h"

namespace lumo::cli {

namespace {

// JSON holds text: a name that is not UTF-8 shows U+FFFD where a byte does not decode.
QString jsonText(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void writeOut(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

QString fromBytes(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

int fail(const QString& message) {
  QTextStream(stderr) << "lumo-rename: " << message << "\n";
  return 1;
}

// One output line or JSON entry: the name before, the name after (or tried), the status.
struct Outcome {
  const FileEntry* entry;
  std::string before;
  std::string after;
};

void appendLine(std::string& out, const Outcome& outcome, bool tagStatusColumn) {
  out.append(terminalText(outcome.before))
      .append(1, '\t')
      .append(terminalText(outcome.after))
      .append(1, '\t')
      .append(outcome.entry->namingStatus);
  // The mp3 mode's tag status comes last, so that the status is the third column in
  // every mode.
  if (tagStatusColumn) out.append(1, '\t').append(outcome.entry->tagStatus);
  out.append(1, '\n');
}

void printJson(const std::vector<Outcome>& outcomes, const PassCounts& counts) {
  QJsonArray entries;
  for (const Outcome& outcome : outcomes) {
    entries.append(QJsonObject{
        {QStringLiteral("directory"), jsonText(outcome.entry->directory)},
        {QStringLiteral("oldName"), jsonText(outcome.before)},
        {QStringLiteral("newName"), jsonText(outcome.after)},
        {QStringLiteral("tagStatus"), jsonText(outcome.entry->tagStatus)},
        {QStringLiteral("status"), jsonText(outcome.entry->namingStatus)},
    });
  }
  const QJsonObject document{
      {QStringLiteral("entries"), entries},
      {QStringLiteral("total"), static_cast<qint64>(counts.total)},
      {QStringLiteral("succeeded"), static_cast<qint64>(counts.succeeded)},
      {QStringLiteral("failed"), static_cast<qint64>(counts.failed())},
  };
  writeOut(QJsonDocument(document).toJson().toStdString());
}

void printSummary(const PassCounts& counts, const char* succeeded) {
  writeOut("total " + std::to_string(counts.total) + ", " + succeeded + " " + std::to_string(counts.succeeded) +
           ", failed " + std::to_string(counts.failed()) + "\n");
}

}  // namespace

int runRenamePass(FileList& list, bool json, bool tagStatusColumn) {
  const std::string recordPath = renameRecordPath();
  if (recordPath.empty())
    return fail(QStringLiteral("no place for the undo record (HOME is not set); nothing renamed"));
  auto record = RenameRecordWriter::begin(recordPath, list);
  if (!record)
    return fail(QStringLiteral("cannot write the undo record %1; nothing renamed").arg(fromBytes(recordPath)));

  std::vector<Outcome> outcomes;
  outcomes.reserve(list.count());
  bool recordKept = true;
  PassProgress progress;
  progress.entryDone = [&](std::size_t index, bool renamed) {
    recordKept = record->recordOutcome(index, renamed) && recordKept;
    const FileEntry& entry = list.entries[index];
    Outcome outcome{&entry, renamed ? entry.undoName : entry.oldName, entry.newName};
    if (!json) {
      // Each line as soon as its file is done, so that a pass cut short shows how far it got.
      std::string line;
      appendLine(line, outcome, tagStatusColumn);
      writeOut(line);
    }
    outcomes.push_back(std::move(outcome));
  };
  const PassCounts counts = renameAll(list, progress);
  recordKept = record->finish() && recordKept;

  if (json)
    printJson(outcomes, counts);
  else
    printSummary(counts, "renamed");
  if (!recordKept) fail(QStringLiteral("the undo record %1 could not be kept up to date").arg(fromBytes(recordPath)));
  return counts.failed() == 0 ? 0 : 1;
}

int runUndo(bool json) {
  const std::string recordPath = renameRecordPath();
  const RenameRecordContents contents = recordPath.empty() ? RenameRecordContents{} : readRenameRecord(recordPath);
  if (contents.status == RenameRecordContents::Status::Missing) return fail(QStringLiteral("no rename pass to undo"));
  if (contents.status == RenameRecordContents::Status::Damaged)
    return fail(QStringLiteral("the undo record %1 is damaged; nothing undone").arg(fromBytes(recordPath)));

  FileList list = undoListFromRecord(contents.entries);
  std::vector<std::string> before;
  before.reserve(list.count());
  for (const FileEntry& entry : list.entries) before.push_back(entry.oldName);
  const PassCounts counts = undoLastRename(list);
  // The record is spent: a second undo would find every name already back.
  removeRenameRecord(recordPath);

  std::vector<Outcome> outcomes;
  outcomes.reserve(list.count());
  for (std::size_t i = 0; i < list.count(); ++i)
    outcomes.push_back({&list.entries[i], std::move(before[i]), list.entries[i].undoName});
  if (json) {
    printJson(outcomes, counts);
  } else {
    std::string lines;
    for (const Outcome& outcome : outcomes) appendLine(lines, outcome, false);
    writeOut(lines);
    printSummary(counts, "restored");
  }
  return counts.failed() == 0 ? 0 : 1;
}

}  // namespace lumo::cli
