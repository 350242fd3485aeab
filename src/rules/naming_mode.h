// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumo {

// The page index of the tab control "选择夹"; the page shown selects the mode.
enum class NamingMode : int { General = 0, ReplaceDelete = 1, Insert = 2, Case = 3, Mp3Tag = 4, Encoding = 5 };

// Which part of a name a mode works on.
enum class ApplyTo { FileName, Extension, Both };

}  // namespace lumo
