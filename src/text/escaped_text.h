// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// Texts with some characters spelled "\u{HEX}", for places that cannot hold them as they
// are: a line of config.ini (no line break, no "=" or ";" inside a list of pairs, nothing its
// code page lacks), a cell of a table (no line break, no space one could see at an end), a
// command-line argument.
//
// "\u{" followed by one to six hexadecimal digits naming a Unicode scalar value and "}"
// stands for that character; everything else stands for itself, a "\" that begins no such
// escape included, so that "\" and "C:\music" read as they are typed.

// What escapeText spells as an escape, beyond the control characters (U+0000 to U+001F
// and U+007F), which it always does.
struct TextEscapes {
  std::string_view characters = {};  // ASCII characters to escape wherever they stand
  bool edgeSpaces = false;           // a space that begins or ends the text
  // A code page the text is to be stored in: characters it has no form for are escaped.
  std::string_view codePage = {};
};

// Writes UTF-8 text so that unescapeText gives it back: what `escapes` names as "\u{HEX}"
// (upper-case hex), and each "\" that would otherwise begin an escape as "\u{5C}".
std::string escapeText(std::string_view text, const TextEscapes& escapes);

std::string unescapeText(std::string_view text);

}  // namespace lumo
