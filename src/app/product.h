// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// The product web site, a build setting (CMake cache variable LUMO_PRODUCT_WEB_ADDRESS).
std::string_view productWebAddress();

// "默川更名器 V1.0  " (two blanks) followed by the web address: the main window's caption
// and the title of the rename reports. Its first part is productName().
std::string productTitle();
std::string_view productName();

// "Lumo批量更名器": shown by the About window, the title of the tag update messages.
std::string_view softwareName();

// The version of the build, for --version.
std::string_view productVersion();

}  // namespace lumo
