#include "cli/mode_flags.h"

#include <QStringList>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "settings/mode_schemes.h"
#include "text/escaped_text.h"
#include "text/number.h"
#include "text/utf8.h"

namespace lumo::cli {

namespace {

const QString modeFlag = QStringLiteral("mode");
const QString schemeFlag = QStringLiteral("scheme");

QCommandLineOption valueFlag(const char* name, const char* valueName, const char* description) {
  return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description), QString::fromLatin1(valueName));
}

QCommandLineOption switchFlag(const char* name, const char* description) {
  return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description));
}

// The value of a flag as the bytes the shell passed, or `fallback` when it is left out.
std::string text(const QCommandLineParser& parser, const char* name, std::string fallback = {}) {
  const QString flag = QString::fromLatin1(name);
  return parser.isSet(flag) ? argumentBytes(parser.value(flag)) : fallback;
}

// Numbers are read as the window reads its boxes: no number reads 0, a fraction is dropped.
std::int64_t number(const QCommandLineParser& parser, const char* name, std::int64_t fallback) {
  const QString flag = QString::fromLatin1(name);
  return parser.isSet(flag) ? readNumber(argumentBytes(parser.value(flag))) : fallback;
}

template <typename T>
struct Choice {
  const char* word;
  T value;
};

// The value of a flag that takes one of a few words; `fallback` when it is left out.
template <typename T>
std::optional<T> choice(const QCommandLineParser& parser, const char* name, std::initializer_list<Choice<T>> choices,
                        T fallback, QString& error) {
  const QString flag = QString::fromLatin1(name);
  if (!parser.isSet(flag)) return fallback;
  const QString value = parser.value(flag);
  QStringList words;
  for (const Choice<T>& c : choices) {
    if (value == QLatin1String(c.word)) return c.value;
    words << QString::fromLatin1(c.word);
  }
  const QString last = words.takeLast();
  error = QStringLiteral("--%1 takes %2 or %3, not '%4'")
              .arg(flag, words.join(QStringLiteral(", ")), last, argumentText(value));
  return std::nullopt;
}

std::optional<ApplyTo> applyTo(const QCommandLineParser& parser, ApplyTo fallback, QString& error) {
  return choice<ApplyTo>(parser, "apply-to",
                         {{"name", ApplyTo::FileName}, {"ext", ApplyTo::Extension}, {"both", ApplyTo::Both}}, fallback,
                         error);
}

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
    place = InsertPlace::AtEnd;
    return;
  }
  place = InsertPlace::AtPosition;
  position = number(parser, name, position);
}

// A switch: on when given, otherwise as it was.
bool isOn(const QCommandLineParser& parser, const char* name, bool fallback) {
  return parser.isSet(QString::fromLatin1(name)) || fallback;
}

