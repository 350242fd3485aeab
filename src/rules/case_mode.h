// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "rules/name_coding.h"

namespace lumo {

// The spec's four rules, then "不变" (the part left as it is) and "单词首字母大写" (each
// word's first letter upper case, the rest lower case: titleText).
enum class CaseRule { AllUpper, AllLower, FirstUpper, FirstLower, Keep, TitleCase };

// Options of the case mode (page "大小写").
struct CaseOptions {
  CaseRule nameRule = CaseRule::AllUpper;
  CaseRule extRule = CaseRule::AllUpper;
};

// Computes the new names of entries 1..n, names that are not UTF-8 read and written as
// `coding` says. All upper and all lower case and title case follow Unicode; the first-letter
// rules change the first letter A-Z or a-z and nothing else.
void applyCaseMode(FileList& list, const CaseOptions& options, std::size_t n, const NameCoding& coding);

// Changes the case of the first letter A-Z or a-z of the text; the characters before it
// (digits, spaces, Chinese, accented letters) and after it keep theirs. A text without
// such a letter stays as it is.
std::string changeFirstLetter(std::string_view text, bool toUpper);

// True when the one character is a letter A-Z or a-z.
bool isAsciiLetter(std::string_view character);

}  // namespace lumo
