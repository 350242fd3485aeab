#include "cli/entry_output.h"

#include <cstdio>

#include "cli/terminal_text.h"

namespace lumo::cli {

void appendEntryLine(std::string& out, const ReportedEntry& entry, bool tagStatusColumn) {
  out.append(terminalText(entry.before)).append(1, '\t').append(terminalText(entry.after));
  if (!entry.status.empty()) out.append(1, '\t').append(entry.status);
  // The mp3 mode's tag status comes after the status, so that the status is the third
  // column in every mode.
  if (tagStatusColumn) out.append(1, '\t').append(entry.tagStatus);
  if (!entry.conflict.empty()) out.append(1, '\t').append(entry.conflict);
  if (!entry.reason.empty()) out.append(1, '\t').append(entry.reason);
  out.append(1, '\n');
}

QJsonObject entryJson(const ReportedEntry& entry, bool withStatus) {
  QJsonObject object{
      {QStringLiteral("directory"), jsonText(entry.directory)},
      {QStringLiteral("oldName"), jsonText(entry.before)},
      {QStringLiteral("newName"), jsonText(entry.after)},
      {QStringLiteral("tagStatus"), jsonText(entry.tagStatus)},
      {QStringLiteral("conflict"), jsonText(entry.conflict)},
  };
  if (withStatus) {
    object.insert(QStringLiteral("status"), jsonText(entry.status));
    object.insert(QStringLiteral("reason"), jsonText(entry.reason));
  }
  return object;
}

QString jsonText(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void writeOut(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

}  // namespace lumo::cli
