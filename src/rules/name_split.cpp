// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/name_split.h"

#include <algorithm>
#include <optional>

#include "text/code_page.h"
#include "text/utf8.h"

namespace lumo {

namespace {

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void clearProblem(FileEntry& entry) {
  if (entry.codingProblem) entry.codingProblem = {};
  entry.noNameReason = NoNameReason::None;
}

// Notes the characters of `text` that the code page cannot hold, each once over the name.
void noteUnencodable(NameCodingProblem& problem, std::string_view text, std::string_view codePage) {
  problem.fault = NameCodingFault::CannotEncode;
  problem.codePage = codePage;
  for (const std::string& character : encodeLossily(text, codePage).lost)
    if (problem.characters.find(character) == std::string::npos) problem.characters += character;
}

// Appends the bytes of one reworked part of a name that is not UTF-8; false, with the
// problem noted, when it cannot be written. `oldBytes` is the part as the old name has it.
bool appendPartBytes(std::string& out, const std::string& text, std::string_view oldBytes, bool rebuilt,
                     NameEncoding encoding, std::string_view codePage, NameCodingProblem& problem,
                     std::string& oldText) {
  // Read again rather than kept from the split: a run over a long list then keeps one small
  // record per name, and reading a short name costs less than keeping a copy of it.
  oldText.clear();
  if (encoding == NameEncoding::CodePage)
    appendDecodedExactly(oldText, oldBytes, codePage);
  else
    oldText = decodeLeniently(oldBytes, codePage);
  if (text == oldText) {
    out += oldBytes;
    return true;
  }
  if (encoding != NameEncoding::CodePage) {
    // Nothing says what the old characters were, so only a part that had none beyond ASCII
    // (which reads the same everywhere) or that the mode built anew can be written, in UTF-8.
    if (!rebuilt && !isAscii(oldBytes)) {
      problem.fault = NameCodingFault::CannotDecode;
      problem.codePage = codePage;
      return false;
    }
    out += text;
    return true;
  }
  const bool written = rebuilt ? appendEncodedExactly(out, text, codePage)
                               : appendEncodedKeepingBytes(out, text, oldText, oldBytes, codePage);
  if (!written) noteUnencodable(problem, text, codePage);
  return written;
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

// A long list's names lie all over the heap, and checking a name's bytes waits on their
// arrival; asking for the bytes of a name a few entries ahead lets them come meanwhile.
constexpr std::size_t prefetchDistance = 8;

NameSplit splitNames(FileList& list, std::size_t n, const NameCoding& coding) {
  NameSplit split;
  split.codePage = coding.codePage;
  split.keepCodePage = coding.keepCodePage;
  split.extensions.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    if (k + prefetchDistance < n) __builtin_prefetch(list.entries[k + prefetchDistance].oldName.data());
    std::string& mainName = entry.newName;
    const std::string_view name = entry.oldName;
    const std::size_t dot = extensionStart(entry);
    // Assigned, not moved in: the new name's buffer from the last run is used again.
    if (isValidUtf8(name)) {
      mainName.assign(name.substr(0, dot));
      split.extensions.emplace_back(name.substr(dot));
      continue;
    }
    std::string& extension = split.extensions.emplace_back();
    if (split.encodings.empty()) split.encodings.resize(n, NameEncoding::Utf8);
    mainName.clear();
    // Both parts in the one code page the whole name is read in.
    const std::string_view codePage = readingCodePage(name, coding.codePage);
    if (appendDecodedExactly(mainName, name.substr(0, dot), codePage) &&
        appendDecodedExactly(extension, name.substr(dot), codePage)) {
      split.encodings[k] = NameEncoding::CodePage;
    } else {
      split.encodings[k] = NameEncoding::Undecodable;
      mainName = decodeLeniently(name.substr(0, dot), codePage);
      extension = decodeLeniently(name.substr(dot), codePage);
    }
  }
  return split;
}

void joinNames(FileList& list, const NameSplit& split, std::size_t n, RebuiltParts rebuilt) {
  std::string bytes;
  std::string oldText;
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    if (k + prefetchDistance < n) __builtin_prefetch(list.entries[k + prefetchDistance].newName.data());
    clearProblem(entry);
    const NameEncoding encoding = split.encodings.empty() ? NameEncoding::Utf8 : split.encodings[k];
    if (encoding == NameEncoding::Utf8) {
      entry.newName += split.extensions[k];
      continue;
    }
    const std::string_view name = entry.oldName;
    const std::size_t dot = extensionStart(entry);
    const std::string_view codePage = readingCodePage(name, split.codePage);
    if (encoding == NameEncoding::CodePage && !split.keepCodePage) {
      // In UTF-8, unless no character changed: then the name stays as it is.
      oldText.clear();
      if (appendDecodedExactly(oldText, name, codePage) &&
          oldText.size() == entry.newName.size() + split.extensions[k].size() && oldText.starts_with(entry.newName) &&
          oldText.ends_with(split.extensions[k]))
        entry.newName = name;
      else
        entry.newName += split.extensions[k];
      continue;
    }
    bytes.clear();
    NameCodingProblem& problem = entry.codingProblem;
    const bool written = appendPartBytes(bytes, entry.newName, name.substr(0, dot), rebuilt.mainName, encoding,
                                         codePage, problem, oldText) &&
                         appendPartBytes(bytes, split.extensions[k], name.substr(dot), rebuilt.extension, encoding,
                                         codePage, problem, oldText);
    // Swapped, so that the buffer of the old text serves the next entry.
    if (written)
      entry.newName.swap(bytes);
    else
      entry.newName.clear();
  }
}

void storeNewName(FileEntry& entry, std::string_view name, const NameCoding& coding) {
  clearProblem(entry);
  entry.newName.clear();
  if (name.empty()) return;
  // A name the code page cannot read says nothing of the encoding its folder uses; its new
  // name is written in UTF-8, as a name made here would be.
  if (!isValidUtf8(entry.oldName)) {
    const std::string_view codePage = readingCodePage(entry.oldName, coding.codePage);
    if (const std::optional<std::string> oldText = decodeExactly(entry.oldName, codePage)) {
      if (*oldText == name) {
        entry.newName = entry.oldName;
        return;
      }
      if (coding.keepCodePage) {
        std::optional<std::string> bytes = encodeExactly(name, codePage);
        if (!bytes) return noteUnencodable(entry.codingProblem, name, codePage);
        entry.newName = std::move(*bytes);
        return;
      }
    }
  }
  // Into the buffer the entry has: a preview over many files makes no string of its own.
  entry.newName.assign(name);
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
