// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lumo::cli {

// What the lines of lumo-rename (not its JSON) show of a name or a tag text: its bytes,
// with every control character escaped, so that a crafted name or tag cannot move the
// cursor, retitle the window or otherwise drive the user's terminal, and a name holding a
// tab or a line break cannot break the OLD<TAB>NEW columns:
//
//   tab, line feed, carriage return   \t  \n  \r
//   other C0 controls and DEL         \xHH      (ESC is \x1b)
//   C1 controls (U+0080..U+009F)      \uHHHH
//   the backslash itself              \\ (doubled)
//
// Bytes that are not UTF-8 (an old GBK name) pass unchanged.
std::string terminalText(std::string_view bytes);

}  // namespace lumo::cli
