#pragma once

#include <optional>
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

}  // namespace lumo
