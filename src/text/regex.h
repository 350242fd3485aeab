// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumo {

// Regular expressions over the characters of UTF-8 text (PCRE2, compiled to machine code
// where the platform allows): Perl's syntax, Unicode's classes and properties ("\w" and
// "\d" take Chinese and full-width characters, "\p{Han}" the Chinese ones), and, unless
// matching is case-sensitive, Unicode's case folding.

// Why an expression, or the replacement its matches get, cannot be used.
struct RegexProblem {
  enum class Kind {
    InvalidExpression,  // the engine refused it: `reason` (its English words) at `position`
    MissingGroup,       // the replacement names $`group`, and the expression has `groupCount` groups
  } kind = Kind::InvalidExpression;
  std::string reason;
  std::size_t position = 0;  // 1-based character of the expression where the fault lies
  int group = 0;
  int groupCount = 0;

  bool operator==(const RegexProblem&) const = default;
};

// What the window says of it: "正则表达式有误（第3个字符）：missing closing parenthesis".
std::string regexProblemText(const RegexProblem& problem);

// A replacement text: "$0" stands for the whole match, "$1" to "$9" for the groups (one
// digit each: "$10" is group 1 and a "0"), "$$" for a dollar sign; any other "$" stands for
// itself.
struct RegexReplacement {
  struct Piece {
    std::string text;  // literal text, when group < 0
    int group = -1;
  };
  std::vector<Piece> pieces;
  int highestGroup = -1;  // the highest group named, or -1
};
RegexReplacement parseRegexReplacement(std::string_view replacement);

// An expression and its replacement, ready to be run over many texts. Not to be shared
// between threads: it keeps the engine's work space from one text to the next.
class RegexReplacer {
 public:
  // The replacer, or why it cannot be made.
  static std::variant<RegexReplacer, RegexProblem> make(std::string_view expression, std::string_view replacement,
                                                        bool caseSensitive);

  RegexReplacer(RegexReplacer&&) noexcept;
  RegexReplacer& operator=(RegexReplacer&&) noexcept;
  ~RegexReplacer();

  // Replaces every match in the text, left to right, none overlapping; a replacement is not
  // searched again. After an empty match the next may not be empty at the same place, so
  // "x*" puts its replacement between all characters of "abc" and around them, as Perl
  // does. False, with the text as it was, when the engine gave up on it (an expression
  // that backtracks without end).
  bool replaceAll(std::string& text) const;

 private:
  struct Engine;
  explicit RegexReplacer(std::unique_ptr<Engine> engine);
  std::unique_ptr<Engine> engine_;
};

}  // namespace lumo
