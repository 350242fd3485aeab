// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo {

// An INI file kept line by line, so that writing one key leaves every other byte of the
// file as it was: other sections and keys, comments, blank lines, the spacing around
// "=", each line's own ending (CR LF or LF) and a byte order mark.
//
// The file's text is GBK. A file that begins with a UTF-8 byte order mark, or that is
// well-formed UTF-8 holding a multi-byte sequence, was saved by an editor as UTF-8; it is
// read as UTF-8 and stays UTF-8 (with its mark or without) when written.
//
// Reading follows the usual INI rules: "[name]" opens a section, "key=value" is an item,
// a line whose first visible character is ";" or "#" is a comment, and spaces and tabs
// around names and values do not count. Section and key names are compared without
// regard to ASCII letter case; the first section and the first key of a name win.

enum class IniEncoding { Gbk, Utf8 };

struct IniLine {
  std::string raw;     // the line's bytes as on disk, without its ending
  std::string ending;  // "\r\n", "\n", or "" for a last line without one
};

struct IniDocument {
  IniEncoding encoding = IniEncoding::Gbk;
  bool byteOrderMark = false;
  std::vector<IniLine> lines;
};

IniDocument parseIni(std::string_view bytes);
std::string renderIni(const IniDocument& document);

// The value of a key (UTF-8), or nothing when the section or the key is missing.
std::optional<std::string> iniValue(const IniDocument& document, std::string_view section, std::string_view key);

// Every item of the section (the first of that name) in the order of the file, as (key,
// value) pairs in UTF-8; a key that stands twice is there twice. Empty without the section.
std::vector<std::pair<std::string, std::string>> iniItems(const IniDocument& document, std::string_view section);

// Removes the items of the section whose key `which` picks; the other lines stay as they are.
void removeIniItems(IniDocument& document, std::string_view section,
                    const std::function<bool(std::string_view key)>& which);

// Sets a key to a value (UTF-8). An existing item keeps everything up to its value; a
// missing key is added after the last item of its section, a missing section at the end
// of the file. New lines end like the file's first line, or with CR LF in a new file.
void setIniValue(IniDocument& document, std::string_view section, std::string_view key, std::string_view value);

}  // namespace lumo
