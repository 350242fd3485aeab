// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <QCommandLineOption>

#include "cli/argument_bytes.h"

namespace lumo::cli {

namespace {

// Registers the options of one command from the option table, parses the arguments and then checks
// the values of word options. The table is walked twice because values exist only after parsing.
// The first failure ends the work and is returned as text.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

QCommandLineOption commandLineOption(const OptionRow& row) {
  QStringList names;
  if (row.shortName != 0) names << QString(QLatin1Char(row.shortName));
  names << latin1(row.name);
  return QCommandLineOption(names, QString::fromUtf8(row.help.data(), qsizetype(row.help.size())),
                            latin1(row.argument));
}

}  // namespace

QString wordsError(std::string_view name, std::string_view words, const QString& value) {
  QStringList list = latin1(words).split(QLatin1Char(' '));
  // The last word is split off for the "or": "a b c" gives "a, b or c", and a single word stands
  // alone.
  const QString last = list.takeLast();
  const QString choices = list.isEmpty() ? last : list.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
  return QStringLiteral("--%1 takes %2, not '%3'").arg(latin1(name), choices, argumentText(value));
}

std::optional<QString> parseCommandLine(QCommandLineParser& parser, Command command, const QStringList& arguments) {
  for (const OptionRow& row : optionTable)
    if (belongsTo(row.command, command)) parser.addOption(commandLineOption(row));
  if (!parser.parse(arguments)) return argumentText(parser.errorText());
  for (const OptionRow& row : optionTable) {
    if (!belongsTo(row.command, command) || row.kind != ArgumentKind::word) continue;
    // A repeated option is checked at each occurrence, so a wrong value is reported even when a
    // right one follows.
    for (const QString& value : parser.values(latin1(row.name)))
      if (!containsWord(row.words, argumentBytes(value))) return wordsError(row.name, row.words, value);
  }
  return std::nullopt;
}

}  // namespace lumo::cli
