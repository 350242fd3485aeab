// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/tag_text_cleaning.h"

#include <array>

namespace lumo {

namespace {

// The byte length of the white-space character that begins at `at`, or 0. Tabs and line
// breaks are control characters and gone by the time white space is trimmed.
std::size_t whiteSpaceAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  if (byte(0) == 0x20) return 1;
  if (rest.size() >= 2 && byte(0) == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;  // NEL, no-break space
  if (rest.size() < 3) return 0;
  const unsigned first = byte(0), second = byte(1), third = byte(2);
  if (first == 0xE1) return second == 0x9A && third == 0x80 ? 3 : 0;  // U+1680
  if (first == 0xE2 && second == 0x80)                                // U+2000..U+200A, U+2028, U+2029, U+202F
    return third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
  if (first == 0xE2) return second == 0x81 && third == 0x9F ? 3 : 0;  // U+205F
  if (first == 0xE3) return second == 0x80 && third == 0x80 ? 3 : 0;  // the ideographic space
  return 0;
}

// The byte length of the white-space character that ends just before `end`, or 0.
std::size_t whiteSpaceBefore(std::string_view text, std::size_t end) {
  for (const std::size_t length : {1, 2, 3})
    if (end >= length && whiteSpaceAt(text.substr(0, end), end - length) == length) return length;
  return 0;
}

// Trims white space at both ends of the part of `text` from `start` on.
void trimWhiteSpace(std::string& text, std::size_t start) {
  std::size_t end = text.size();
  while (const std::size_t length = whiteSpaceBefore(text, end)) {
    if (end - length < start) break;
    end -= length;
  }
  text.resize(end);
  std::size_t first = start;
  while (const std::size_t length = whiteSpaceAt(text, first)) first += length;
  text.erase(start, first - start);
}

constexpr std::string_view fatRefused = "<>:\"/\\|?*";

// The longest row of the map whose `from` begins the text; nullptr when none does.
const CharacterMapping* longestMatch(std::string_view text, const std::vector<CharacterMapping>& map) {
  const CharacterMapping* best = nullptr;
  for (const CharacterMapping& row : map)
    if (!row.from.empty() && text.starts_with(row.from) && (!best || row.from.size() > best->from.size())) best = &row;
  return best;
}

// Steps 2 and 3 of one piece of text.
void appendFitCharacters(std::string& out, std::string_view text, bool fatSafe) {
  for (const char c : text) {
    if (isControlCharacter(static_cast<unsigned char>(c))) continue;
    out += fatSafe && fatRefused.find(c) != std::string_view::npos ? '_' : c;
  }
}

bool equalsIgnoringCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    if (c != upper[i]) return false;
  }
  return true;
}

bool isReservedDeviceName(std::string_view stem) {
  for (const std::string_view name : {"CON", "PRN", "AUX", "NUL"})
    if (equalsIgnoringCase(stem, name)) return true;
  if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9') return false;
  return equalsIgnoringCase(stem.substr(0, 3), "COM") || equalsIgnoringCase(stem.substr(0, 3), "LPT");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<CharacterMapping> defaultCharacterMap() { return {{"/", "_"}, {"\\", "_"}}; }

void appendCleanTagText(std::string& out, std::string_view text, const NameCleaning& cleaning) {
  const std::size_t start = out.size();
  std::size_t plain = 0;  // where the run of text that no row matched begins
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A "from" is well-formed UTF-8, so it can only match where a character begins.
    const CharacterMapping* row = longestMatch(text.substr(at), cleaning.characterMap);
    if (!row) continue;
    appendFitCharacters(out, text.substr(plain, at - plain), cleaning.fatSafe);
    appendFitCharacters(out, row->to, cleaning.fatSafe);
    at += row->from.size() - 1;
    plain = at + 1;
  }
  appendFitCharacters(out, text.substr(plain), cleaning.fatSafe);
  trimWhiteSpace(out, start);
}

std::string cleanTagText(std::string_view text, const NameCleaning& cleaning) {
  std::string out;
  appendCleanTagText(out, text, cleaning);
  return out;
}

void finishTagName(std::string& mainName, bool fatSafe) {
  if (fatSafe) {
    // Windows drops them from a name, which would make two files one.
    while (!mainName.empty() && (mainName.back() == '.' || mainName.back() == ' ')) mainName.pop_back();
  }
  if (mainName.starts_with('.')) mainName[0] = '_';
  if (fatSafe) {
    const std::size_t stemEnd = std::min(mainName.find('.'), mainName.size());
    if (isReservedDeviceName(std::string_view(mainName).substr(0, stemEnd))) mainName.insert(stemEnd, 1, '_');
  }
}

std::string_view trackNumberOf(std::string_view track) { return track.substr(0, track.find('/')); }

std::string_view yearOf(std::string_view year) {
  const bool fullDate = year.size() > 4 && isDigit(year[0]) && isDigit(year[1]) && isDigit(year[2]) &&
                        isDigit(year[3]) && !isDigit(year[4]);
  return fullDate ? year.substr(0, 4) : year;
}

}  // namespace lumo
