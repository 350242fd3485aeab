// lumo-rename, the command-line front end: the window's naming modes, rename pass, undo
// and tag commands for scripts and terminals.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <string>
#include <vector>

#include "app/product.h"
#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "cli/commands.h"
#include "cli/mode_flags.h"
#include "cli/path_arguments.h"
#include "cli/preview_output.h"
#include "cli/settings_flags.h"
#include "cli/terminal_text.h"
#include "files/conflict_check.h"
#include "rules/preview.h"
#include "settings/settings_file.h"
#include "system/directories.h"
#include "text/code_page.h"

namespace {

using namespace lumo;

constexpr int exitUsage = 2;

const char* const usage =
    "Usage:\n"
    "  lumo-rename [MODE OPTIONS] [--scheme NAME] [--order list|auto] [--json] [--rename] PATH...\n"
    "  lumo-rename --undo [--json]\n"
    "  lumo-rename tags [--json] PATH...\n"
    "  lumo-rename tags [--set-v1 FIELD=TEXT]... [--set-v2 FIELD=TEXT]... [--remove-v1] [--remove-v2]\n"
    "                   [--in-place] PATH...\n"
    "  lumo-rename tags --to-unicode [--in-place] PATH...\n"
    "  lumo-rename tags --recover PATH...\n"
    "  lumo-rename --help | --version\n";

const char* const pathHelp =
    "PATH is a file, or a directory whose files (not its subdirectories) are taken in\n"
    "natural name order. Without --rename nothing on disk changes: each file prints\n"
    "OLD<TAB>NEW, and a last column when the new name cannot be taken: exists (a file\n"
    "of the folder has it and stays), duplicate (another file gets it too), invalid,\n"
    "tooLong or sameFile (an earlier PATH is the same file); the exit status is then 1.\n"
    "A file that gets no new name is marked noName, or emptyTags when its tags hold none\n"
    "of the pattern's fields; it is left as it is. With --rename the files are renamed, never\n"
    "replacing an existing file; each prints OLD<TAB>NEW<TAB>STATUS as it is done, with\n"
    "the reason last when it failed. --undo puts the last pass back, also one cut short,\n"
    "of this program or of the window. In --json output a name or path byte that is not\n"
    "UTF-8 is written \\udcXX (surrogate escape): in Python, os.fsencode(json.loads(...))\n"
    "gives back the exact bytes. 'lumo-rename tags --help' tells more of the tag commands.\n";

QCommandLineOption switchFlag(const QStringList& names, const char* description) {
  return QCommandLineOption(names, QString::fromLatin1(description));
}

const QCommandLineOption helpFlag = switchFlag({QStringLiteral("h"), QStringLiteral("help")}, "Show this help.");
const QCommandLineOption versionFlag = switchFlag({QStringLiteral("version")}, "Show the version.");
const QCommandLineOption jsonFlag = switchFlag({QStringLiteral("json")}, "Print JSON instead of lines.");
const QCommandLineOption renameFlag =
    switchFlag({QStringLiteral("rename")}, "Rename the files (without it: only show the new names).");
const QCommandLineOption undoFlag = switchFlag({QStringLiteral("undo")}, "Put back the last rename pass.");

QList<QCommandLineOption> allFlags() {
  QList<QCommandLineOption> flags = {helpFlag, versionFlag, jsonFlag, renameFlag, undoFlag, cli::orderFlagDefinition()};
  flags.append(cli::modeFlagDefinitions());
  flags.append(cli::settingsFlagDefinitions());
  return flags;
}

QString helpText() {
  QString text = QString::fromLatin1(usage) + QStringLiteral("\n") + QString::fromLatin1(pathHelp) +
                 QStringLiteral("\n") + QString::fromLatin1(cli::terminalTextHelp) + QStringLiteral("\nOptions:\n");
  for (const QCommandLineOption& flag : allFlags()) {
    QStringList spelled;
    for (const QString& name : flag.names())
      spelled << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString left = QStringLiteral("  ") + spelled.join(QStringLiteral(", "));
    if (!flag.valueName().isEmpty()) left += QStringLiteral(" ") + flag.valueName();
    text += left.leftJustified(24) + QStringLiteral(" ") + flag.description() + QStringLiteral("\n");
  }
  return text;
}

int usageError(const QString& reason) {
  QTextStream(stderr) << "lumo-rename: " << reason << "\n"
                      << QString::fromLatin1(usage) << "Try 'lumo-rename --help' for more.\n";
  return exitUsage;
}

int runNamingCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addOptions(allFlags());
  if (!parser.parse(arguments)) return usageError(cli::argumentText(parser.errorText()));
  if (parser.isSet(helpFlag)) {
    QTextStream(stdout) << helpText();
    return 0;
  }
  if (parser.isSet(versionFlag)) {
    QTextStream(stdout) << "lumo-rename " << QString::fromUtf8(productVersion().data(), productVersion().size())
                        << "\n";
    return 0;
  }

