// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/settings_flags.h"

#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "cli/command_line.h"
#include "text/code_page.h"

namespace lumo::cli {

namespace {

// Turns the encoding flags of an already parsed command line into an AdvancedSettings value, or
// into the text of a usage error. The code page is read first, so its error is the one told when
// both flags are wrong.
const QString detectFlag = QStringLiteral("no-detect-utf8");
const QString v2EncodingFlag = QStringLiteral("v2-encoding");

}  // namespace

SettingsFlagsResult readSettingsFlags(const QCommandLineParser& parser) {
  AdvancedSettings settings;
  const CodePageResult codePage = readCodePageFlag(parser, QStringLiteral("code-page"), settings.codePage);
  if (const QString* error = std::get_if<QString>(&codePage)) return *error;
  settings.codePage = std::get<std::string>(codePage);
  settings.detectUtf8 = parser.isSet(detectFlag) ? 0 : 1;
  // Without the flag the default encoding stands. The words are compared exactly, so "Unicode"
  // with a capital is an error.
  if (parser.isSet(v2EncodingFlag)) {
    const QString form = parser.value(v2EncodingFlag);
    if (form == QLatin1String("unicode"))
      settings.v2Encoding = V2TextEncoding::Unicode;
    else if (form == QLatin1String("legacy"))
      settings.v2Encoding = V2TextEncoding::Legacy;
    else
      return wordsError("v2-encoding", "unicode legacy", form);
  }
  return settings;
}

}  // namespace lumo::cli
