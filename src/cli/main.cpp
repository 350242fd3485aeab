// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-rename, the command-line front end: the window's naming modes, rename pass, undo
// and tag commands for scripts and terminals.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/product.h"
#include "app/settings_options.h"
#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/help_text.h"
#include "cli/list_flags.h"
#include "cli/mode_flags.h"
#include "cli/path_arguments.h"
#include "cli/preview_output.h"
#include "cli/settings_flags.h"
#include "cli/start_repair.h"
#include "files/auto_order_hint.h"
#include "files/conflict_check.h"
#include "rules/list_sort.h"
#include "rules/preview.h"
#include "settings/settings_file.h"
#include "system/directories.h"
#include "text/code_page.h"

namespace {

using namespace lumo;

constexpr int exitUsage = 2;

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

int usageError(const QString& reason) {
  QTextStream(stderr) << "lumo-rename: " << reason << "\n"
                      << utf8(cli::usageText(cli::Command::naming)) << "Try 'lumo-rename --help' for more.\n";
  return exitUsage;
}

int runNamingCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  if (const std::optional<QString> error = cli::parseCommandLine(parser, cli::Command::naming, arguments))
    return usageError(*error);
  if (parser.isSet(QStringLiteral("help"))) {
    QTextStream(stdout) << utf8(cli::helpText(cli::Command::naming));
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    QTextStream(stdout) << "lumo-rename " << QString::fromUtf8(productVersion().data(), productVersion().size())
                        << "\n";
    return 0;
  }

  cli::SettingsFlagsResult settingsFlags = cli::readSettingsFlags(parser);
  if (const QString* error = std::get_if<QString>(&settingsFlags)) return usageError(*error);
  AdvancedSettings& settings = std::get<AdvancedSettings>(settingsFlags);
  // Only names are written in a code page: this one is the naming command's alone.
  settings.keepNameCodePage = parser.isSet(QStringLiteral("keep-name-code-page")) ? 1 : 0;
  // Tag writes cut short are settled before a pass reads a file.
  (void)cli::settleCutShortWrites(tagWriteOptionsOf(settings).savedDirectory);

  const bool json = parser.isSet(QStringLiteral("json"));
  const QStringList paths = parser.positionalArguments();
  const bool rename = parser.isSet(QStringLiteral("rename"));
  if (parser.isSet(QStringLiteral("undo"))) {
    if (rename || !paths.isEmpty() || cli::anyModeFlagSet(parser) || cli::anyListFlagSet(parser) ||
        parser.isSet(QStringLiteral("order")))
      return usageError(QStringLiteral("--undo takes no PATH, no --rename, no --order, no --sort and no mode options"));
    return cli::runUndo(json);
  }

  cli::ModeFlagsResult mode = cli::readModeFlags(parser, settingsFilePath(configDirectory()));
  if (const QString* error = std::get_if<QString>(&mode)) return usageError(*error);
  const ModeOptions& options = std::get<ModeOptions>(mode);
  // The page 文件名编码 reads names in its own code page.
  const auto* encoding = std::get_if<EncodingOptions>(&options);
  if (cli::reportMissingConverter(encoding ? encoding->fromCodePage : settings.codePage, "lumo-rename"))
    return exitUsage;
  if (const std::optional<QString> error = cli::readNameCleaningFlags(parser, settings)) return usageError(*error);
  const cli::OrderFlagResult order = cli::readOrderFlag(parser);
  if (const QString* error = std::get_if<QString>(&order)) return usageError(*error);
  const cli::ListFlagsResult listFlags = cli::readListFlags(parser);
  if (const QString* error = std::get_if<QString>(&listFlags)) return usageError(*error);
  const cli::ListFlags& listing = std::get<cli::ListFlags>(listFlags);
  if (paths.isEmpty()) return usageError(QStringLiteral("no PATH given"));

  std::vector<std::string> pathBytes;
  for (const QString& path : paths) pathBytes.push_back(cli::argumentBytes(path));
  FileList list;
  const bool allFound = cli::addPathArguments(list, pathBytes, listing.adding);
  const int missingStatus = allFound ? 0 : 1;
  if (listing.sort) sortList(list, *listing.sort, listing.reverse, namingOptionsOf(settings).tags);

  computeNewNames(list, options, list.count(), namingOptionsOf(settings));
  const std::size_t codingProblems = cli::reportCodingProblems(list);
  const bool tagStatusColumn = std::holds_alternative<Mp3NamingOptions>(options);
  if (!rename) {
    // A list of one folder through a listing, so that when its new names are all free it is
    // checked without a plan of the pass, which would take more memory than the list; the
    // plan of a list of many folders reads each one as it goes and keeps no listing.
    const bool oneFolder = std::all_of(list.entries.begin(), list.entries.end(), [&](const FileEntry& entry) {
      return entry.directory == list.entries.front().directory;
    });
    DirectoryListings listings;
    const std::size_t conflicts =
        markConflicts(list, list.count(), std::get<RenameOrder>(order), oneFolder ? &listings : nullptr);
    cli::printPreview(list, json, tagStatusColumn);
    if (std::get<RenameOrder>(order) == RenameOrder::List)
      if (const std::size_t resolved = conflictsTheAutoOrderResolves(list, list.count()); resolved > 0)
        QTextStream(stderr) << "lumo-rename: " << resolved << (resolved == 1 ? " new name is" : " new names are")
                            << " held by files of the list that are renamed later (a swap, a chain or a cycle); "
                               "--order auto renames them as well\n";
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
  // "tags" is a command only as the first argument; after an option it is taken as a PATH, and a
  // file of that name can be given as "./tags". mid(2) drops the program's name and the word
  // itself.
  if (arguments.size() >= 2 && arguments[1] == QStringLiteral("tags")) return cli::runTagsCommand(arguments.mid(2));
  return runNamingCommand(arguments);
}
