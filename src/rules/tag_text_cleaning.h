// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// One row of the character map that texts from tags go through before they stand in a file
// name: every `from` becomes `to`, which may be empty.
struct CharacterMapping {
  std::string from;
  std::string to;

  bool operator==(const CharacterMapping&) const = default;
};

// "/" and "\" become "_": a tag text such as "AC/DC" then makes a name, not a path.
std::vector<CharacterMapping> defaultCharacterMap();

// How the texts of tags are made fit to stand in a file name, so that a name built from
// tags is always one (a "/" of "AC/DC" or of a track "3/12" would make it a path).
//
// Each tag text, before it goes into the pattern (cleanTagText):
//  1. the character map: each place of the text takes the longest `from` that matches
//     there (left to right; a replacement is not looked at again);
//  2. with fatSafe, each character that Windows and FAT/exFAT refuse in a name
//     (< > : " / \ | ? *) becomes "_";
//  3. control characters (U+0000 to U+001F and U+007F) are removed;
//  4. white space (Unicode's, the ideographic space included) is trimmed at both ends.
// The main name that the pattern makes of them (finishTagName), whose literal text keeps
// its spaces ("#1 " gives "Artist .mp3"):
//  5. a leading "." becomes "_", so that the file is not hidden;
//  6. with fatSafe, trailing dots and spaces are removed, and a device name that Windows
//     reserves (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case, alone or
//     before a ".") gets a "_" after it.
struct NameCleaning {
  const std::vector<CharacterMapping>& characterMap;
  bool fatSafe = false;
};

// Appends the cleaned form of a tag text (UTF-8).
void appendCleanTagText(std::string& out, std::string_view text, const NameCleaning& cleaning);
std::string cleanTagText(std::string_view text, const NameCleaning& cleaning);

// Steps 5 and 6 on a main name built from a pattern, in place.
void finishTagName(std::string& mainName, bool fatSafe);

// The track number of a track text: what comes before its "/" ("3/12" gives "3").
std::string_view trackNumberOf(std::string_view track);

// The year of a year text: the first four characters of a full date ("2004-05-01" gives
// "2004"); any other text as it stands.
std::string_view yearOf(std::string_view year);

// Of the characters a control character is: those below U+0020, and U+007F.
constexpr bool isControlCharacter(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace lumo
