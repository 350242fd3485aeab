// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/scheme_section.h"

#include <optional>

#include "settings/settings_file.h"
#include "text/escaped_text.h"

namespace lumo {

namespace {

// Keeps named schemes as items of one section of an IniDocument. readSchemes, writeScheme and
// removeScheme work on a document in memory; loadSchemes, saveScheme and deleteScheme run them on
// the settings file through readSettingsDocument and updateSettingsFile. Names are escaped for the
// document's code page when written and unescaped before they are compared, so two escaped
// spellings of one name meet in the same scheme.
std::string_view codePageOf(const IniDocument& document) {
  return document.encoding == IniEncoding::Gbk ? "GBK" : std::string_view{};
}

// The name of the scheme a key belongs to, still escaped; nothing for a key of no scheme.
std::optional<std::string_view> namePartOf(std::string_view key) {
  // The last dot splits the key, so a name may hold dots itself: "a.b.前缀" belongs to "a.b". A key
  // with nothing before or after that dot belongs to no scheme.
  const std::size_t dot = key.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == key.size()) return std::nullopt;
  return key.substr(0, dot);
}

std::string escapedName(const IniDocument& document, std::string_view name) {
  return escapeText(name, {"=;#[]", true, codePageOf(document)});
}

}  // namespace

bool sameSchemeName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Drops spaces and tabs at the ends only: "  a b " has its first kept character at 2 and its last
// at 4, so 3 characters, "a b", remain.
std::string schemeName(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(typed.substr(first, typed.find_last_not_of(" \t") - first + 1));
}

std::vector<SavedScheme> readSchemes(const IniDocument& document, std::string_view section) {
  std::vector<SavedScheme> schemes;
  for (const auto& [key, value] : iniItems(document, section)) {
    const std::optional<std::string_view> escaped = namePartOf(key);
    if (!escaped) continue;
    const std::string name = unescapeText(*escaped);
    const std::string field = key.substr(escaped->size() + 1);
    // Looked up again for each item, because emplace_back may move the schemes and leave an older
    // pointer dangling.
    SavedScheme* scheme = nullptr;
    for (SavedScheme& known : schemes)
      if (sameSchemeName(known.name, name)) scheme = &known;
    if (!scheme) scheme = &schemes.emplace_back(SavedScheme{name, {}});
    // The first item of a key wins, as everywhere in the file.
    bool known = false;
    for (const SchemeField& f : scheme->fields) known = known || sameSchemeName(f.key, field);
    if (!known) scheme->fields.push_back({field, unescapeText(value)});
  }
  return schemes;
}

void writeScheme(IniDocument& document, std::string_view section, const SavedScheme& scheme) {
  // Clears the old items first, or fields that the new scheme lacks would live on in it.
  removeScheme(document, section, scheme.name);
  const std::string prefix = escapedName(document, scheme.name) + ".";
  const TextEscapes valueEscapes{{}, true, codePageOf(document)};
  // The field's key is written unescaped, so it must hold no dot: namePartOf would count the part
  // before it as name.
  for (const SchemeField& field : scheme.fields)
    setIniValue(document, section, prefix + field.key, escapeText(field.value, valueEscapes));
}

bool removeScheme(IniDocument& document, std::string_view section, std::string_view name) {
  bool removed = false;
  removeIniItems(document, section, [&](std::string_view key) {
    const std::optional<std::string_view> escaped = namePartOf(key);
    const bool ofScheme = escaped && sameSchemeName(unescapeText(*escaped), name);
    removed = removed || ofScheme;
    return ofScheme;
  });
  return removed;
}

std::vector<SavedScheme> loadSchemes(const std::string& path, std::string_view section) {
  // A file that cannot be read gives an empty list, just as one without schemes does.
  const std::optional<IniDocument> document = readSettingsDocument(path);
  return document ? readSchemes(*document, section) : std::vector<SavedScheme>{};
}

bool saveScheme(const std::string& path, std::string_view section, const SavedScheme& scheme) {
  return updateSettingsFile(path, [&](IniDocument& document) { writeScheme(document, section, scheme); });
}

bool deleteScheme(const std::string& path, std::string_view section, std::string_view name) {
  bool removed = false;
  const bool written =
      updateSettingsFile(path, [&](IniDocument& document) { removed = removeScheme(document, section, name); });
  // The edit sets `removed` before the file is written, so a failed write can leave it true; both
  // must hold.
  return written && removed;
}

}  // namespace lumo