// Each reader takes the options its flags start from (the page's initial state, or a saved
// scheme) and sets what the flags given say.
std::optional<ModeOptions> readGeneral(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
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
  if (const std::optional<RegexProblem> problem = replaceProblem(options)) {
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
  if (!nameRule) return std::nullopt;
  const auto extRule = caseRule(parser, "ext-case", from.extRule, error);
  if (!extRule) return std::nullopt;
  return CaseOptions{*nameRule, *extRule};
}

std::optional<ModeOptions> readMp3(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
  Mp3NamingOptions options = std::get<Mp3NamingOptions>(base);
  const auto preferV1 = choice<bool>(parser, "prefer", {{"v1", true}, {"v2", false}}, options.preferV1, error);
  if (!preferV1) return std::nullopt;
  options.preferV1 = *preferV1;
  options.pattern = text(parser, "pattern", options.pattern);
  options.trackDigits = number(parser, "track-digits", options.trackDigits);
  if (const std::optional<PatternProblem> problem = mp3PatternProblem(options)) {
    // By PatternProblem::Kind.
    static constexpr const char* faults[] = {"the \"[\" at character %1 has no \"]\"",
                                             "the \"]\" at character %1 has no \"[\" before it",
                                             "the \"[\" at character %1 stands inside another pair of brackets"};
    error = QStringLiteral("--pattern: %1 (a bracket itself is written \\[ or \\])")
                .arg(QString::fromLatin1(faults[static_cast<int>(problem->kind)]).arg(problem->position));
    return std::nullopt;
  }
  return options;
}

// --from left out reads names in the code page of --code-page, as the page 文件名编码 starts
// with the code page of the window's 高级设置; or in that of the scheme.
std::optional<ModeOptions> readEncoding(const QCommandLineParser& parser, const ModeOptions& base, QString& error) {
  const CodePageResult codePage =
      readCodePageFlag(parser, QStringLiteral("from"), std::get<EncodingOptions>(base).fromCodePage);
  if (const QString* message = std::get_if<QString>(&codePage)) {
    error = *message;
    return std::nullopt;
  }
  return EncodingOptions{std::get<std::string>(codePage)};
}

// One row per mode: the word of --mode, its page, the flags it takes and how they become its
// options.
struct ModeFlagSet {
  const char* mode;
  NamingMode page;
  QStringList flags;
  std::optional<ModeOptions> (*read)(const QCommandLineParser&, const ModeOptions& base, QString& error);
};

const std::vector<ModeFlagSet>& modeFlagSets() {
  static const std::vector<ModeFlagSet> sets = {
      {"general",
       NamingMode::General,
       {QStringLiteral("apply-to"), QStringLiteral("prefix"), QStringLiteral("base"), QStringLiteral("digits"),
        QStringLiteral("suffix"), QStringLiteral("ext-prefix"), QStringLiteral("new-ext"), QStringLiteral("ext-digits"),
        QStringLiteral("ext-suffix"), QStringLiteral("start"), QStringLiteral("increment")},
       readGeneral},
      {"replace",
       NamingMode::ReplaceDelete,
       {QStringLiteral("find"), QStringLiteral("replace-with"), QStringLiteral("case-sensitive"),
        QStringLiteral("regex"), QStringLiteral("apply-to")},
       readReplace},
      {"insert",
       NamingMode::Insert,
       {QStringLiteral("name-text"), QStringLiteral("name-at"), QStringLiteral("ext-text"), QStringLiteral("ext-at")},
       readInsert},
      {"case", NamingMode::Case, {QStringLiteral("name-case"), QStringLiteral("ext-case")}, readCase},
      {"mp3",
       NamingMode::Mp3Tag,
       {QStringLiteral("pattern"), QStringLiteral("prefer"), QStringLiteral("track-digits"), QStringLiteral("char-map"),
        QStringLiteral("fat-safe")},
       readMp3},
      {"encoding", NamingMode::Encoding, {QStringLiteral("from")}, readEncoding},
  };
  return sets;
}

}  // namespace

