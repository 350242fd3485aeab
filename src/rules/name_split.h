// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_list.h"
#include "rules/name_coding.h"
#include "text/file_name_text.h"

namespace lumo {

// A name split at its last ".": the extension keeps its dot. "a.b.mp3" is "a.b" and
// ".mp3"; ".htaccess" is "" and ".htaccess"; "abc." is "abc" and "."; "README" is
// "README" and "".
struct NameParts {
  std::string mainName;
  std::string extension;
};
NameParts splitName(std::string_view name);

// The modes work on characters, whatever the encoding of a name's bytes. splitNames reads
// the names of entries 1..n (UTF-8 as it is, any other name in the file-name code page),
// puts each main name into its entry's newName and returns the extensions; the mode reworks
// both in place, and joinNames writes them back as bytes: in UTF-8, or, when the coding keeps
// the code page, in the encoding the name was read in, a part the mode left as it was with
// its exact bytes and a reworked part with the bytes of every character it kept.
struct NameSplit {
  std::vector<std::string> extensions;  // one per entry, in characters, with the dot
  // How each name was read; empty when all were UTF-8. For a name the code page cannot read,
  // the texts show its bytes as decodeLeniently does.
  std::vector<NameEncoding> encodings;
  std::string codePage;
  bool keepCodePage = false;
};

NameSplit splitNames(FileList& list, std::size_t n, const NameCoding& coding);

// The parts a mode builds from its options alone, without a character of the old name: they
// can be written for a name the code page cannot read, and are then written in UTF-8.
struct RebuiltParts {
  bool mainName = false;
  bool extension = false;
};

// newName = main name + extension for entries 1..n, as bytes. An entry whose new name cannot
// be written (a character the code page cannot hold, or an edit of a name it cannot read)
// gets an empty new name and its codingProblem says why.
void joinNames(FileList& list, const NameSplit& split, std::size_t n, RebuiltParts rebuilt = {});

// Stores a new name built wholly from a mode's options or a file's tags (UTF-8) as the
// entry's newName, in UTF-8 or in the encoding its old name was read in as the coding says,
// with codingProblem as for joinNames. A name that reads as the old one keeps the old bytes;
// an empty name stays empty.
void storeNewName(FileEntry& entry, std::string_view name, const NameCoding& coding);

// True when the text after the last "." of the name equals `extension`, letter case
// aside: hasExtension("song.Mp3", "MP3") holds, hasExtension("mp3", "mp3") does not.
bool hasExtension(std::string_view name, std::string_view extension);

}  // namespace lumo