  cli::SettingsFlagsResult settingsFlags = cli::readSettingsFlags(parser);
  if (const QString* error = std::get_if<QString>(&settingsFlags)) return usageError(*error);
  AdvancedSettings& settings = std::get<AdvancedSettings>(settingsFlags);

  const bool json = parser.isSet(jsonFlag);
  const QStringList paths = parser.positionalArguments();
  if (parser.isSet(undoFlag)) {
    if (parser.isSet(renameFlag) || !paths.isEmpty() || cli::anyModeFlagSet(parser) ||
        parser.isSet(cli::orderFlagDefinition().names().constFirst()))
      return usageError(QStringLiteral("--undo takes no PATH, no --rename, no --order and no mode options"));
    return cli::runUndo(json);
  }

  cli::ModeFlagsResult mode = cli::readModeFlags(parser, settingsFilePath(configDirectory()));
  if (const QString* error = std::get_if<QString>(&mode)) return usageError(*error);
  const ModeOptions& options = std::get<ModeOptions>(mode);
  if (const std::optional<QString> error = cli::readNameCleaningFlags(parser, settings)) return usageError(*error);
  const cli::OrderFlagResult order = cli::readOrderFlag(parser);
  if (const QString* error = std::get_if<QString>(&order)) return usageError(*error);
  if (paths.isEmpty()) return usageError(QStringLiteral("no PATH given"));

  std::vector<std::string> pathBytes;
  for (const QString& path : paths) pathBytes.push_back(cli::argumentBytes(path));
  FileList list;
  const bool allFound = cli::addPathArguments(list, pathBytes);
  const int missingStatus = allFound ? 0 : 1;

  computeNewNames(list, options, list.count(), settings);
  const std::size_t codingProblems = cli::reportCodingProblems(list);
  const bool tagStatusColumn = std::holds_alternative<Mp3NamingOptions>(options);
  if (!parser.isSet(renameFlag)) {
    const std::size_t conflicts = markConflicts(list, list.count(), std::get<RenameOrder>(order));
    cli::printPreview(list, json, tagStatusColumn);
    return conflicts == 0 && codingProblems == 0 ? missingStatus : 1;
  }
  // An empty pass is not run: it would replace the record of the last real pass.
  if (list.count() == 0) {
    QTextStream(stderr) << "lumo-rename: no files to rename\n";
    return 1;
  }
  return std::max(cli::runRenamePass(list, std::get<RenameOrder>(order), json, tagStatusColumn), missingStatus);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("lumo-rename"));
  // Every argument as Latin-1, so that names keep their exact bytes (argument_bytes.h).
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLatin1(argv[i]);
  if (arguments.size() >= 2 && arguments[1] == QStringLiteral("tags")) return cli::runTagsCommand(arguments.mid(2));
  return runNamingCommand(arguments);
}
