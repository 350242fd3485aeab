// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace lumo {

// Orders names as a file manager shows them: letters without regard to ASCII case, and a
// run of digits as the number it spells, so "2.jpg" comes before "10.jpg". Names that this
// leaves equal ("a1", "A01") are ordered by their bytes, so the order is total.
bool naturalLess(std::string_view a, std::string_view b);

}  // namespace lumo
