#include "rules/name_split.h"

#include <optional>

#include "text/code_page.h"
#include "text/utf8.h"

namespace lumo {

namespace {

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void clearProblem(FileEntry& entry) {
  if (entry.codingProblem) entry.codingProblem = {};
}

// Notes the characters of `text` that the code page cannot hold, each once over the name.
void noteUnencodable(NameCodingProblem& problem, std::string_view text, std::string_view codePage) {
  problem.fault = NameCodingFault::CannotEncode;
  problem.codePage = codePage;
  for (const std::string& character : encodeLossily(text, codePage).lost)
    if (problem.characters.find(character) == std::string::npos) problem.characters += character;
}

// The bytes of one reworked part of a name that is not UTF-8; nothing, with the problem
// noted, when it cannot be written.
std::optional<std::string> partBytes(const std::string& text, const NameSplit::LegacyPart& old, bool rebuilt,
                                     bool decodable, std::string_view codePage, NameCodingProblem& problem) {
  if (text == old.text) return old.bytes;
  if (!decodable) {
    // Nothing says what the old characters were, so only a part that had none beyond ASCII
    // (which reads the same everywhere) or that the mode built anew can be written, in UTF-8.
    if (rebuilt || isAscii(old.bytes)) return text;
    problem.fault = NameCodingFault::CannotDecode;
    problem.codePage = codePage;
    return std::nullopt;
  }
  std::optional<std::string> bytes =
      rebuilt ? encodeExactly(text, codePage) : encodeKeepingBytes(text, old.text, old.bytes, codePage);
  if (!bytes) noteUnencodable(problem, text, codePage);
  return bytes;
}

}  // namespace

NameParts splitName(std::string_view name) {
  // "." is a single byte that never occurs inside a UTF-8 character, nor inside a character
  // of the code pages names are read in (no byte after the first of one is below 0x30), so
  // the byte search splits a name between the same characters as a search of its characters.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {std::string(name), {}};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

NameSplit splitNames(FileList& list, std::size_t n, std::string_view codePage) {
  NameSplit split;
  split.codePage = codePage;
  split.extensions.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    NameParts parts = splitName(entry.oldName);
    if (!isValidUtf8(entry.oldName)) {
      std::optional<std::string> mainText = decodeExactly(parts.mainName, codePage);
      std::optional<std::string> extText = decodeExactly(parts.extension, codePage);
      NameSplit::LegacyName legacy{k, mainText && extText, {}, {}};
      if (!legacy.decodable) {
        mainText = decodeLeniently(parts.mainName, codePage);
        extText = decodeLeniently(parts.extension, codePage);
      }
      legacy.mainName = {std::move(parts.mainName), std::move(*mainText)};
      legacy.extension = {std::move(parts.extension), std::move(*extText)};
      parts = {legacy.mainName.text, legacy.extension.text};
      split.legacyNames.push_back(std::move(legacy));
    }
    entry.newName = std::move(parts.mainName);
    split.extensions.push_back(std::move(parts.extension));
  }
  return split;
}

void joinNames(FileList& list, const NameSplit& split, std::size_t n, RebuiltParts rebuilt) {
  auto legacy = split.legacyNames.begin();
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    clearProblem(entry);
    if (legacy == split.legacyNames.end() || legacy->entry != k) {
      entry.newName += split.extensions[k];
      continue;
    }
    NameCodingProblem& problem = entry.codingProblem;
    const std::optional<std::string> mainName =
        partBytes(entry.newName, legacy->mainName, rebuilt.mainName, legacy->decodable, split.codePage, problem);
    const std::optional<std::string> extension = partBytes(split.extensions[k], legacy->extension, rebuilt.extension,
                                                           legacy->decodable, split.codePage, problem);
    entry.newName = mainName && extension ? *mainName + *extension : std::string();
    ++legacy;
  }
}

void storeNewName(FileEntry& entry, std::string name, std::string_view codePage) {
  clearProblem(entry);
  entry.newName.clear();
  if (name.empty()) return;
  // A name the code page cannot read says nothing of the encoding its folder uses; its new
  // name is written in UTF-8, as a name made here would be.
  if (!isValidUtf8(entry.oldName) && decodeExactly(entry.oldName, codePage)) {
    std::optional<std::string> bytes = encodeExactly(name, codePage);
    if (!bytes) return noteUnencodable(entry.codingProblem, name, codePage);
    name = std::move(*bytes);
  }
  entry.newName = std::move(name);
}

bool hasExtension(std::string_view name, std::string_view extension) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view tail = name.substr(dot + 1);
  if (tail.size() != extension.size()) return false;
  // Extensions are compared in ASCII upper case, as file types are named. A character of a
  // code page that is not ASCII has a first byte of 0x80 or more, so bytes compared equal
  // to ASCII letters are those letters.
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (asciiUpper(tail[i]) != asciiUpper(extension[i])) return false;
  return true;
}

}  // namespace lumo
