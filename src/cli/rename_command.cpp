// SPDX-License-Identifier: GPL-3.0-or-later
// "--rename" and "--undo": the rename pass and its undo, through the record of the last
// pass that the window shares.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/entry_output.h"
#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "files/rename_undo.h"

namespace lumo::cli {

namespace {

// For paths shown in messages: bytes are decoded by the locale, and the result is not used to open
// anything.
QString fromBytes(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Returns the exit status 1 so that a caller can end with "return fail(...)". Two callers drop it,
// because they tell of a problem with the undo record that does not end the command.
int fail(const QString& message) {
  QTextStream(stderr) << "lumo-rename: " << message << "\n";
  return 1;
}

// Why there is no record to write or read, or nothing when there is one.
std::optional<QString> placeProblem(const RecordPlace& place) {
  switch (place.problem) {
    case RecordPlace::Problem::None: return std::nullopt;
    case RecordPlace::Problem::NoHome: return QStringLiteral("no place for the undo record (HOME is not set)");
    case RecordPlace::Problem::NotWritable:
      return QStringLiteral("the state folder %1 is not writable").arg(fromBytes(place.folder));
  }
  return std::nullopt;
}

const QString busyText = QStringLiteral("another rename pass or undo is running, in a window or a terminal");

void finishJson(EntriesJsonWriter& writer, const PassCounts& counts) {
  writer.finish({{"total", counts.total}, {"succeeded", counts.succeeded}, {"failed", counts.failed()}});
}

void printSummary(const PassCounts& counts, const char* succeeded) {
  writeOut("total " + std::to_string(counts.total) + ", " + succeeded + " " + std::to_string(counts.succeeded) +
           ", failed " + std::to_string(counts.failed()) + "\n");
}

// The files of a pass under their temporary names, a line each.
QString inTransitLines(const std::vector<FileInTransit>& files) {
  QString lines;
  for (const FileInTransit& file : files)
    lines +=
        QStringLiteral("\n  %1 (%2 -> %3)").arg(fromBytes(file.path), fromBytes(file.oldName), fromBytes(file.newName));
  return lines;
}

// The last pass did not finish: a new one would replace its record, and whatever of it
// stands under a temporary name would stay there with no undo to find it.
int refuseAfterUnfinished(const UnfinishedPass& last, const std::string& recordPath) {
  QString message = last.undoBegun ? QStringLiteral("the undo of the last rename pass did not finish")
                                   : QStringLiteral("the last rename pass did not finish");
  message += QStringLiteral(" (its record: %1)").arg(fromBytes(recordPath));
  if (!last.inTransit.empty())
    message += QStringLiteral("; its files under a temporary name:%1\n").arg(inTransitLines(last.inTransit));
  else
    message += QStringLiteral(";\n");
  message += QStringLiteral("run 'lumo-rename --undo' to put it back first; nothing renamed");
  return fail(message);
}

// Where the entries were and the new names as they were shown, from before the pass: a file
// it moved into another folder is reported in the folder it came from.
struct Before {
  std::vector<std::string> directories;
  std::vector<std::string> newNames;
};

ReportedEntry renamedEntry(const FileEntry& entry, const Before& before, std::size_t index) {
  // A renamed entry keeps its name before the pass as its undo record; a pass that tried no
  // move keeps no undo record, and the name is as it was.
  const bool renamed = !entry.failure.failed() && !entry.undoName.empty();
  return {before.directories[index], renamed ? entry.undoName : entry.oldName,
          before.newNames[index],    entry.tagStatus,
          entry.namingStatus,        std::string(conflictKeyword(entry.conflict.kind)),
          failureText(entry.failure)};
}

}  // namespace

int runRenamePass(FileList& list, RenameOrder order, bool json, bool tagStatusColumn) {
  const RecordPlace place = renameRecordPlace();
  if (const auto problem = placeProblem(place)) return fail(*problem + QStringLiteral("; nothing renamed"));

  Before before;
  for (const FileEntry& entry : list.entries) {
    before.directories.push_back(entry.directory);
    before.newNames.push_back(shownNewName(list, entry));
  }
  PassProgress progress;
  if (!json) {
    // Each line as soon as its file is done, so that a pass cut short shows how far it got.
    progress.entryDone = [&](std::size_t index, bool) {
      std::string line;
      ReportedEntry reported = renamedEntry(list.entries[index], before, index);
      reported.conflict.clear();
      appendEntryLine(line, reported, tagStatusColumn);
      writeOut(line);
    };
  }
  const PassResult pass = renameAll(list, order, place.path, progress, UnfinishedPassRule::Refuse);
  if (pass.status == PassResult::Status::Busy) return fail(busyText + QStringLiteral("; nothing renamed"));
  if (pass.status == PassResult::Status::Unfinished) return refuseAfterUnfinished(pass.unfinished, place.path);
  if (pass.status == PassResult::Status::RecordUnwritten)
    return fail(QStringLiteral("cannot write the undo record %1; nothing renamed").arg(fromBytes(place.path)));

  if (json) {
    EntriesJsonWriter writer(true);
    for (std::size_t i = 0; i < list.count(); ++i) writer.add(renamedEntry(list.entries[i], before, i));
    finishJson(writer, pass.counts);
  } else {
    printSummary(pass.counts, "renamed");
  }
  if (!pass.recorded)
    QTextStream(stderr) << "lumo-rename: no file needed a new name, so nothing was recorded; --undo still undoes "
                           "the last pass that renamed files\n";
  if (!pass.recordKept)
    fail(QStringLiteral("the undo record %1 could not be kept up to date").arg(fromBytes(place.path)));
  if (!pass.inTransit.empty())
    fail(QStringLiteral("another file took a name while the pass ran, and these files stand under a temporary "
                        "name:%1\n'lumo-rename --undo' puts them back")
             .arg(inTransitLines(pass.inTransit)));
  return pass.counts.failed() == 0 ? 0 : 1;
}

int runUndo(bool json) {
  const RecordPlace place = renameRecordPlace();
  if (const auto problem = placeProblem(place)) return fail(*problem + QStringLiteral("; nothing undone"));
  const UndoResult undo = undoRecordedPass(place.path);
  switch (undo.status) {
    case UndoResult::Status::Done: break;
    case UndoResult::Status::Busy: return fail(busyText + QStringLiteral("; nothing undone"));
    case UndoResult::Status::Missing: return fail(QStringLiteral("no rename pass to undo"));
    case UndoResult::Status::Unreadable:
      return fail(QStringLiteral("the undo record %1 is not a regular file that can be read; nothing undone")
                      .arg(fromBytes(place.path)));
    case UndoResult::Status::Damaged:
      return fail(QStringLiteral("the undo record %1 is damaged; nothing undone").arg(fromBytes(place.path)));
  }
  if (!undo.damagedLines.empty()) {
    QStringList numbers;
    for (const std::size_t line : undo.damagedLines) numbers << QString::number(line);
    fail(QStringLiteral("the undo record %1 has damaged lines, which were skipped: %2; it is kept as it is")
             .arg(fromBytes(place.path), numbers.join(QStringLiteral(", "))));
  }

  std::vector<ReportedEntry> entries;
  for (const UndoneEntry& undone : undo.entries) {
    const bool restored = !undone.failure.failed();
    entries.push_back({undone.directory,
                       undone.before,
                       undone.after,
                       {},
                       std::string(restored ? restoredStatus : restoreFailedStatus),
                       {},
                       failureText(undone.failure)});
  }
  if (json) {
    EntriesJsonWriter writer(true);
    for (const ReportedEntry& entry : entries) writer.add(entry);
    finishJson(writer, undo.counts);
  } else {
    std::string lines;
    for (const ReportedEntry& entry : entries) appendEntryLine(lines, entry, false);
    writeOut(lines);
    printSummary(undo.counts, "restored");
  }
  if (undo.recordKept) {
    QString lines;
    for (const UndoneEntry& undone : undo.entries)
      if (undone.inTransit)
        lines += QStringLiteral("\n  %1 (to be %2)")
                     .arg(fromBytes(undone.directory + undone.before), fromBytes(undone.after));
    fail(QStringLiteral("files stand under a temporary name, since another file has their old name:%1\n"
                        "the record is kept: run 'lumo-rename --undo' again once those names are free")
             .arg(lines));
  }
  return undo.counts.failed() == 0 && undo.damagedLines.empty() ? 0 : 1;
}

}  // namespace lumo::cli
