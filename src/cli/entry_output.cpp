#include "cli/entry_output.h"

#include <cstdio>

#include "cli/terminal_text.h"
#include "text/utf8.h"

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

QString jsonText(std::string_view bytes) {
  QString text;
  text.reserve(qsizetype(bytes.size()));
  std::size_t at = 0;
  while (at < bytes.size()) {
    // A run of well-formed characters converts at once.
    std::size_t end = at;
    while (end < bytes.size() && isWellFormedAt(bytes, end)) end += characterLength(bytes, end);
    if (end > at) text += QString::fromUtf8(bytes.data() + at, qsizetype(end - at));
    if (end == bytes.size()) break;
    text += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[end])));
    at = end + 1;
  }
  return text;
}

void writeOut(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

}  // namespace lumo::cli
