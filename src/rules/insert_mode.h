// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "rules/name_coding.h"

namespace lumo {

enum class InsertPlace { AtPosition, AtEnd };

// Options of the insert mode (page "插入").
struct InsertOptions {
  std::string nameText;
  std::string extText;
  InsertPlace namePlace = InsertPlace::AtPosition;
  std::int64_t namePosition = 1;
  InsertPlace extPlace = InsertPlace::AtPosition;
  std::int64_t extPosition = 1;  // as typed: counted from the first character after the dot
  bool keepConsistent = false;   // the page's "保持一致": it only ties the two text boxes together
};

// Computes the new names of entries 1..n, names that are not UTF-8 read and
// written as `coding` says.
// Positions count characters; a position before the first character puts the text in
// front, one past the end puts it at the end.
void applyInsertMode(FileList& list, const InsertOptions& options, std::size_t n, const NameCoding& coding);

}  // namespace lumo