QList<QCommandLineOption> modeFlagDefinitions() {
  return {
      valueFlag("mode", "MODE", "Naming mode: general (default), replace, insert, case, mp3 or encoding."),
      valueFlag("scheme", "NAME",
                "The options of a scheme saved in the window (its mode's, or that of --mode when two modes have one "
                "of the name); the mode options given beside it change it."),
      valueFlag("apply-to", "PART", "general, replace: the part of a name worked on: name (default), ext or both."),
      valueFlag("prefix", "TEXT", "general: text before the base name."),
      valueFlag("base", "TEXT", "general: the base name that replaces the main name."),
      valueFlag("digits", "N", "general: width the counter is padded to with zeros (1)."),
      valueFlag("suffix", "TEXT", "general: text after the counter."),
      valueFlag("ext-prefix", "TEXT", "general: text after the dot of the new extension."),
      valueFlag("new-ext", "TEXT", "general: base text of the new extension."),
      valueFlag("ext-digits", "N", "general: number the extension, padded to N digits (left out: no counter)."),
      valueFlag("ext-suffix", "TEXT", "general: text last in the new extension."),
      valueFlag("start", "N", "general: counter of the first file (0)."),
      valueFlag("increment", "N", "general: step of the counter (1)."),
      valueFlag("find", "TEXT", "replace: text searched for."),
      valueFlag("replace-with", "TEXT", "replace: text put in its place (left out or empty: delete)."),
      switchFlag("case-sensitive", "replace: letters must match in case."),
      switchFlag("regex",
                 "replace: --find is a regular expression (Perl's syntax, over Unicode characters); --replace-with "
                 "may name its groups $0 to $9, and $$ is a dollar sign."),
      valueFlag("name-text", "TEXT", "insert: text inserted into the main name."),
      valueFlag("name-at", "N|end", "insert: 1-based position in the main name, or end (1)."),
      valueFlag("ext-text", "TEXT", "insert: text inserted into the extension."),
      valueFlag("ext-at", "N|end", "insert: 1-based position after the extension's dot, or end (1)."),
      valueFlag("name-case", "RULE",
                "case: upper (default), lower, first-upper, first-lower, keep (left as it is) or title (each word's "
                "first letter upper case, the rest lower case) for the main name."),
      valueFlag("ext-case", "RULE", "case: the same for the extension."),
      valueFlag("pattern", "PATTERN",
                "mp3: the new name; #1 artist, #2 title, #3 album, #4 track, #5 year, #6 genre (\".mp3\" follows). "
                "Text in [ ] appears only when every field in it has a text; \\[ and \\] are brackets themselves."),
      valueFlag("track-digits", "N", "mp3: pad the track number to N digits with zeros (0, the default: as stored)."),
      valueFlag("prefer", "VERSION", "mp3: the tag read first, v1 or v2 (default); the other is the fallback."),
      valueFlag("char-map", "FROM=TO",
                "mp3: replace FROM in tag texts by TO (may be empty); repeatable, the pairs given replace the "
                "default map, which turns \"/\" and \"\\\" into \"_\". \\u{HEX} spells a character."),
      switchFlag("fat-safe",
                 "mp3: also replace what Windows and FAT sticks refuse: < > : \" | ? * become \"_\", trailing dots "
                 "and spaces go, CON, NUL and the other device names get \"_\"."),
      valueFlag("from", "NAME",
                "encoding: the code page of the names that are not UTF-8, which get their UTF-8 form (that of "
                "--code-page when left out)."),
  };
}

std::optional<QString> readNameCleaningFlags(const QCommandLineParser& parser, AdvancedSettings& settings) {
  settings.fatSafeNames = parser.isSet(QStringLiteral("fat-safe")) ? 1 : 0;
  const QString flag = QStringLiteral("char-map");
  if (!parser.isSet(flag)) return std::nullopt;
  settings.nameCharacterMap.clear();
  for (const QString& value : parser.values(flag)) {
    const std::string pair = argumentBytes(value);
    const std::size_t equals = pair.find('=', 1);
    if (equals == std::string::npos)
      return QStringLiteral("--char-map takes FROM=TO, not '%1'").arg(argumentText(value));
    if (!isValidUtf8(pair)) return QStringLiteral("--char-map takes UTF-8 text");
    settings.nameCharacterMap.push_back({unescapeText(pair.substr(0, equals)), unescapeText(pair.substr(equals + 1))});
  }
  return std::nullopt;
}

bool anyModeFlagSet(const QCommandLineParser& parser) {
  for (const QCommandLineOption& definition : modeFlagDefinitions())
    if (parser.isSet(definition.names().constFirst())) return true;
  return false;
}

QCommandLineOption orderFlagDefinition() {
  return valueFlag("order", "list|auto",
                   "Order of the renames: list (default), each file at its turn; auto, chains ordered so that each "
                   "target is free at its turn, and swaps and cycles through a temporary name.");
}

