// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <variant>

#include "app/app_settings.h"

namespace lumo::cli {

// The settings of the window's 高级设置 that lumo-rename takes as flags, for the naming modes
// and for "tags", each left out at the window's default: --code-page NAME (see
// code_page_flag.h), --no-detect-utf8 and --v2-encoding unicode|legacy.

// The settings the flags give, or an error of use (a code page iconv does not know, an
// encoding that is neither word).
using SettingsFlagsResult = std::variant<AdvancedSettings, QString>;
SettingsFlagsResult readSettingsFlags(const QCommandLineParser& parser);

}  // namespace lumo::cli
