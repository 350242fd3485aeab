// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"

namespace lumo {

// Saved schemes: the options of one naming page under a name the user gave them, each page's
// in a section of its own (mode_schemes.h names the sections and the fields). A field is
// one item "NAME.FIELD=VALUE":
//
//   [替换删除方案]
//   去掉空格.查找内容=\u{20}
//   去掉空格.替换为=
//   去掉空格.区分大小写=关
//
// The name and the value are escaped (escaped_text.h) where they hold what a line of the file
// cannot: a control character, a space at an end, a character the file's code page lacks,
// and in the name "=", ";", "#", "[" and "]". The name is what comes before the key's last
// "." (a field's key has none). Names are told apart as the file's keys are, ASCII letter
// case aside; the schemes keep the order in which the file first names them.

struct SchemeField {
  std::string key;
  std::string value;

  bool operator==(const SchemeField&) const = default;
};

struct SavedScheme {
  std::string name;
  std::vector<SchemeField> fields;

  bool operator==(const SavedScheme&) const = default;
};

std::vector<SavedScheme> readSchemes(const IniDocument& document, std::string_view section);

// Writes the scheme in place of one of the same name, or after the others.
void writeScheme(IniDocument& document, std::string_view section, const SavedScheme& scheme);

// Removes the scheme of that name; false when there is none.
bool removeScheme(IniDocument& document, std::string_view section, std::string_view name);

// The same on the settings file (settings_file.h): read, changed and written back in one
// step, so that every other line stays. Saving and deleting give false when the file could
// not be written; deleting, too, when it holds no such scheme.
std::vector<SavedScheme> loadSchemes(const std::string& path, std::string_view section);
bool saveScheme(const std::string& path, std::string_view section, const SavedScheme& scheme);
bool deleteScheme(const std::string& path, std::string_view section, std::string_view name);

// A name as it is kept: its spaces at both ends dropped. Empty: it cannot be a name.
std::string schemeName(std::string_view typed);

// Whether two names name one scheme: equal but for the letter case of A-Z.
bool sameSchemeName(std::string_view a, std::string_view b);

}  // namespace lumo
