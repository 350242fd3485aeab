#include "cli/preview_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "cli/entry_output.h"

namespace lumo::cli {

void printPreview(const FileList& list, bool json, bool tagStatusColumn) {
  QJsonArray entries;
  std::string lines;
  for (const FileEntry& entry : list.entries) {
    const ReportedEntry reported{entry.directory,
                                 entry.oldName,
                                 entry.newName,
                                 entry.tagStatus,
                                 {},
                                 std::string(conflictKeyword(entry.conflict.kind)),
                                 {}};
    if (json)
      entries.append(entryJson(reported, false));
    else
      appendEntryLine(lines, reported, tagStatusColumn);
  }
  if (json) lines = QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson().toStdString();
  writeOut(lines);
}

}  // namespace lumo::cli
