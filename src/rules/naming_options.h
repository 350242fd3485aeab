// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "rules/tag_text_cleaning.h"
#include "text/code_page.h"

namespace lumo {

// How the MP3 mode makes texts of names out of tags: the code page their legacy texts are
// read in, then the cleaning for a file name (tag_text_cleaning.h).
struct TagNamingOptions {
  LegacyTextReading reading;
  std::vector<CharacterMapping> characterMap = defaultCharacterMap();
  bool fatSafe = false;
  // The state folder, where a pass looks once for edits cut short that it must settle
  // before it reads a file (system/cut_short_edits.h); none: nothing to settle.
  std::string savedDirectory;

  NameCleaning cleaning() const { return {characterMap, fatSafe}; }
  bool operator==(const TagNamingOptions&) const = default;
};

// What a pass of the naming modes takes besides the options of its mode.
struct NamingOptions {
  // The code page names that are not UTF-8 are read in, and whether their new names are
  // written back in it rather than in UTF-8 (name_coding.h).
  std::string nameCodePage{defaultCodePage};
  TagNamingOptions tags;
  bool keepNameCodePage = false;
};

}  // namespace lumo
