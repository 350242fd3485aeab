// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/insert_mode.h"

#include <limits>
#include <vector>

#include "rules/name_split.h"
#include "text/utf8.h"

namespace lumo {

namespace {

std::string inserted(const std::string& text, InsertPlace place, std::int64_t position, const std::string& insertion) {
  return place == InsertPlace::AtEnd ? text + insertion : insertAtCharacter(text, position, insertion);
}

}  // namespace

void applyInsertMode(FileList& list, const InsertOptions& options, std::size_t n, const NameCoding& coding) {
  // The extension carries its dot, so position 1 as typed is position 2 of the dotted
  // text, and 0 (an empty box) puts the text in front of the dot.
  const std::int64_t extPosition =
      options.extPosition == std::numeric_limits<std::int64_t>::max() ? options.extPosition : options.extPosition + 1;
  NameSplit split = splitNames(list, n, coding);
  for (std::size_t k = 0; k < n; ++k) {
    std::string& mainName = list.entries[k].newName;
    mainName = inserted(mainName, options.namePlace, options.namePosition, options.nameText);
  }
  for (std::string& extension : split.extensions) {
    if (!extension.empty())
      extension = inserted(extension, options.extPlace, extPosition, options.extText);
    else if (!options.extText.empty())
      extension = "." + options.extText;  // a name without extension gets one, wherever it was to go
  }
  joinNames(list, split, n);
}

}  // namespace lumo
