// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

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
// undo, "status" and "reason", on one line, each text as appendJsonString writes it.
void appendEntryJson(std::string& out, const ReportedEntry& entry, bool withStatus);

// Writes the object {"entries": [ … ], …} to standard output an entry at a time, so that a
// long list is never held as one document. One entry stands on each line.
class EntriesJsonWriter {
 public:
  explicit EntriesJsonWriter(bool withStatus);
  void add(const ReportedEntry& entry);
  // Closes the list, then the object after the members "name": number given.
  void finish(std::initializer_list<std::pair<std::string_view, std::size_t>> numbers = {});

 private:
  std::string buffer_;
  bool withStatus_;
  bool first_ = true;
};

void writeOut(const std::string& bytes);
// Writes the buffer out and empties it once it holds enough to be worth a write.
void writeOutWhenFull(std::string& buffer);

}  // namespace lumo::cli
