#pragma once

#include <cstddef>
#include <string>

#include "files/file_list.h"
#include "rules/naming_mode.h"

namespace lumo {

// Options of the replace/delete mode (page "替换/删除").
struct ReplaceOptions {
  std::string findText;
  std::string replaceText;  // empty: delete
  bool caseSensitive = false;
  ApplyTo applyTo = ApplyTo::FileName;
};

// Computes the new names of entries 1..n.
void applyReplaceMode(FileList& list, const ReplaceOptions& options, std::size_t n);

}  // namespace lumo
