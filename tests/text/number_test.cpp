// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "text/number.h"

namespace lumo {
namespace {

// Checks how a text is read as a whole number: the leading number counts, a fraction is dropped
// toward zero, and what follows is ignored. A text without a number gives 0, and one out of range
// gives the nearest limit instead of wrapping round. The 32-bit reader is checked at its own
// limits.
struct NumberCase {
  const char* name;
  const char* text;
  std::int64_t value;
};

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsAsTheBoxesDo) { EXPECT_EQ(readNumber(GetParam().text), GetParam().value); }

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one more than that of int64Max, so it cannot be read as a positive 64-bit
// number and then negated.
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// Each limit is tested both as itself and from far beyond, which tells reading it from saturating
// at it. "1e2" gives 1 because reading stops at the "e".
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber,
                         testing::Values(NumberCase{"empty", "", 0}, NumberCase{"no_number", "abc", 0},
                                         NumberCase{"plain", "42", 42}, NumberCase{"fraction_dropped", "3.7", 3},
                                         NumberCase{"negative_fraction_toward_zero", "-3.7", -3},
                                         NumberCase{"no_exponent", "1e2", 1},
                                         NumberCase{"trailing_letters", "12abc", 12}, NumberCase{"negative", "-5", -5},
                                         NumberCase{"plus_sign", "+3", 3}, NumberCase{"sign_alone", "-", 0},
                                         NumberCase{"leading_spaces", "  7", 7}, NumberCase{"leading_zeros", "007", 7},
                                         NumberCase{"beyond_32_bits", "4294967296", 4294967296},
                                         NumberCase{"int64_max", "9223372036854775807", int64Max},
                                         NumberCase{"saturates_high", "99999999999999999999", int64Max},
                                         NumberCase{"int64_min", "-9223372036854775808", int64Min},
                                         NumberCase{"saturates_low", "-99999999999999999999", int64Min}),
                         [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST(ReadNumber32, ClampsToThirtyTwoBits) {
  EXPECT_EQ(readNumber32("2147483647"), std::numeric_limits<std::int32_t>::max());
  // One past the largest value must stay at it; a plain cast from 64 bits would turn it into the
  // smallest.
  EXPECT_EQ(readNumber32("2147483648"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(readNumber32("-2147483649"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(readNumber32("12.9"), 12);
}

}  // namespace
}  // namespace lumo
