// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/code_page_flag.h"

#include <cstdio>

#include "cli/argument_bytes.h"
#include "text/code_page.h"

namespace lumo::cli {

// Settles a command's code page in two steps: a given flag is checked and put in its canonical
// spelling, while the fallback is returned unchecked; then the converters are tried. The first
// step hands an error text to its caller, the second prints its own message.
CodePageResult readCodePageFlag(const QCommandLineParser& parser, const QString& name, const std::string& fallback) {
  if (!parser.isSet(name)) return fallback;
  const std::string codePage = argumentBytes(parser.value(name));
  // A code page of the list is one: should iconv fail to open it, converterProblem says so.
  if (!isKnownCodePage(codePage) && !isOfferedCodePage(codePage))
    return QStringLiteral("--%1: '%2' is no code page iconv knows that keeps ASCII as it is")
        .arg(name, argumentText(parser.value(name)));
  return canonicalCodePageName(codePage);
}

bool reportMissingConverter(const std::string& codePage, const char* command) {
  // The message names the page returned here, not the one passed in, since "auto" stands for more
  // than one page.
  const std::optional<std::string> missing = missingConverter(codePage);
  if (!missing) return false;
  std::fprintf(stderr,
               "%s: the converter of code page %s cannot be loaded (iconv could not open its module); nothing was "
               "done. Names and tags in a code page would read wrong without it: mend the system's iconv (gconv) "
               "modules, or choose another code page with --code-page\n",
               command, missing->c_str());
  return true;
}

}  // namespace lumo::cli
