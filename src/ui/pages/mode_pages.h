// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <variant>

#include "app/app_settings.h"
#include "rules/mode_options.h"

class QWidget;

namespace lumo {

class ModePage;

// One page per naming mode, in the order of the tabs, which is that of NamingMode and of
// the alternatives of ModeOptions after monostate.
inline constexpr std::size_t modePageCount = std::variant_size_v<ModeOptions> - 1;
using ModePages = std::array<ModePage*, modePageCount>;

// Makes the pages as children of `parent`. `settings` is the program's (page "常规"
// switches its automatic preview off while it clears its boxes).
ModePages makeModePages(AppSettings& settings, QWidget* parent);

}  // namespace lumo
