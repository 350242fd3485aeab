// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The INFO list of a RIFF file (a WAV file's LIST chunk of type "INFO"): fields of a
// four-letter ID and a text each, in the code page of the machine that wrote them (Windows
// and old Windows taggers) or in UTF-8 (ffmpeg), nowhere said which. TagLib finds the chunk;
// its texts are read here from their bytes, as every legacy text is (decodeLegacyText), and
// written here so that a field the user did not change keeps its bytes.

struct InfoField {
  std::string id;          // four printable ASCII characters ("INAM")
  std::string data;        // the field's stored bytes, its zero terminator included when it has one
  std::size_t offset = 0;  // of the field's header, in the list's bytes
  std::size_t length = 0;  // of the header, the data and the pad byte after odd data
  bool cut = false;        // its size runs past the list: it holds what there is
  // The text: the data up to the first zero byte.
  std::string_view text() const { return std::string_view(data).substr(0, data.find('\0')); }
};

// The fields of `list`, the LIST chunk's data: "INFO" and the fields. Nothing when it does
// not begin with "INFO". Broken input is read as far as it makes sense, never past the bytes:
// - a field whose size runs past the list is cut to the list and is its last field (a file
//   cut short in its INFO chunk);
// - four bytes that are no field ID (a byte outside printable ASCII) end the walk: padding
//   or garbage behind the last field, which a write leaves as it stands;
// - a pad byte missing after odd data at the very end is no fault.
std::optional<std::vector<InfoField>> parseInfoList(std::string_view list);

// A field's new text, or nothing to remove the field.
struct InfoText {
  std::string_view id;
  std::optional<std::string> text;
};

// The list `old` (the LIST chunk's data; empty for a file without one) with the texts set:
// a field of an ID the list has gets the text in the place of its first field of that ID
// (and loses the others); one it lacks is added at the end; a text of nothing takes the
// field's ID away. Every other byte stays as it was. A text is stored with its zero
// terminator and padded to an even length. New fields go in front of what no reader would
// find them behind: garbage after the last field, and a field cut short, whose size would
// take them in.
std::string editedInfoList(std::string_view old, const std::vector<InfoText>& texts);

}  // namespace lumo
