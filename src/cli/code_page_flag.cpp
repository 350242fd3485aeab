/*
 * Defines the code page flag and turns its value into a canonical name. The variant's type carries
 * the outcome: a std::string is a code page, a QString is the message for an error of use.
 */
#include "cli/code_page_flag.h"

#include "cli/argument_bytes.h"
#include "text/code_page.h"

namespace lumo::cli {

QCommandLineOption codePageFlagDefinition() {
  return QCommandLineOption(QStringLiteral("code-page"),
                            QStringLiteral("Code page of ID3v1 texts, of ID3v2 texts under encoding 0 and of file "
                                           "names that are not UTF-8: GBK (default), GB18030, BIG5, SHIFT_JIS, "
                                           "EUC-KR, WINDOWS-1250, WINDOWS-1251, WINDOWS-1252, UTF-8 or any other "
                                           "name iconv knows."),
                            QStringLiteral("NAME"));
}

CodePageResult readCodePageFlag(const QCommandLineParser& parser, const QString& name, const std::string& fallback) {
  // The fallback goes back as given, without the check below.
  if (!parser.isSet(name)) return fallback;
  // The parsed value holds one character per byte, so it becomes bytes again before the lookup.
  const std::string codePage = argumentBytes(parser.value(name));
  if (!isKnownCodePage(codePage))
    return QStringLiteral("--%1: '%2' is no code page iconv knows that keeps ASCII as it is")
        .arg(name, argumentText(parser.value(name)));
  return canonicalCodePageName(codePage);
}

}  // namespace lumo::cli
