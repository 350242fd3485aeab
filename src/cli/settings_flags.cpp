#include "cli/settings_flags.h"

#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "text/code_page.h"

namespace lumo::cli {

namespace {

const QString detectFlag = QStringLiteral("no-detect-utf8");
const QString v2EncodingFlag = QStringLiteral("v2-encoding");
const QString keepNameCodePageFlag = QStringLiteral("keep-name-code-page");

}  // namespace

QList<QCommandLineOption> settingsFlagDefinitions() {
  return {
      codePageFlagDefinition(),
      QCommandLineOption(detectFlag,
                         QStringLiteral("Read such texts in the code page even when they are valid UTF-8 "
                                        "(without it, UTF-8 with a character beyond ASCII reads as UTF-8).")),
      QCommandLineOption(v2EncodingFlag,
                         QStringLiteral("How tags writes ID3v2 texts that are not ASCII: unicode (UTF-16, the default, "
                                        "read by every program) or legacy (the code page under encoding 0, for old "
                                        "players)."),
                         QStringLiteral("FORM")),
      QCommandLineOption(keepNameCodePageFlag,
                         QStringLiteral("Write a new name for a file whose name is in the code page in that code page "
                                        "(without it, new names are UTF-8).")),
  };
}

SettingsFlagsResult readSettingsFlags(const QCommandLineParser& parser) {
  AdvancedSettings settings;
  const CodePageResult codePage = readCodePageFlag(parser, QStringLiteral("code-page"), settings.codePage);
  if (const QString* error = std::get_if<QString>(&codePage)) return *error;
  settings.codePage = std::get<std::string>(codePage);
  settings.detectUtf8 = parser.isSet(detectFlag) ? 0 : 1;
  settings.keepNameCodePage = parser.isSet(keepNameCodePageFlag) ? 1 : 0;
  if (parser.isSet(v2EncodingFlag)) {
    const QString form = parser.value(v2EncodingFlag);
    if (form == QLatin1String("unicode"))
      settings.v2Encoding = V2TextEncoding::Unicode;
    else if (form == QLatin1String("legacy"))
      settings.v2Encoding = V2TextEncoding::Legacy;
    else
      return QStringLiteral("--v2-encoding takes unicode or legacy, not '%1'").arg(argumentText(form));
  }
  return settings;
}

}  // namespace lumo::cli
