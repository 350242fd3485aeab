// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_list.h"
#include "rules/name_coding.h"
#include "rules/naming_mode.h"

namespace lumo {

// Options of the numbering mode (page "常规"), read from its controls when the mode runs.
struct GeneralOptions {
  ApplyTo applyTo = ApplyTo::FileName;
  std::string namePrefix;
  std::string nameBase;
  std::int64_t nameDigits = 1;
  std::string nameSuffix;
  std::string extPrefix;
  std::string newExt;
  std::string extDigitsText;  // the box's text: an empty box means the extension has no counter
  std::int64_t extDigits = 0;
  std::string extSuffix;
  std::int64_t start = 0;
  std::int64_t increment = 1;
};

// Computes the new names of entries 1..n, names that are not UTF-8 read and written as
// `coding` says. The prefix, base name and suffix of the main name may hold date fields
// (date_fields.h), filled in from each entry's file; an entry whose file cannot be looked
// at then gets no new name.
void applyGeneralMode(FileList& list, const GeneralOptions& options, std::size_t n, const NameCoding& coding);

// Rewrites the first n texts as prefix + base + zero-padded counter + suffix.
void numberNames(std::vector<std::string>& names, const std::string& prefix, const std::string& base,
                 const std::string& suffix, std::int64_t digits, std::int64_t start, std::int64_t increment,
                 std::size_t n);

// The zeros that pad the decimal text of `value` (its "-" counted) to `digits` characters.
std::string zeroPadding(std::int64_t digits, std::int64_t value);

}  // namespace lumo
