// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <variant>

#include "rules/case_mode.h"
#include "rules/encoding_mode.h"
#include "rules/general_mode.h"
#include "rules/insert_mode.h"
#include "rules/mp3_mode.h"
#include "rules/naming_mode.h"
#include "rules/replace_mode.h"

namespace lumo {

// The options of the mode whose page is shown, read from its controls at the moment the
// mode runs. Empty (monostate) runs nothing: a page index that names no mode.
using ModeOptions = std::variant<std::monostate, GeneralOptions, ReplaceOptions, InsertOptions, CaseOptions,
                                 Mp3NamingOptions, EncodingOptions>;

// The mode the options belong to; nothing for monostate.
std::optional<NamingMode> modeOf(const ModeOptions& options);

// modeOf reads the mode off the alternative's index: each mode's options stand right after
// monostate, in the order of the pages.
template <NamingMode mode, typename Options>
inline constexpr bool optionsStandAt =
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(mode) + 1, ModeOptions>, Options>;
static_assert(optionsStandAt<NamingMode::General, GeneralOptions> &&
                  optionsStandAt<NamingMode::ReplaceDelete, ReplaceOptions> &&
                  optionsStandAt<NamingMode::Insert, InsertOptions> && optionsStandAt<NamingMode::Case, CaseOptions> &&
                  optionsStandAt<NamingMode::Mp3Tag, Mp3NamingOptions> &&
                  optionsStandAt<NamingMode::Encoding, EncodingOptions> &&
                  std::variant_size_v<ModeOptions> == static_cast<std::size_t>(NamingMode::Encoding) + 2,
              "the options of the modes must follow the page order");

}  // namespace lumo
