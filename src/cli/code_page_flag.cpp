#include "cli/code_page_flag.h"

#include "cli/argument_bytes.h"
#include "text/code_page.h"

namespace lumo::cli {

CodePageResult readCodePageFlag(const QCommandLineParser& parser, const QString& name, const std::string& fallback) {
  if (!parser.isSet(name)) return fallback;
  const std::string codePage = argumentBytes(parser.value(name));
  if (!isKnownCodePage(codePage))
    return QStringLiteral("--%1: '%2' is no code page iconv knows that keeps ASCII as it is")
        .arg(name, argumentText(parser.value(name)));
  return canonicalCodePageName(codePage);
}

}  // namespace lumo::cli
