// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "cli/option_table.h"

namespace lumo::cli {

// Gives `parser` the options of `command` from the option table and parses `arguments`
// (the first names the program): an error of use, or nothing. Beyond the parser's own
// checks, an option that takes words must be given one of them.
std::optional<QString> parseCommandLine(QCommandLineParser& parser, Command command, const QStringList& arguments);

// "--NAME takes a, b or c, not 'VALUE'": the error of a value that is none of `words`
// (separated by spaces). `value` is an argument as lumo-rename reads it (argument_bytes.h).
QString wordsError(std::string_view name, std::string_view words, const QString& value);

}  // namespace lumo::cli
