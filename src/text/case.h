// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// Letter case of UTF-8 text by the Unicode rules (ICU, root locale): accented Latin,
// Greek, Cyrillic and full-width letters change case, characters without case (Chinese,
// digits, punctuation) pass unchanged. A byte that is not part of a well-formed UTF-8
// character (a GBK byte in an old file name) is kept as it is.
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);

// Each word's first character in title case and the rest in lower case, by the same rules.
// Words are split at white space (Unicode's, the ideographic space included), "_", "-" and
// "."; a word that begins with a character without case ("3rd", "周") keeps it as it is.
std::string titleText(std::string_view text);

// Where a match of a pattern lies in the text, in bytes.
struct TextSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// The first occurrence of `pattern` in `text` that begins at or after byte offset `from`
// (a character boundary). Characters are matched whole, so a match never begins or ends
// inside a character. Without `caseSensitive` letters match whatever their case, by
// Unicode simple case folding ("Ä" matches "ä", "Σ" matches "ς", "Ａ" matches "ａ"); a
// byte outside well-formed UTF-8 matches only the same byte. An empty pattern matches
// nothing.
std::optional<TextSpan> findText(std::string_view text, std::string_view pattern, std::size_t from, bool caseSensitive);

// Whether the two texts are the same but for letter case, by the folding findText uses: the
// names a file system that ignores case takes for one.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lumo
