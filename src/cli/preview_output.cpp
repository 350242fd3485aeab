#include "cli/preview_output.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <string>

#include "cli/terminal_text.h"

namespace lumo::cli {

namespace {

QString jsonText(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void writeOut(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

// "lumo-rename: 旧歌曲一.mp3: no new name: GBK has no form for "𠀀"", the name as its bytes
// (its control characters escaped).
std::string problemLine(const FileEntry& entry) {
  const NameCodingProblem& problem = entry.codingProblem;
  std::string line = "lumo-rename: " + terminalText(entry.oldName) + ": no new name: ";
  if (problem.fault == NameCodingFault::CannotEncode)
    line += problem.codePage + " has no form for \"" + terminalText(problem.characters) + "\"";
  else
    line += "the name does not read as " + problem.codePage;
  return line + "\n";
}

}  // namespace

void printPreview(const FileList& list, bool json, bool tagStatusColumn) {
  if (json) {
    QJsonArray entries;
    for (const FileEntry& entry : list.entries) {
      entries.append(QJsonObject{
          {QStringLiteral("directory"), jsonText(entry.directory)},
          {QStringLiteral("oldName"), jsonText(entry.oldName)},
          {QStringLiteral("newName"), jsonText(entry.newName)},
          {QStringLiteral("tagStatus"), jsonText(entry.tagStatus)},
      });
    }
    const QByteArray document = QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson();
    writeOut(document.toStdString());
    return;
  }
  std::string lines;
  for (const FileEntry& entry : list.entries) {
    lines.append(terminalText(entry.oldName)).append(1, '\t').append(terminalText(entry.newName));
    if (tagStatusColumn) lines.append(1, '\t').append(entry.tagStatus);
    lines.append(1, '\n');
  }
  writeOut(lines);
}

void reportCodingProblems(const FileList& list) {
  std::string lines;
  for (const FileEntry& entry : list.entries)
    if (entry.codingProblem) lines += problemLine(entry);
  std::fflush(stdout);
  std::fwrite(lines.data(), 1, lines.size(), stderr);
}

}  // namespace lumo::cli
