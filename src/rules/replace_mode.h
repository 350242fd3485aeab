// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "rules/name_coding.h"
#include "rules/naming_mode.h"
#include "text/regex.h"

namespace lumo {

// Options of the replace/delete mode (page "替换/删除").
struct ReplaceOptions {
  std::string findText;
  std::string replaceText;  // empty: delete
  bool caseSensitive = false;
  ApplyTo applyTo = ApplyTo::FileName;
  // findText is a regular expression (regex.h), and replaceText may name its groups as
  // "$0" to "$9".
  bool regex = false;
};

// Computes the new names of entries 1..n, names that are not UTF-8 read and written as
// `coding` says. An empty findText leaves every name as it is. A regular expression is matched
// against the main name whole and against the extension behind its dot, so that "^" and "$"
// stand at the ends of the part; a name it cannot be run over gets no new name, and when the
// expression cannot be used (replaceProblem) no entry gets one.
void applyReplaceMode(FileList& list, const ReplaceOptions& options, std::size_t n, const NameCoding& coding);

// Why the options cannot be used: an invalid regular expression, or a replacement that
// names a group the expression lacks. Nothing for a plain search.
std::optional<RegexProblem> replaceProblem(const ReplaceOptions& options);

// Replaces every occurrence of `find` that begins at or after the 1-based character
// position `startPosition`, left to right, without overlaps; the result is not searched
// again. Without `caseSensitive` letters match whatever their case (Unicode). An empty
// `find` leaves the text as it is.
std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement,
                       std::int64_t startPosition, bool caseSensitive);

}  // namespace lumo
