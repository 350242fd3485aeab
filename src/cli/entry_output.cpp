// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/entry_output.h"

#include <cstdio>

#include "cli/terminal_text.h"
#include "text/json_string.h"

namespace lumo::cli {

// Renders reported entries as tab-separated lines or as JSON objects. EntriesJsonWriter gathers
// the objects in a buffer: the constructor opens the document, add appends an entry and writes the
// buffer to standard output once it is large, and finish closes the list and writes the rest.
// Without finish the document stays open and its last part unwritten.
void appendEntryLine(std::string& out, const ReportedEntry& entry, bool tagStatusColumn) {
  out.append(terminalText(entry.before)).append(1, '\t').append(terminalText(entry.after));
  // An empty status adds no tab, so in a dry run the tag status or the conflict moves up to the
  // third column.
  if (!entry.status.empty()) out.append(1, '\t').append(entry.status);
  // The mp3 mode's tag status comes after the status, so that the status is the third
  // column in every mode.
  if (tagStatusColumn) out.append(1, '\t').append(entry.tagStatus);
  if (!entry.conflict.empty()) out.append(1, '\t').append(entry.conflict);
  if (!entry.reason.empty()) out.append(1, '\t').append(entry.reason);
  out.append(1, '\n');
}

namespace {

// The last byte of out tells whether a comma is due: after "{" this is the first member. out must
// not be empty, and name is written without escaping.
void appendMember(std::string& out, std::string_view name, std::string_view bytes) {
  out.append(out.back() == '{' ? "\"" : ", \"").append(name).append("\": ");
  appendJsonString(out, bytes);
}

}  // namespace

void appendEntryJson(std::string& out, const ReportedEntry& entry, bool withStatus) {
  out += '{';
  appendMember(out, "directory", entry.directory);
  appendMember(out, "oldName", entry.before);
  appendMember(out, "newName", entry.after);
  appendMember(out, "tagStatus", entry.tagStatus);
  appendMember(out, "conflict", entry.conflict);
  if (withStatus) {
    appendMember(out, "status", entry.status);
    appendMember(out, "reason", entry.reason);
  }
  out += '}';
}

EntriesJsonWriter::EntriesJsonWriter(bool withStatus) : withStatus_(withStatus) { buffer_ = "{\n  \"entries\": ["; }

void EntriesJsonWriter::add(const ReportedEntry& entry) {
  buffer_.append(first_ ? "\n    " : ",\n    ");
  first_ = false;
  appendEntryJson(buffer_, entry, withStatus_);
  writeOutWhenFull(buffer_);
}

void EntriesJsonWriter::finish(std::initializer_list<std::pair<std::string_view, std::size_t>> numbers) {
  // With no entry added, the bracket closes on the same line: "entries": [].
  buffer_.append(first_ ? "]" : "\n  ]");
  for (const auto& [name, number] : numbers)
    buffer_.append(",\n  \"").append(name).append("\": ").append(std::to_string(number));
  buffer_.append("\n}\n");
  writeOut(buffer_);
  buffer_.clear();
}

void writeOut(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

void writeOutWhenFull(std::string& buffer) {
  // Large enough that the writes cost nothing beside the rest.
  constexpr std::size_t bufferSize = 64 * 1024;
  // Tested after a whole entry is added, so a write may be larger than 64 KiB.
  if (buffer.size() < bufferSize) return;
  writeOut(buffer);
  buffer.clear();
}

}  // namespace lumo::cli
