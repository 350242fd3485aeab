#include "cli/list_flags.h"

#include <QStringList>

#include "cli/argument_bytes.h"

namespace lumo::cli {

namespace {

const QString recursiveFlag = QStringLiteral("recursive");
const QString foldersFlag = QStringLiteral("folders");
const QString sortFlag = QStringLiteral("sort");
const QString reverseFlag = QStringLiteral("reverse");

QString keyWords() {
  QStringList words;
  for (const std::string_view name : sortKeyNames) words << QString::fromLatin1(name.data(), name.size());
  return words.join(QStringLiteral("|"));
}

}  // namespace

QList<QCommandLineOption> listFlagDefinitions() {
  return {
      QCommandLineOption(recursiveFlag,
                         QStringLiteral("A directory PATH gives the files of its subfolders too, depth first (links "
                                        "to folders are not followed).")),
      QCommandLineOption(foldersFlag,
                         QStringLiteral("A directory PATH is an entry itself, renamed as a whole (no extension); "
                                        "with --recursive so is every folder below it, and its files come too.")),
      QCommandLineOption(sortFlag,
                         QStringLiteral("Sort the files before the mode runs: by name (natural order), mtime, size, "
                                        "taken (EXIF date taken, else mtime) or track (#4); stable, files without "
                                        "a value last."),
                         keyWords()),
      QCommandLineOption(reverseFlag, QStringLiteral("With --sort: descending.")),
  };
}

ListFlagsResult readListFlags(const QCommandLineParser& parser) {
  ListFlags flags;
  flags.adding.subfolders = parser.isSet(recursiveFlag);
  flags.adding.itself = parser.isSet(foldersFlag);
  flags.reverse = parser.isSet(reverseFlag);
  if (parser.isSet(sortFlag)) {
    const QString value = parser.value(sortFlag);
    flags.sort = sortKeyNamed(value.toStdString());
    if (!flags.sort) return QStringLiteral("--sort takes %1, not '%2'").arg(keyWords(), argumentText(value));
  } else if (flags.reverse) {
    return QStringLiteral("--reverse goes with --sort");
  }
  return flags;
}

bool anyListFlagSet(const QCommandLineParser& parser) {
  for (const QCommandLineOption& definition : listFlagDefinitions())
    if (parser.isSet(definition.names().constFirst())) return true;
  return false;
}

}  // namespace lumo::cli
