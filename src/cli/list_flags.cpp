// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/list_flags.h"

#include "cli/option_table.h"

namespace lumo::cli {

namespace {

const QString recursiveFlag = QStringLiteral("recursive");
const QString foldersFlag = QStringLiteral("folders");
const QString sortFlag = QStringLiteral("sort");
const QString reverseFlag = QStringLiteral("reverse");

// The words of --sort are the names of the sort keys, in their order.
constexpr bool sortWordsAreTheKeys() {
  std::string_view words = optionWords(Command::naming, "sort");
  for (const std::string_view key : sortKeyNames) {
    if (!words.starts_with(key)) return false;
    words.remove_prefix(key.size());
    if (!words.empty() && words.front() == ' ') words.remove_prefix(1);
  }
  return words.empty();
}
static_assert(sortWordsAreTheKeys(), "--sort takes the sort keys' names");

}  // namespace

ListFlagsResult readListFlags(const QCommandLineParser& parser) {
  ListFlags flags;
  flags.adding.subfolders = parser.isSet(recursiveFlag);
  flags.adding.itself = parser.isSet(foldersFlag);
  flags.reverse = parser.isSet(reverseFlag);
  // The parser has refused a key that is none of the table's words.
  if (parser.isSet(sortFlag))
    flags.sort = sortKeyNamed(parser.value(sortFlag).toStdString());
  else if (flags.reverse)
    return QStringLiteral("--reverse goes with --sort");
  return flags;
}

bool anyListFlagSet(const QCommandLineParser& parser) {
  for (const QString* flag : {&recursiveFlag, &foldersFlag, &sortFlag, &reverseFlag})
    if (parser.isSet(*flag)) return true;
  return false;
}

}  // namespace lumo::cli