OrderFlagResult readOrderFlag(const QCommandLineParser& parser) {
  QString error;
  const auto order = choice<RenameOrder>(parser, "order", {{"list", RenameOrder::List}, {"auto", RenameOrder::Auto}},
                                         RenameOrder::List, error);
  if (!order) return error;
  return *order;
}

// The options a saved scheme gives, and the word of its mode: that of --mode, or of the one
// page that has a scheme of the name. An error of use when there is none, or more than one.
std::variant<std::pair<ModeOptions, QString>, QString> schemeOfFlag(const QCommandLineParser& parser,
                                                                    const std::string& configPath) {
  const QString value = parser.value(schemeFlag);
  const std::string name = argumentBytes(value);
  const QString where = QString::fromStdString(configPath);
  std::vector<NamingMode> pages;
  if (parser.isSet(modeFlag)) {
    for (const ModeFlagSet& set : modeFlagSets())
      if (parser.value(modeFlag) == QLatin1String(set.mode)) pages.push_back(set.page);
  } else {
    pages = modesWithScheme(configPath, name);
  }
  QStringList words;
  for (const NamingMode page : pages)
    for (const ModeFlagSet& set : modeFlagSets())
      if (set.page == page) words << QString::fromLatin1(set.mode);
  if (words.size() > 1)
    return QStringLiteral("the scheme '%1' is saved for the modes %2; say which with --mode")
        .arg(argumentText(value), words.join(QStringLiteral(", ")));
  const std::optional<ModeOptions> options =
      pages.empty() ? std::nullopt : savedScheme(configPath, pages.front(), name);
  if (!options) {
    const QString of = parser.isSet(modeFlag) ? QStringLiteral(" of --mode %1").arg(words.value(0)) : QString();
    return QStringLiteral("no scheme '%1'%2 in %3").arg(argumentText(value), of, where);
  }
  return std::pair(*options, words.front());
}

ModeFlagsResult readModeFlags(const QCommandLineParser& parser, const std::string& configPath) {
  QString mode = parser.isSet(modeFlag) ? parser.value(modeFlag) : QStringLiteral("general");
  const ModeFlagSet* chosen = nullptr;
  QStringList modes;
  for (const ModeFlagSet& set : modeFlagSets()) {
    if (mode == QLatin1String(set.mode)) chosen = &set;
    modes << QString::fromLatin1(set.mode);
  }
  if (!chosen)
    return QStringLiteral("unknown mode '%1' (modes: %2)").arg(argumentText(mode), modes.join(QStringLiteral(", ")));

  ModeOptions base = pageInitialOptions(chosen->page);
  if (parser.isSet(schemeFlag)) {
    auto scheme = schemeOfFlag(parser, configPath);
    if (const QString* error = std::get_if<QString>(&scheme)) return *error;
    std::tie(base, mode) = std::get<std::pair<ModeOptions, QString>>(std::move(scheme));
    for (const ModeFlagSet& set : modeFlagSets())
      if (mode == QLatin1String(set.mode)) chosen = &set;
  } else if (chosen->page == NamingMode::Encoding) {
    // The page 文件名编码 starts with the code page of the window's 高级设置.
    const CodePageResult codePage = readCodePageFlag(parser, QStringLiteral("code-page"), std::string(defaultCodePage));
    if (const QString* error = std::get_if<QString>(&codePage)) return *error;
    base = EncodingOptions{std::get<std::string>(codePage)};
  }

  for (const QCommandLineOption& definition : modeFlagDefinitions()) {
    const QString& name = definition.names().constFirst();
    if (name != modeFlag && name != schemeFlag && parser.isSet(name) && !chosen->flags.contains(name))
      return QStringLiteral("--%1 does not apply to --mode %2").arg(name, mode);
  }
  QString error;
  std::optional<ModeOptions> options = chosen->read(parser, base, error);
  if (!options) return error;
  return *options;
}

}  // namespace lumo::cli
