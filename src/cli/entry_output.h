#pragma once

#include <QJsonObject>
#include <QString>
#include <string>
#include <string_view>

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
// undo, "status" and "reason", each as jsonText gives it.
QJsonObject entryJson(const ReportedEntry& entry, bool withStatus);

// A path or name (the file system's bytes) as a JSON string's text. Bytes that are not
// valid UTF-8 become the lone surrogates U+DC80..U+DCFF, one per byte (the surrogate-escape
// convention), which the JSON writer spells "\udcXX": os.fsencode(json.loads(…)) in Python
// gives back the exact bytes.
QString jsonText(std::string_view bytes);
void writeOut(const std::string& bytes);

}  // namespace lumo::cli
