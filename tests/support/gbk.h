// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "text/gbk.h"

namespace lumo::test {

// The GBK bytes of a UTF-8 text that GBK holds whole, as old Windows programs stored it.
inline std::string gbk(std::string_view utf8) { return utf8ToGbk(utf8).value(); }

}  // namespace lumo::test
