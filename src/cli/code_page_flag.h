#pragma once

#include <QCommandLineParser>
#include <QString>
#include <string>
#include <variant>

namespace lumo::cli {

// "--code-page NAME", for the naming modes and for "tags": the legacy code page of ID3v1
// texts, of ID3v2 texts under encoding 0 and of file names that are not UTF-8 (the window's
// 高级设置). Any name iconv knows; GBK when it is left out.

// The code page a flag names, spelled as the window's list spells it ("big5" gives "BIG5"),
// or `fallback` when the flag is left out; an error of use for a name iconv does not know.
// `name` is the flag's name without dashes ("code-page", or "from" of --mode encoding).
using CodePageResult = std::variant<std::string, QString>;
CodePageResult readCodePageFlag(const QCommandLineParser& parser, const QString& name, const std::string& fallback);

}  // namespace lumo::cli
