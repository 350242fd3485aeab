// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/case_mode.h"

#include <vector>

#include "rules/name_split.h"
#include "text/case.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Changes the case of file names part by part: applyCaseMode splits the names, sends each main
// name and then each extension through applyRule with that part's own rule, and joins them again.
// Between split and join the main name stands in the entry's newName and the extension in the
// split, so both steps must cover the same first n entries.
std::string applyRule(std::string_view text, CaseRule rule) {
  switch (rule) {
    case CaseRule::AllUpper: return upperText(text);
    case CaseRule::AllLower: return lowerText(text);
    case CaseRule::FirstUpper: return changeFirstLetter(text, true);
    case CaseRule::FirstLower: return changeFirstLetter(text, false);
    case CaseRule::Keep: break;
    case CaseRule::TitleCase: return titleText(text);
  }
  // Keep leaves the switch by its break and gets an unchanged copy here.
  return std::string(text);
}

}  // namespace

bool isAsciiLetter(std::string_view character) {
  if (character.size() != 1) return false;
  const char upper =
      character[0] >= 'a' && character[0] <= 'z' ? static_cast<char>(character[0] - 'a' + 'A') : character[0];
  return upper >= 'A' && upper <= 'Z';
}

std::string changeFirstLetter(std::string_view text, bool toUpper) {
  std::string result(text);
  // Characters are stepped over whole, so a double-byte character is never split.
  for (std::size_t at = 0; at < text.size(); at += characterLength(text, at)) {
    if (!isAsciiLetter(text.substr(at, characterLength(text, at)))) continue;
    const char c = text[at];
    if (toUpper && c >= 'a' && c <= 'z') result[at] = static_cast<char>(c - 'a' + 'A');
    if (!toUpper && c >= 'A' && c <= 'Z') result[at] = static_cast<char>(c - 'A' + 'a');
    // The first letter ends the search even when it already has the wanted case: "1Abc" with
    // toUpper stays "1Abc", where going on would give "1ABc".
    break;
  }
  return result;
}

void applyCaseMode(FileList& list, const CaseOptions& options, std::size_t n, const NameCoding& coding) {
  NameSplit split = splitNames(list, n, coding);
  for (std::size_t k = 0; k < n; ++k) {
    std::string& mainName = list.entries[k].newName;
    mainName = applyRule(mainName, options.nameRule);
  }
  // The leading dot has no case, so the first letter of ".mp3" is the "m".
  for (std::string& extension : split.extensions) extension = applyRule(extension, options.extRule);
  joinNames(list, split, n);
}

}  // namespace lumo
