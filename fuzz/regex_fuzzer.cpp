// SPDX-License-Identifier: GPL-3.0-or-later
// A regular expression (the bytes before the first NUL) over a text (the rest), every match
// replaced by itself ("$0"): whatever the expression, the text comes back as it was, or the
// engine gave up on it and left it as it was. This holds the replacement loop to its offsets
// through empty matches, look-arounds and bytes that are not UTF-8.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "text/regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view expression = input.substr(0, split);
  const std::string text(split == std::string_view::npos ? input : input.substr(split + 1));
  for (const bool caseSensitive : {false, true}) {
    auto made = lumo::RegexReplacer::make(expression, "$0", caseSensitive);
    const auto* replacer = std::get_if<lumo::RegexReplacer>(&made);
    if (!replacer) continue;
    std::string replaced = text;
    replacer->replaceAll(replaced);
    if (replaced != text) std::abort();
  }
  return 0;
}
