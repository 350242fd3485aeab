// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/mode_flags.h"

#include <QStringList>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "cli/command_line.h"
#include "cli/option_table.h"
#include "settings/mode_schemes.h"
#include "system/paths.h"
#include "text/escaped_text.h"
#include "text/number.h"
#include "text/utf8.h"

namespace lumo::cli {

namespace {

// Turns a parsed command line into one finished set of naming options, or into a message saying
// why it cannot be used. readModeFlags picks a row of modeReaders, chooses the options to start
// from, refuses flags that do not serve the mode, and then calls the row's reader, which lays the
// given flags over those options. A saved scheme can replace both the starting options and the
// row, so it is resolved before the flags are checked. Readers report failure by returning nothing
// and filling the shared error string. The name cleaning and order flags are read by separate
// functions that do not depend on the mode.
const QString modeFlag = QStringLiteral("mode");

// The value of a flag as the bytes the shell passed, or `fallback` when it is left out.
std::string text(const QCommandLineParser& parser, const char* name, std::string fallback = {}) {
  // Flag names are plain ASCII literals here, so the Latin-1 conversion gives the exact name. A
  // flag given with an empty value still counts as set and yields an empty text, which is how a
  // text from a scheme can be cleared.
  const QString flag = QString::fromLatin1(name);
  return parser.isSet(flag) ? argumentBytes(parser.value(flag)) : fallback;
}

// Numbers are read as the window reads its boxes: no number reads 0, a fraction is dropped.
std::int64_t number(const QCommandLineParser& parser, const char* name, std::int64_t fallback) {
  const QString flag = QString::fromLatin1(name);
  return parser.isSet(flag) ? readNumber(argumentBytes(parser.value(flag))) : fallback;
}

// The word is a borrowed pointer, so it must outlive the lookup; callers pass string literals.
template <typename T>
struct Choice {
  const char* word;
  T value;
};

// The value of a flag that takes one of a few words; `fallback` when it is left out. The
// parse has checked the word against the flag's row in the option table: `choices` give
// each of those words its meaning.
template <typename T>
std::optional<T> choice(const QCommandLineParser& parser, const char* name, std::initializer_list<Choice<T>> choices,
                        T fallback, QString& error) {
  // An absent flag returns the fallback and leaves the error alone, so an empty optional means
  // failure and never "not given".
  const QString flag = QString::fromLatin1(name);
  if (!parser.isSet(flag)) return fallback;
  const QString value = parser.value(flag);
  std::string words;
  for (const Choice<T>& c : choices) {
    if (value == QLatin1String(c.word)) return c.value;
    // The words are gathered just for the message. The first gets no space before it, so "v1" and
    // "v2" become "v1 v2".
    words += words.empty() ? c.word : std::string(" ") + c.word;
  }
  error = wordsError(name, words, value);
  return std::nullopt;
}

// Shared by the general and replace readers, which pass the value of their starting options as the
// fallback.
std::optional<ApplyTo> applyTo(const QCommandLineParser& parser, ApplyTo fallback, QString& error) {
  return choice<ApplyTo>(parser, "apply-to",
                         {{"name", ApplyTo::FileName}, {"ext", ApplyTo::Extension}, {"both", ApplyTo::Both}}, fallback,
                         error);
}

// The flag's name is a parameter because the name and the extension take the same words through
// separate flags, and the message must name the right one.
std::optional<CaseRule> caseRule(const QCommandLineParser& parser, const char* name, CaseRule fallback,
                                 QString& error) {
  return choice<CaseRule>(parser, name,
                          {{"upper", CaseRule::AllUpper},
                           {"lower", CaseRule::AllLower},
                           {"first-upper", CaseRule::FirstUpper},
                           {"first-lower", CaseRule::FirstLower},
                           {"keep", CaseRule::Keep},
                           {"title", CaseRule::TitleCase}},
                          fallback, error);
}

// "--name-at N|end": a position, or the end of the text; left out, as it was.
void insertPlace(const QCommandLineParser& parser, const char* name, InsertPlace& place, std::int64_t& position) {
  const QString flag = QString::fromLatin1(name);
  if (!parser.isSet(flag)) return;
  if (parser.value(flag) == QLatin1String("end")) {
    // The position keeps its earlier number, since the place alone now decides. A later "--name-at
    // 5" would set both the place and the number 5.
    place = InsertPlace::AtEnd;
    return;
  }
  place = InsertPlace::AtPosition;
  position = number(parser, name, position);
}

// A switch: on when given, otherwise as it was.
bool isOn(const QCommandLineParser& parser, const char* name, bool fallback) {
  // A switch that a scheme has saved as on stays on: leaving the flag out cannot turn it off.
  return parser.isSet(QString::fromLatin1(name)) || fallback;
}

// Each reader takes the options its flags start from (the page's initial state, or a saved
// scheme) and sets what the flags given say.
std::optional<ModeOptions> readGeneral(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
  // The base must hold the alternative that belongs to this reader's page, or std::get throws.
  // readModeFlags keeps the two in step by taking the base from the chosen row's page or from the
  // scheme found for it.
  GeneralOptions options = std::get<GeneralOptions>(base);
  const auto part = applyTo(parser, options.applyTo, error);
  if (!part) return std::nullopt;
  options.applyTo = *part;
  options.namePrefix = text(parser, "prefix", options.namePrefix);
  options.nameBase = text(parser, "base", options.nameBase);
  options.nameDigits = number(parser, "digits", options.nameDigits);
  options.nameSuffix = text(parser, "suffix", options.nameSuffix);
  options.extPrefix = text(parser, "ext-prefix", options.extPrefix);
  options.newExt = text(parser, "new-ext", options.newExt);
  options.extDigitsText = text(parser, "ext-digits", options.extDigitsText);
  // The count is derived again from the text even when the flag is left out, so the two fields
  // agree whichever source the text came from. With "--ext-digits 3" the text is "3" and the
  // number 3.
  options.extDigits = readNumber(options.extDigitsText);
  options.extSuffix = text(parser, "ext-suffix", options.extSuffix);
  options.start = number(parser, "start", options.start);
  options.increment = number(parser, "increment", options.increment);
  return options;
}

std::optional<ModeOptions> readReplace(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
  ReplaceOptions options = std::get<ReplaceOptions>(base);
  const auto part = applyTo(parser, options.applyTo, error);
  if (!part) return std::nullopt;
  options.applyTo = *part;
  options.findText = text(parser, "find", options.findText);
  options.replaceText = text(parser, "replace-with", options.replaceText);
  options.caseSensitive = isOn(parser, "case-sensitive", options.caseSensitive);
  options.regex = isOn(parser, "regex", options.regex);
  // The check runs on the merged options, not on the flags alone: a new --replace-with may name a
  // group that the expression kept from a scheme does not have.
  if (const std::optional<RegexProblem> problem = replaceProblem(options)) {
    // A missing group is described by its number and the group count, other problems by a reason
    // and a position, so the kind decides which fields are read.
    if (problem->kind == RegexProblem::Kind::MissingGroup)
      error = QStringLiteral("--replace-with names $%1, and the expression of --find has %2 group(s)")
                  .arg(problem->group)
                  .arg(problem->groupCount);
    else
      error = QStringLiteral("--find is no regular expression: %1 (at character %2)")
                  .arg(QString::fromStdString(problem->reason))
                  .arg(problem->position);
    return std::nullopt;
  }
  return options;
}

// The error parameter is unnamed because nothing here can fail; it stays so that the signature
// fits the function pointer in ModeReader.
std::optional<ModeOptions> readInsert(const QCommandLineParser& parser, const ModeOptions& base, QString&) {
  InsertOptions options = std::get<InsertOptions>(base);
  options.nameText = text(parser, "name-text", options.nameText);
  options.extText = text(parser, "ext-text", options.extText);
  insertPlace(parser, "name-at", options.namePlace, options.namePosition);
  insertPlace(parser, "ext-at", options.extPlace, options.extPosition);
  return options;
}

std::optional<ModeOptions> readCase(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
  const CaseOptions& from = std::get<CaseOptions>(base);
  const auto nameRule = caseRule(parser, "name-case", from.nameRule, error);
  // Returning at the first bad word keeps its message from being overwritten by the second lookup.
  if (!nameRule) return std::nullopt;
  const auto extRule = caseRule(parser, "ext-case", from.extRule, error);
  if (!extRule) return std::nullopt;
  return CaseOptions{*nameRule, *extRule};
}

std::optional<ModeOptions> readMp3(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
  Mp3NamingOptions options = std::get<Mp3NamingOptions>(base);
  // The words stand for a bool: "v1" gives true and "v2" false.
  const auto preferV1 = choice<bool>(parser, "prefer", {{"v1", true}, {"v2", false}}, options.preferV1, error);
  if (!preferV1) return std::nullopt;
  options.preferV1 = *preferV1;
  options.pattern = text(parser, "pattern", options.pattern);
  options.trackDigits = number(parser, "track-digits", options.trackDigits);
  if (parser.isSet(QStringLiteral("into"))) {
    // The record of the pass holds absolute paths, whatever the working directory of the undo.
    const std::string into = argumentBytes(parser.value(QStringLiteral("into")));
    // The canonical path is preferred. When it cannot be had, the absolute path is tried instead
    // before the flag is refused.
    std::optional<std::string> folder = into.empty() ? std::nullopt : canonicalPath(into);
    if (!folder) folder = absolutePath(into);
    // The empty value is tested again because the fallback above runs for it too, and whatever
    // that returns must not be accepted as a folder.
    if (!folder || into.empty()) {
      error = QStringLiteral("--into takes a folder");
      return std::nullopt;
    }
    // The stored folder ends in exactly the slash it needs: "/music" becomes "/music/", while
    // "/music/" and "/" stay as they are.
    if (!folder->ends_with('/')) *folder += '/';
    options.targetFolder = std::move(*folder);
  }
  // Checked after the flags are merged, so a pattern that comes from a scheme passes the same test
  // as one given by --pattern.
  if (const std::optional<PatternProblem> problem = mp3PatternProblem(options)) {
    // By PatternProblem::Kind.
    static constexpr const char* faults[] = {"the \"[\" at character %1 has no \"]\"",
                                             "the \"]\" at character %1 has no \"[\" before it",
                                             "the \"[\" at character %1 stands inside another pair of brackets"};
    // The kind is used directly as an array index, so the texts must stay in the order of the
    // enumerators, and a new enumerator needs a text here. The inner arg fills in the position
    // first; the finished sentence then goes into the outer message.
    error = QStringLiteral("--pattern: %1 (a bracket itself is written \\[ or \\])")
                .arg(QString::fromLatin1(faults[static_cast<int>(problem->kind)]).arg(problem->position));
    return std::nullopt;
  }
  return options;
}

// --from left out reads names in the code page the options start from: that of the scheme,
// or of --code-page, as the page 文件名编码 starts with the code page of the window's 高级设置.
std::optional<ModeOptions> readEncoding(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
  const CodePageResult codePage =
      readCodePageFlag(parser, QStringLiteral("from"), std::get<EncodingOptions>(base).fromCodePage);
  if (const QString* message = std::get_if<QString>(&codePage)) {
    error = *message;
    return std::nullopt;
  }
  // The code page is this mode's single option, so the result is built new instead of copied from
  // the base and changed.
  return EncodingOptions{std::get<std::string>(codePage)};
}

// The reader of each mode, by the word of --mode, with the page of the mode.
struct ModeReader {
  const char* mode;
  NamingMode page;
  // A reader returns the finished options, or nothing after setting the error, which the caller
  // then shows as it stands.
  std::optional<ModeOptions> (*read)(const QCommandLineParser&, const ModeOptions& base, QString& error);
};

// Two words, "mp3" and "tags", share a page and a reader. They remain separate rows because flags
// are checked against the word, not the page.
constexpr ModeReader modeReaders[] = {
    {"general", NamingMode::General, readGeneral},
    {"replace", NamingMode::ReplaceDelete, readReplace},
    {"insert", NamingMode::Insert, readInsert},
    {"case", NamingMode::Case, readCase},
    {"mp3", NamingMode::Mp3Tag, readMp3},
    {"tags", NamingMode::Mp3Tag, readMp3},
    {"encoding", NamingMode::Encoding, readEncoding},
};

constexpr bool everyModeHasOneReader() {
  const std::string_view words = optionWords(Command::naming, "mode");
  std::size_t modes = 0;
  forEachWord(words, [&](std::string_view) { ++modes; });
  // Both tests are needed. The count catches a word added to the option table without a reader,
  // and the membership test below catches a reader whose word is misspelt.
  if (modes != std::size(modeReaders)) return false;
  for (const ModeReader& reader : modeReaders)
    if (!containsWord(words, reader.mode)) return false;
  return true;
}
static_assert(everyModeHasOneReader(), "each word of --mode has its reader, and each reader its word");

// Returns a pointer into the static table, valid for the whole run, or null for an unknown word.
const ModeReader* readerOf(std::string_view mode) {
  for (const ModeReader& reader : modeReaders)
    if (mode == reader.mode) return &reader;
  return nullptr;
}

// The options a saved scheme gives, and the reader of its mode: that of --mode, or of the
// one page that has a scheme of the name. An error of use when there is none, or more than one.
std::variant<std::pair<ModeOptions, const ModeReader*>, QString> schemeOfFlag(const QCommandLineParser& parser,
                                                                              const std::string& configPath) {
  const QString value = parser.value(QStringLiteral("scheme"));
  // The bytes serve the lookup, while the QString is kept for the messages.
  const std::string name = argumentBytes(value);
  std::vector<const ModeReader*> readers;
  if (parser.isSet(modeFlag)) {
    // readModeFlags has already refused an unknown mode, so the pointer is not null here; the loop
    // below dereferences it without a test.
    readers.push_back(readerOf(argumentBytes(parser.value(modeFlag))));
  } else {
    for (const NamingMode page : modesWithScheme(configPath, name))
      for (const ModeReader& reader : modeReaders)
        if (reader.page == page) readers.push_back(&reader);
  }
  QStringList words;
  for (const ModeReader* reader : readers) words << QString::fromLatin1(reader->mode);
  // Ambiguity is settled before the scheme is loaded, since loading needs one page.
  if (readers.size() > 1)
    return QStringLiteral("the scheme '%1' is saved for the modes %2; say which with --mode")
        .arg(argumentText(value), words.join(QStringLiteral(", ")));
  // Having no reader and finding no scheme under the name both end as an empty optional, so one
  // message covers the two.
  const std::optional<ModeOptions> options =
      readers.empty() ? std::nullopt : savedScheme(configPath, readers.front()->page, name);
  if (!options) {
    const QString of = parser.isSet(modeFlag) ? QStringLiteral(" of --mode %1").arg(words.value(0)) : QString();
    return QStringLiteral("no scheme '%1'%2 in %3").arg(argumentText(value), of, QString::fromStdString(configPath));
  }
  return std::pair(*options, readers.front());
}

}  // namespace

std::optional<QString> readNameCleaningFlags(const QCommandLineParser& parser, AdvancedSettings& settings) {
  // Written in both cases, so a flag left out sets 0 whatever the settings held before.
  settings.fatSafeNames = parser.isSet(QStringLiteral("fat-safe")) ? 1 : 0;
  const QString flag = QStringLiteral("char-map");
  if (!parser.isSet(flag)) return std::nullopt;
  // Cleared once before the loop, so repeated flags add up while the previous map goes. Without
  // the flag, the return above leaves that map untouched.
  settings.nameCharacterMap.clear();
  for (const QString& value : parser.values(flag)) {
    const std::string pair = argumentBytes(value);
    // The search starts at the second byte: "a=b=c" maps "a" to "b=c", while "=x" and an empty
    // value find no separator and are refused. Searching bytes cannot split a character, as "="
    // never occurs inside a UTF-8 sequence.
    const std::size_t equals = pair.find('=', 1);
    if (equals == std::string::npos)
      return QStringLiteral("--char-map takes FROM=TO, not '%1'").arg(argumentText(value));
    if (!isValidUtf8(pair)) return QStringLiteral("--char-map takes UTF-8 text");
    // Escapes are decoded after the split, so an "=" spelled as an escape is not taken for the
    // separator.
    settings.nameCharacterMap.push_back({unescapeText(pair.substr(0, equals)), unescapeText(pair.substr(equals + 1))});
  }
  return std::nullopt;
}

bool anyModeFlagSet(const QCommandLineParser& parser) {
  // Asking the table means that a new row with modes is covered without a change here. The names
  // "mode" and "scheme" are listed by hand so that they count whatever their rows say of modes.
  for (const OptionRow& row : optionTable)
    if (row.command == Command::naming && (!row.modes.empty() || row.name == "mode" || row.name == "scheme") &&
        parser.isSet(QString::fromLatin1(row.name.data(), qsizetype(row.name.size()))))
      return true;
  return false;
}

OrderFlagResult readOrderFlag(const QCommandLineParser& parser) {
  QString error;
  const auto order = choice<RenameOrder>(parser, "order", {{"list", RenameOrder::List}, {"auto", RenameOrder::Auto}},
                                         RenameOrder::List, error);
  // The error is a plain QString and the value a RenameOrder, so the type held by the variant
  // tells the caller which one it got.
  if (!order) return error;
  return *order;
}

ModeFlagsResult readModeFlags(const QCommandLineParser& parser, const std::string& configPath) {
  // With --scheme and no --mode, "general" is just provisional: the scheme's own mode replaces it
  // below.
  QString mode = parser.isSet(modeFlag) ? parser.value(modeFlag) : QStringLiteral("general");
  std::string modeWord = argumentBytes(mode);
  const ModeReader* chosen = readerOf(modeWord);
  if (!chosen) return wordsError("mode", optionWords(Command::naming, "mode"), mode);

  ModeOptions base = pageInitialOptions(chosen->page);
  if (parser.isSet(QStringLiteral("scheme"))) {
    auto scheme = schemeOfFlag(parser, configPath);
    if (const QString* error = std::get_if<QString>(&scheme)) return *error;
    std::tie(base, chosen) = std::get<std::pair<ModeOptions, const ModeReader*>>(std::move(scheme));
    // The word and its QString must follow the new reader, because the flag check and its message
    // use them. Left at "general", they would judge the flags by the wrong mode.
    modeWord = chosen->mode;
    mode = QString::fromLatin1(chosen->mode);
  } else if (chosen->page == NamingMode::Encoding) {
    // The page 文件名编码 starts with the code page of the window's 高级设置.
    const CodePageResult codePage = readCodePageFlag(parser, QStringLiteral("code-page"), std::string(defaultCodePage));
    if (const QString* error = std::get_if<QString>(&codePage)) return *error;
    // readEncoding takes this as its fallback, so --from wins over --code-page, which wins over
    // the default. A scheme skips this branch and brings its own code page.
    base = EncodingOptions{std::get<std::string>(codePage)};
  }

  // Runs before the reader, which looks up its own flags alone and would pass over a foreign one
  // in silence.
  for (const OptionRow& row : optionTable) {
    const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
    if (row.command == Command::naming && !servesMode(row, modeWord) && parser.isSet(name))
      return QStringLiteral("--%1 does not apply to --mode %2").arg(name, mode);
  }
  QString error;
  std::optional<ModeOptions> options = chosen->read(parser, base, error);
  if (!options) return error;
  return *options;
}

}  // namespace lumo::cli
