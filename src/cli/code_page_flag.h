// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <string>
#include <variant>

namespace lumo::cli {

// "--code-page NAME", for the naming modes and for "tags": the legacy code page of ID3v1
// texts, of ID3v2 texts under encoding 0 and of file names that are not UTF-8 (the window's
// 高级设置). Any name iconv knows, or "auto"; the window's default when it is left out.

// The code page a flag names, spelled as the window's list spells it ("big5" gives "BIG5"),
// or `fallback` when the flag is left out; an error of use for a name iconv does not know.
// `name` is the flag's name without dashes ("code-page", or "from" of --mode encoding).
using CodePageResult = std::variant<std::string, QString>;
CodePageResult readCodePageFlag(const QCommandLineParser& parser, const QString& name, const std::string& fallback);

// The converters of the code page are opened before a command reads a name or a tag: when
// one cannot be (iconv's module for it will not load), every command that reads legacy texts
// or names stops with a message on standard error and exit status 2, rather than show their
// bytes as Latin-1. True when it stopped so; `command` begins the message ("lumo-rename").
bool reportMissingConverter(const std::string& codePage, const char* command);

}  // namespace lumo::cli
