// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// Reads a number the way the option boxes and config.ini values are read.
//
// Leading spaces and tabs are skipped, then an optional "+" or "-", then decimal digits.
// Reading stops at the first character that is not a digit, so everything after the
// integer part is ignored: "3.7" reads 3, "-3.7" reads -3 (a fraction is dropped toward
// zero), "1e2" reads 1 (no exponents), "12abc" reads 12, "+3" reads 3, "-5" reads -5.
// An empty text, or one that does not start with a number ("abc", "-", " x1"), reads 0.
// A value beyond the range of 64 bits saturates to the nearest bound.
std::int64_t readNumber(std::string_view text);

// readNumber clamped to the range of a 32-bit signed integer, for the fields that
// are 32-bit in the settings and the tag formats.
std::int32_t readNumber32(std::string_view text);

// Plain decimal text: no leading zeros, a "-" in front of negative values.
std::string decimalText(std::int64_t value);

}  // namespace lumo
