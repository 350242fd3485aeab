// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/mode_schemes.h"

#include <array>
#include <span>
#include <type_traits>

#include "text/code_page.h"
#include "text/number.h"

namespace lumo {

namespace {

// Turns the options of a naming page into key and value texts for a saved scheme, and such texts
// back into options. Each options type has a table of rows, and a row pairs a key with a function
// that writes the field and one that reads it. Saving runs the whole table over the options;
// loading starts from a page's initial options and lets each stored key overwrite its field. The
// page's mode picks the section of the schemes file, so the tables, the section list and the mode
// enum have to agree.
constexpr std::string_view on = "开";
constexpr std::string_view off = "关";

// One field of a page's options: its key, and how it is written and read.
template <typename Options>
struct FieldRow {
  std::string_view key;
  // Plain function pointers, so the lambdas put here can capture nothing. That is why the builders
  // below take the member as a template argument and not as a parameter.
  std::string (*write)(const Options&);
  void (*read)(Options&, std::string_view);
};

template <typename Options, std::string Options::*member>
constexpr FieldRow<Options> textField(std::string_view key) {
  return {key, [](const Options& o) { return o.*member; }, [](Options& o, std::string_view v) { o.*member = v; }};
}

template <typename Options, std::int64_t Options::*member>
constexpr FieldRow<Options> numberField(std::string_view key) {
  return {key, [](const Options& o) { return decimalText(o.*member); },
          [](Options& o, std::string_view v) { o.*member = readNumber(v); }};
}

template <typename Options, bool Options::*member>
constexpr FieldRow<Options> flagField(std::string_view key) {
  return {key, [](const Options& o) { return std::string(o.*member ? on : off); },
          [](Options& o, std::string_view v) {
            // A text that is neither word leaves the flag as it was, so a damaged value falls back
            // to the base options rather than to off.
            if (v == on || v == off) o.*member = v == on;
          }};
}

template <typename Choice>
struct ChoiceWord {
  Choice choice;
  std::string_view word;
};

// A choice written as one of its words; a value that is none of them leaves it as it was.
template <typename Options, typename Choice, Choice Options::*member, const auto& words>
constexpr FieldRow<Options> choiceField(std::string_view key) {
  // `words` is a template argument by reference, so a word table must be a constant of static
  // storage, as those below are.
  return {key,
          [](const Options& o) {
            for (const auto& w : words)
              if (w.choice == o.*member) return std::string(w.word);
            // A choice missing from its table is written as the table's first word, so the order
            // of a table matters when a value has no word.
            return std::string(words[0].word);
          },
          [](Options& o, std::string_view v) {
            for (const auto& w : words)
              if (w.word == v) o.*member = w.choice;
          }};
}

// The general and the replace page spell the same enum with different words. A word of one table
// means nothing to the other page, except "全部", which both hold.
constexpr std::array<ChoiceWord<ApplyTo>, 3> generalParts{
    {{ApplyTo::FileName, "文件名"}, {ApplyTo::Extension, "扩展名"}, {ApplyTo::Both, "全部"}}};
constexpr std::array<ChoiceWord<ApplyTo>, 3> replaceParts{
    {{ApplyTo::FileName, "仅文件名"}, {ApplyTo::Extension, "仅扩展名"}, {ApplyTo::Both, "全部"}}};
constexpr std::array<ChoiceWord<CaseRule>, 6> caseRules{{{CaseRule::AllUpper, "全部大写"},
                                                         {CaseRule::AllLower, "全部小写"},
                                                         {CaseRule::FirstUpper, "首字母大写"},
                                                         {CaseRule::FirstLower, "首字母小写"},
                                                         {CaseRule::Keep, "不变"},
                                                         {CaseRule::TitleCase, "单词首字母大写"}}};
// A bool can be a choice too: true is written as "ID3v1.x" and false as "ID3v2.x".
constexpr std::array<ChoiceWord<bool>, 2> tagVersions{{{true, "ID3v1.x"}, {false, "ID3v2.x"}}};

using G = GeneralOptions;
// Fields are written in the order of the rows. The keys are what saved schemes are matched by, so
// a changed key makes the old value go unread.
const FieldRow<G> generalRows[] = {
    choiceField<G, ApplyTo, &G::applyTo, generalParts>("作用于"),
    textField<G, &G::namePrefix>("前缀"),
    textField<G, &G::nameBase>("主文件名"),
    numberField<G, &G::nameDigits>("位数"),
    textField<G, &G::nameSuffix>("后缀"),
    textField<G, &G::extPrefix>("扩展名前缀"),
    textField<G, &G::newExt>("新扩展名"),
    {"扩展名位数", [](const G& o) { return o.extDigitsText; },
     [](G& o, std::string_view v) {
       // The text is kept as it stands beside the number read from it, and only the text is
       // written, so saving gives back the same spelling.
       o.extDigitsText = v;
       o.extDigits = readNumber(v);
     }},
    textField<G, &G::extSuffix>("扩展名后缀"),
    numberField<G, &G::start>("起始量"),
    numberField<G, &G::increment>("增量"),
};

using R = ReplaceOptions;
const FieldRow<R> replaceRows[] = {
    textField<R, &R::findText>("查找内容"),
    textField<R, &R::replaceText>("替换为"),
    flagField<R, &R::caseSensitive>("区分大小写"),
    flagField<R, &R::regex>("正则表达式"),
    choiceField<R, ApplyTo, &R::applyTo, replaceParts>("应用于"),
};

// A place to insert at: a position, or the end, written as the caption of its button.
template <InsertPlace InsertOptions::*place, std::int64_t InsertOptions::*position, const std::string_view& endWord>
constexpr FieldRow<InsertOptions> placeField(std::string_view key) {
  // One key carries two members. At the end the caption is written and the position is left out;
  // otherwise the position is written as a number.
  return {key,
          [](const InsertOptions& o) {
            return o.*place == InsertPlace::AtEnd ? std::string(endWord) : decimalText(o.*position);
          },
          [](InsertOptions& o, std::string_view v) {
            // Any text but the caption means a position: "3" gives AtPosition with 3. The caption
            // gives AtEnd and leaves the position as the base options had it.
            o.*place = v == endWord ? InsertPlace::AtEnd : InsertPlace::AtPosition;
            if (v != endWord) o.*position = readNumber(v);
          }};
}
// These captions are both what is stored and what is compared on reading. They are named constants
// because placeField takes them by reference as template arguments.
constexpr std::string_view nameEnd = "文件名尾";
constexpr std::string_view extEnd = "扩展名尾";

using I = InsertOptions;
const FieldRow<I> insertRows[] = {
    textField<I, &I::nameText>("文件名插入字符"),
    textField<I, &I::extText>("扩展名插入字符"),
    placeField<&I::namePlace, &I::namePosition, nameEnd>("插入到文件名"),
    placeField<&I::extPlace, &I::extPosition, extEnd>("插入到扩展名"),
    flagField<I, &I::keepConsistent>("保持一致"),
};

using C = CaseOptions;
const FieldRow<C> caseRows[] = {
    choiceField<C, CaseRule, &C::nameRule, caseRules>("文件名"),
    choiceField<C, CaseRule, &C::extRule, caseRules>("扩展名"),
};

using M = Mp3NamingOptions;
const FieldRow<M> mp3Rows[] = {
    textField<M, &M::pattern>("命名规则"),
    choiceField<M, bool, &M::preferV1, tagVersions>("优先"),
    numberField<M, &M::trackDigits>("音轨位数"),
    textField<M, &M::targetFolder>("目标文件夹"),
};

using E = EncodingOptions;
const FieldRow<E> encodingRows[] = {
    {"代码页", [](const E& o) { return o.fromCodePage; },
     [](E& o, std::string_view v) {
       // A name that is not known leaves the page's code page alone; a known one is stored in its
       // canonical form, whatever spelling the scheme used.
       if (isKnownCodePage(v)) o.fromCodePage = canonicalCodePageName(v);
     }},
};

// Chooses the table at compile time by the options type. The span points into a static table, so
// it stays valid. A type without a branch has no table to return, which is why both callers leave
// out std::monostate first; a new options type needs its branch here.
template <typename Options>
std::span<const FieldRow<Options>> rowsOf() {
  if constexpr (std::is_same_v<Options, GeneralOptions>) return generalRows;
  if constexpr (std::is_same_v<Options, ReplaceOptions>) return replaceRows;
  if constexpr (std::is_same_v<Options, InsertOptions>) return insertRows;
  if constexpr (std::is_same_v<Options, CaseOptions>) return caseRows;
  if constexpr (std::is_same_v<Options, Mp3NamingOptions>) return mp3Rows;
  if constexpr (std::is_same_v<Options, EncodingOptions>) return encodingRows;
}

// By page order.
constexpr std::array<std::string_view, 6> sections{"常规方案",   "替换删除方案", "插入方案",
                                                   "大小写方案", "MP3标签方案",  "文件名编码方案"};
// A mode's number is its index into the sections, so the list must follow the enum's order. The
// check catches a missing or extra entry, but not two that changed places.
static_assert(sections.size() == static_cast<std::size_t>(NamingMode::Encoding) + 1, "one section per page");

}  // namespace

ModeOptions pageInitialOptions(NamingMode mode) {
  switch (mode) {
    case NamingMode::General: return GeneralOptions{};
    case NamingMode::ReplaceDelete: return ReplaceOptions{};
    case NamingMode::Insert: return InsertOptions{};
    case NamingMode::Case: return CaseOptions{};
    case NamingMode::Mp3Tag: return Mp3NamingOptions{};
    case NamingMode::Encoding: return EncodingOptions{};
  }
  // Reached only with a number outside the enum's values; std::monostate has no fields, so such a
  // mode saves and reads nothing.
  return std::monostate{};
}

std::string_view schemeSection(NamingMode mode) {
  // The cast turns a negative number into a huge one, so the one comparison covers both ends of
  // the range.
  const auto index = static_cast<std::size_t>(mode);
  return index < sections.size() ? sections[index] : std::string_view{};
}

// Every row gives a field, those at their initial value included, so a saved scheme does not
// depend on later changes to the initial options. std::monostate gives an empty list.
std::vector<SchemeField> schemeFields(const ModeOptions& options) {
  std::vector<SchemeField> fields;
  std::visit(
      [&](const auto& modeOptions) {
        using Options = std::decay_t<decltype(modeOptions)>;
        if constexpr (!std::is_same_v<Options, std::monostate>)
          for (const FieldRow<Options>& row : rowsOf<Options>())
            fields.push_back({std::string(row.key), row.write(modeOptions)});
      },
      options);
  return fields;
}

// Fields without a row are passed over, and rows without a field keep the value of `base`. If a
// key stands twice, both are read in order: "前缀" as "a" and then "b" ends as "b".
ModeOptions schemeOptions(const ModeOptions& base, const std::vector<SchemeField>& fields) {
  ModeOptions options = base;
  std::visit(
      [&](auto& modeOptions) {
        using Options = std::decay_t<decltype(modeOptions)>;
        if constexpr (!std::is_same_v<Options, std::monostate>)
          for (const FieldRow<Options>& row : rowsOf<Options>())
            for (const SchemeField& field : fields)
              if (field.key == row.key) row.read(modeOptions, field.value);
      },
      options);
  return options;
}

// Starting from the page's initial options makes an incomplete scheme load the same way whatever
// the page shows at the moment.
ModeOptions schemeOptions(NamingMode mode, const std::vector<SchemeField>& fields) {
  return schemeOptions(pageInitialOptions(mode), fields);
}

std::vector<std::string> savedSchemeNames(const std::string& path, NamingMode mode) {
  std::vector<std::string> names;
  for (SavedScheme& scheme : loadSchemes(path, schemeSection(mode))) names.push_back(std::move(scheme.name));
  return names;
}

// The first scheme whose name matches wins. Nothing means no such scheme, while one with no usable
// fields still gives the page's initial options.
std::optional<ModeOptions> savedScheme(const std::string& path, NamingMode mode, std::string_view name) {
  for (const SavedScheme& scheme : loadSchemes(path, schemeSection(mode)))
    if (sameSchemeName(scheme.name, name)) return schemeOptions(mode, scheme.fields);
  return std::nullopt;
}

bool saveModeScheme(const std::string& path, std::string_view name, const ModeOptions& options) {
  const std::optional<NamingMode> mode = modeOf(options);
  // The name is stored in the form schemeName gives it. If that is empty, or the options belong to
  // no page, false comes back before the file is touched.
  const std::string kept = schemeName(name);
  if (!mode || kept.empty()) return false;
  return saveScheme(path, schemeSection(*mode), {kept, schemeFields(options)});
}

bool deleteModeScheme(const std::string& path, NamingMode mode, std::string_view name) {
  return deleteScheme(path, schemeSection(mode), name);
}

std::vector<NamingMode> modesWithScheme(const std::string& path, std::string_view name) {
  std::vector<NamingMode> modes;
  // Walks the section list as page numbers, so the modes come out in page order. Each page loads
  // its schemes anew through savedScheme, which also builds options that are dropped here; only
  // whether there are some counts.
  for (std::size_t page = 0; page < sections.size(); ++page) {
    const auto mode = static_cast<NamingMode>(page);
    if (savedScheme(path, mode, name)) modes.push_back(mode);
  }
  return modes;
}

}  // namespace lumo
