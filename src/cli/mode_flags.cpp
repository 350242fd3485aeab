#include "cli/mode_flags.h"

#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

#include "cli/argument_bytes.h"
#include "cli/code_page_flag.h"
#include "cli/command_line.h"
#include "cli/option_table.h"
#include "text/escaped_text.h"
#include "text/number.h"
#include "text/utf8.h"

namespace lumo::cli {

namespace {

const QString modeFlag = QStringLiteral("mode");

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

// The value of a flag that takes one of a few words; `fallback` when it is left out. The
// parse has checked the word against the flag's row in the option table: `choices` give
// each of those words its meaning.
template <typename T>
std::optional<T> choice(const QCommandLineParser& parser, const char* name, std::initializer_list<Choice<T>> choices,
                        T fallback, QString& error) {
  const QString flag = QString::fromLatin1(name);
  if (!parser.isSet(flag)) return fallback;
  const QString value = parser.value(flag);
  std::string words;
  for (const Choice<T>& c : choices) {
    if (value == QLatin1String(c.word)) return c.value;
    words += words.empty() ? c.word : std::string(" ") + c.word;
  }
  error = wordsError(name, words, value);
  return std::nullopt;
}

std::optional<ApplyTo> applyTo(const QCommandLineParser& parser, QString& error) {
  return choice<ApplyTo>(parser, "apply-to",
                         {{"name", ApplyTo::FileName}, {"ext", ApplyTo::Extension}, {"both", ApplyTo::Both}},
                         ApplyTo::FileName, error);
}

std::optional<CaseRule> caseRule(const QCommandLineParser& parser, const char* name, QString& error) {
  return choice<CaseRule>(parser, name,
                          {{"upper", CaseRule::AllUpper},
                           {"lower", CaseRule::AllLower},
                           {"first-upper", CaseRule::FirstUpper},
                           {"first-lower", CaseRule::FirstLower}},
                          CaseRule::AllUpper, error);
}

// "--name-at N|end": a position, or the end of the text.
void insertPlace(const QCommandLineParser& parser, const char* name, InsertPlace& place, std::int64_t& position) {
  const QString flag = QString::fromLatin1(name);
  if (parser.isSet(flag) && parser.value(flag) == QLatin1String("end"))
    place = InsertPlace::AtEnd;
  else
    position = number(parser, name, 1);
}

std::optional<ModeOptions> readGeneral(const QCommandLineParser& parser, QString& error) {
  GeneralOptions options;
  const auto part = applyTo(parser, error);
  if (!part) return std::nullopt;
  options.applyTo = *part;
  options.namePrefix = text(parser, "prefix");
  options.nameBase = text(parser, "base");
  options.nameDigits = number(parser, "digits", 1);
  options.nameSuffix = text(parser, "suffix");
  options.extPrefix = text(parser, "ext-prefix");
  options.newExt = text(parser, "new-ext");
  options.extDigitsText = text(parser, "ext-digits");
  options.extDigits = readNumber(options.extDigitsText);
  options.extSuffix = text(parser, "ext-suffix");
  options.start = number(parser, "start", 0);
  options.increment = number(parser, "increment", 1);
  return options;
}

std::optional<ModeOptions> readReplace(const QCommandLineParser& parser, QString& error) {
  ReplaceOptions options;
  const auto part = applyTo(parser, error);
  if (!part) return std::nullopt;
  options.applyTo = *part;
  options.findText = text(parser, "find");
  options.replaceText = text(parser, "replace-with");
  options.caseSensitive = parser.isSet(QStringLiteral("case-sensitive"));
  return options;
}

std::optional<ModeOptions> readInsert(const QCommandLineParser& parser, QString&) {
  InsertOptions options;
  options.nameText = text(parser, "name-text");
  options.extText = text(parser, "ext-text");
  insertPlace(parser, "name-at", options.namePlace, options.namePosition);
  insertPlace(parser, "ext-at", options.extPlace, options.extPosition);
  return options;
}

std::optional<ModeOptions> readCase(const QCommandLineParser& parser, QString& error) {
  const auto nameRule = caseRule(parser, "name-case", error);
  if (!nameRule) return std::nullopt;
  const auto extRule = caseRule(parser, "ext-case", error);
  if (!extRule) return std::nullopt;
  return CaseOptions{*nameRule, *extRule};
}

std::optional<ModeOptions> readMp3(const QCommandLineParser& parser, QString& error) {
  const auto preferV1 = choice<bool>(parser, "prefer", {{"v1", true}, {"v2", false}}, false, error);
  if (!preferV1) return std::nullopt;
  return Mp3NamingOptions{.pattern = text(parser, "pattern"), .preferV1 = *preferV1};
}

// --from left out reads names in the code page of --code-page, as the page 文件名编码 starts
// with the code page of the window's 高级设置.
std::optional<ModeOptions> readEncoding(const QCommandLineParser& parser, QString& error) {
  CodePageResult codePage = readCodePageFlag(parser, QStringLiteral("code-page"), std::string(defaultCodePage));
  if (const std::string* fallback = std::get_if<std::string>(&codePage))
    codePage = readCodePageFlag(parser, QStringLiteral("from"), *fallback);
  if (const QString* message = std::get_if<QString>(&codePage)) {
    error = *message;
    return std::nullopt;
  }
  return EncodingOptions{std::get<std::string>(codePage)};
}

// The reader of each mode, by the word of --mode.
struct ModeReader {
  const char* mode;
  std::optional<ModeOptions> (*read)(const QCommandLineParser&, QString& error);
};

constexpr ModeReader modeReaders[] = {
    {"general", readGeneral}, {"replace", readReplace}, {"insert", readInsert},     {"case", readCase},
    {"mp3", readMp3},         {"tags", readMp3},        {"encoding", readEncoding},
};

constexpr bool everyModeHasOneReader() {
  const std::string_view words = optionWords(Command::naming, "mode");
  std::size_t modes = 0;
  forEachWord(words, [&](std::string_view) { ++modes; });
  if (modes != std::size(modeReaders)) return false;
  for (const ModeReader& reader : modeReaders)
    if (!containsWord(words, reader.mode)) return false;
  return true;
}
static_assert(everyModeHasOneReader(), "each word of --mode has its reader, and each reader its word");

}  // namespace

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
  for (const OptionRow& row : optionTable)
    if (row.command == Command::naming && (!row.modes.empty() || row.name == "mode") &&
        parser.isSet(QString::fromLatin1(row.name.data(), qsizetype(row.name.size()))))
      return true;
  return false;
}

OrderFlagResult readOrderFlag(const QCommandLineParser& parser) {
  QString error;
  const auto order = choice<RenameOrder>(parser, "order", {{"list", RenameOrder::List}, {"auto", RenameOrder::Auto}},
                                         RenameOrder::List, error);
  if (!order) return error;
  return *order;
}

ModeFlagsResult readModeFlags(const QCommandLineParser& parser) {
  const QString mode = parser.isSet(modeFlag) ? parser.value(modeFlag) : QStringLiteral("general");
  const std::string modeWord = argumentBytes(mode);
  const ModeReader* chosen = nullptr;
  for (const ModeReader& reader : modeReaders)
    if (modeWord == reader.mode) chosen = &reader;
  if (!chosen) return wordsError("mode", optionWords(Command::naming, "mode"), mode);

  for (const OptionRow& row : optionTable) {
    const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
    if (row.command == Command::naming && !servesMode(row, modeWord) && parser.isSet(name))
      return QStringLiteral("--%1 does not apply to --mode %2").arg(name, mode);
  }
  QString error;
  std::optional<ModeOptions> options = chosen->read(parser, error);
  if (!options) return error;
  return *options;
}

}  // namespace lumo::cli
