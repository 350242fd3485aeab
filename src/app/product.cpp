// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/product.h"

namespace lumo {

// Returns the program's fixed names, with web address and version compiled in; the title is joined
// anew from two of them on each call.
std::string_view productWebAddress() { return LUMO_PRODUCT_WEB_ADDRESS; }

std::string productTitle() { return std::string(productName()).append(" V1.0  ").append(productWebAddress()); }

std::string_view productName() { return "默川更名器"; }

std::string_view softwareName() { return "Lumo批量更名器"; }

std::string_view productVersion() { return LUMO_VERSION; }

}  // namespace lumo
