// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/replace_mode.h"

#include <utility>
#include <variant>
#include <vector>

#include "rules/name_split.h"
#include "text/case.h"
#include "text/utf8.h"

namespace lumo {

namespace {

void applyRegexReplace(FileList& list, const ReplaceOptions& options, std::size_t n, const NameCoding& coding) {
  const std::variant<RegexReplacer, RegexProblem> made =
      RegexReplacer::make(options.findText, options.replaceText, options.caseSensitive);
  const RegexReplacer* replacer = std::get_if<RegexReplacer>(&made);
  if (!replacer) {
    for (std::size_t k = 0; k < n; ++k) storeNewName(list.entries[k], {}, coding);
    return;
  }
  NameSplit split = splitNames(list, n, coding);
  // Once the engine gives up on one name it is not tried on the others: an expression that
  // backtracks without end would take that long on each of them.
  std::size_t gaveUpAt = n;
  std::string tail;
  for (std::size_t k = 0; k < n && gaveUpAt == n; ++k) {
    bool replaced = true;
    if (options.applyTo != ApplyTo::FileName) {
      std::string& extension = split.extensions[k];
      if (!extension.empty()) {
        // The text behind the dot, so that the dot is never matched and "^" stands after it.
        tail.assign(extension, 1);
        replaced = replacer->replaceAll(tail);
        extension.resize(1);
        extension += tail;
      }
      if (extension == ".") extension.clear();
    }
    if (options.applyTo != ApplyTo::Extension) replaced = replaced && replacer->replaceAll(list.entries[k].newName);
    if (!replaced) gaveUpAt = k;
  }
  joinNames(list, split, n);
  for (std::size_t k = gaveUpAt; k < n; ++k) {
    list.entries[k].newName.clear();
    list.entries[k].noNameReason = NoNameReason::ExpressionGaveUp;
  }
}

}  // namespace

std::optional<RegexProblem> replaceProblem(const ReplaceOptions& options) {
  if (!options.regex || options.findText.empty()) return std::nullopt;
  std::variant<RegexReplacer, RegexProblem> made =
      RegexReplacer::make(options.findText, options.replaceText, options.caseSensitive);
  if (RegexProblem* problem = std::get_if<RegexProblem>(&made)) return std::move(*problem);
  return std::nullopt;
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement,
                       std::int64_t startPosition, bool caseSensitive) {
  // For ".mp3", position 2 skips one character and gives byte offset 1; zero and negative
  // positions search from the start.
  const std::size_t from =
      startPosition <= 1 ? 0 : byteOffsetOfCharacter(text, static_cast<std::size_t>(startPosition - 1));
  std::string result(text.substr(0, from));
  std::size_t at = from;
  while (const auto match = findText(text, find, at, caseSensitive)) {
    result.append(text.substr(at, match->offset - at)).append(replacement);
    // Advances by the match's own length, not find.size(): letters of another case can take a
    // different number of UTF-8 bytes.
    at = match->offset + match->length;
  }
  result.append(text.substr(at));
  return result;
}

void applyReplaceMode(FileList& list, const ReplaceOptions& options, std::size_t n, const NameCoding& coding) {
  if (options.regex && !options.findText.empty()) return applyRegexReplace(list, options, n, coding);
  NameSplit split = splitNames(list, n, coding);
  if (options.applyTo != ApplyTo::Extension) {
    for (std::size_t k = 0; k < n; ++k) {
      std::string& mainName = list.entries[k].newName;
      mainName = replaceAll(mainName, options.findText, options.replaceText, 1, options.caseSensitive);
    }
  }
  if (options.applyTo != ApplyTo::FileName) {
    for (std::string& extension : split.extensions) {
      // From position 2: the dot is never matched or replaced.
      extension = replaceAll(extension, options.findText, options.replaceText, 2, options.caseSensitive);
      // An extension whose whole text was deleted leaves no lone dot behind.
      if (extension == ".") extension.clear();
    }
  }
  joinNames(list, split, n);
}

}  // namespace lumo
