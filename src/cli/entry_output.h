#pragma once

#include <QJsonObject>
#include <QString>
#include <string>

namespace lumo::cli {

// One entry as lumo-rename reports it, in a dry run, a rename pass or an undo.
struct ReportedEntry {
  std::string directory;
  std::string before;     // the name it had
  std::string after;      // the name it got, was to get, or (undo) got back
  std::string tagStatus;  // the mp3 mode's "非MP3文件"/"无标签", or empty
  std::string status;     // "更名成功", "撤消失败", …; empty in a dry run
  std::string conflict;   // the dry run's conflict keyword ("exists", …), or empty
  std::string reason;     // why it failed, in the window's words, or empty
};

// "BEFORE<TAB>AFTER", then the status when there is one, the tag status when
// `tagStatusColumn`, and last the conflict or the reason when there is one. Names are
// written as their bytes, with control characters escaped (terminal_text.h).
void appendEntryLine(std::string& out, const ReportedEntry& entry, bool tagStatusColumn);

// {"directory", "oldName", "newName", "tagStatus", "conflict"} and, for a pass or an
// undo, "status" and "reason". JSON holds text: a name that is not UTF-8 shows U+FFFD
// where a byte does not decode.
QJsonObject entryJson(const ReportedEntry& entry, bool withStatus);

QString jsonText(const std::string& bytes);
void writeOut(const std::string& bytes);

}  // namespace lumo::cli
