#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "rules/name_coding.h"
#include "rules/naming_mode.h"

namespace lumo {

// Options of the replace/delete mode (page "替换/删除").
struct ReplaceOptions {
  std::string findText;
  std::string replaceText;  // empty: delete
  bool caseSensitive = false;
  ApplyTo applyTo = ApplyTo::FileName;
};

// Computes the new names of entries 1..n, names that are not UTF-8 read and
// written as `coding` says.
void applyReplaceMode(FileList& list, const ReplaceOptions& options, std::size_t n, const NameCoding& coding);

// Replaces every occurrence of `find` that begins at or after the 1-based character
// position `startPosition`, left to right, without overlaps; the result is not searched
// again. Without `caseSensitive` letters match whatever their case (Unicode). An empty
// `find` leaves the text as it is.
std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement,
                       std::int64_t startPosition, bool caseSensitive);

}  // namespace lumo
