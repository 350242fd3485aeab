// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number.h"

#include <limits>

namespace lumo {

// Parses decimal text into saturating 64-bit and 32-bit integers, and writes integers back as
// text. The 32-bit reader clamps the 64-bit result, so both follow the same parsing rules.
std::int64_t readNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate toward the sign so that the most negative value is reachable.
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (negative) {
      // Tests before multiplying, since signed overflow is undefined. With value at
      // -922337203685477580, a digit 8 passes and reaches exactly min, while a 9 makes the bound
      // -922337203685477579 and returns min early.
      if (value < (min + digit) / 10) return min;
      value = value * 10 - digit;
    } else {
      if (value > (max - digit) / 10) return max;
      value = value * 10 + digit;
    }
  }
  return value;
}

std::int32_t readNumber32(std::string_view text) {
  const std::int64_t value = readNumber(text);
  // "3000000000" fits in 64 bits and is clamped here to 2147483647 instead of wrapping in the
  // cast.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::string decimalText(std::int64_t value) { return std::to_string(value); }

}  // namespace lumo
