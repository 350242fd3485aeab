// SPDX-License-Identifier: GPL-3.0-or-later
// "lumo-rename tags PATH…": the tags of audio files of every format, as lines or as JSON.
// An MP3 file shows both of its ID3 tags; a file of another format also its format and its
// own tag (a Vorbis comment, an MP4 item list, an APEv2 tag, …) beside the ID3 tags it may
// carry.

#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/entry_output.h"
#include "cli/fault_text.h"
#include "cli/tag_output.h"
#include "cli/terminal_text.h"
#include "system/cut_short_edits.h"
#include "system/work_in_order.h"
#include "tags/audio_tags.h"
#include "tags/id3/id3v1.h"
#include "text/json_string.h"

namespace lumo::cli {

namespace {

// {"title": …, …} of the fields the tag has, or null.
void appendJsonRecord(std::string& out, const std::optional<TagRecord>& record, bool v1) {
  if (!record) {
    out += "null";
    return;
  }
  out += '{';
  for (const TagFieldName& field : tagFieldNames) {
    if (v1 && !isId3v1Field(field.text)) continue;
    if (out.back() != '{') out += ", ";
    // Field names are plain lower-case words: nothing in them to escape.
    out += '"';
    out += field.name;
    out += "\": ";
    appendJsonString(out, (*record).*field.text);
  }
  out += '}';
}

void appendRecord(std::string& out, std::string_view title, const std::optional<TagRecord>& record, bool v1) {
  out += "  ";
  out += title;
  if (!record) {
    out += ": none\n";
    return;
  }
  out += '\n';
  for (const TagFieldName& field : tagFieldNames) {
    if (v1 && !isId3v1Field(field.text)) continue;
    const std::string& value = (*record).*field.text;
    // One line per field: line breaks of comments are shown as \n, like every control.
    out +=
        "    " + std::string(field.name) + ':' + std::string(16 - field.name.size(), ' ') + terminalText(value) + '\n';
  }
}

// Of an MP3 file, its two ID3 tags; of another, its format first and its own tag last. A
// file of no format (or whose bytes are not of its format) has the format null.
void appendJson(std::string& out, const std::string& path, const AudioTags& tags) {
  out += "{\"path\": ";
  appendJsonString(out, path);
  out += ", \"format\": ";
  if (tags.formatName.empty())
    out += "null";
  else
    appendJsonString(out, tags.formatName);
  out += ", \"v1\": ";
  appendJsonRecord(out, tags.v1, true);
  out += ", \"v2\": ";
  appendJsonRecord(out, tags.v2, false);
  if (tags.format != AudioFormat::mp3 && tags.format != AudioFormat::none) {
    out += ", \"tag\": ";
    appendJsonRecord(out, tags.own, false);
  }
  out += '}';
}

void appendLines(std::string& out, const std::string& path, const AudioTags& tags) {
  out += terminalText(path) + '\n';
  const bool other = tags.format != AudioFormat::mp3 && tags.format != AudioFormat::none;
  if (other) {
    out += "  format: ";
    out += tags.formatName.empty() ? std::string_view("not a file of its type") : tags.formatName;
    out += '\n';
  }
  appendRecord(out, "ID3v1", tags.v1, true);
  appendRecord(out, "ID3v2", tags.v2, false);
  // An AIFF or WAV file's own tag is its ID3v2 tag, shown above already.
  if (other && !(tags.ownKind == TagKind::id3v2 && tags.own == tags.v2))
    appendRecord(out, tagKindName(tags.ownKind).name, tags.own, false);
}

}  // namespace

// Each file's tags are written as soon as they and those before them are read, in the order
// of the list: "[" and one object a line, or the lines of each file. The files are read on
// a few threads at once.
int showTags(const FileList& list, bool json, const TagCoding& coding, const std::string& savedDirectory) {
  int status = 0;
  std::string out = json ? "[" : "";
  bool first = true;
  // Only a file a batch cut short is settled before it is read: they are found once. When
  // there are any, the files are read one after another, so that settling them (which takes
  // each batch's journal) never meets itself.
  const CutShortEdits edits = CutShortEdits::find(savedDirectory);
  workInOrder<AudioTags>(
      list.count(), edits.empty() ? readThreads : 1,
      [&](std::size_t i) {
        const FileEntry& entry = list.entries[i];
        return readAudioTags(entry.directory + entry.oldName, coding.legacy, edits);
      },
      [&](std::size_t i, AudioTags&& tags) {
        const FileEntry& entry = list.entries[i];
        const std::string path = entry.directory + entry.oldName;
        if (!tags.opened) {
          fail(path, "cannot be read");
          status = 1;
          return;
        }
        if (tags.readFault.failed()) {
          fail(path, "reading the tags failed", faultText(tags.readFault));
          status = 1;
          return;
        }
        if (json) {
          out += first ? "\n  " : ",\n  ";
          first = false;
          appendJson(out, path, tags);
        } else {
          appendLines(out, path, tags);
        }
        writeOutWhenFull(out);
      });
  if (json) out += first ? "]\n" : "\n]\n";
  writeOut(out);
  return status;
}

}  // namespace lumo::cli
