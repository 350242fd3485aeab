// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>
#include <string>
#include <variant>

#include "app/app_settings.h"
#include "files/rename_plan.h"
#include "rules/mode_options.h"

namespace lumo::cli {

// The flags of the naming modes: "--mode NAME" and the options of each mode (the rows of
// option_table.h that serve modes), which mirror the controls of its page. A flag left out
// has its control's initial state.

// The options of the mode that --mode names (general when it is left out), or with
// "--scheme NAME" of the scheme saved under that name in the settings file at `configPath`
// (settings/mode_schemes.h), the flags given setting theirs over it; or an error of use: an
// unknown scheme, a flag of another mode, an expression or a pattern that cannot be used.
using ModeFlagsResult = std::variant<ModeOptions, QString>;
ModeFlagsResult readModeFlags(const QCommandLineParser& parser, const std::string& configPath);

// The mp3 mode's "--char-map FROM=TO" (repeatable; the pairs given replace the default
// map) and "--fat-safe", which set how tag texts are made fit for a file name. FROM and TO
// are UTF-8 and may spell characters as "\u{HEX}" (escaped_text.h); FROM is what comes
// before the first "=" that is not its first character, so "==-" maps "=" to "-". An
// error of use, or nothing.
std::optional<QString> readNameCleaningFlags(const QCommandLineParser& parser, AdvancedSettings& settings);

// True when any mode flag, --mode included, was given.
bool anyModeFlagSet(const QCommandLineParser& parser);

// "--order list|auto": the order of the rename pass and of the dry run's conflict check.
using OrderFlagResult = std::variant<RenameOrder, QString>;
OrderFlagResult readOrderFlag(const QCommandLineParser& parser);

}  // namespace lumo::cli
