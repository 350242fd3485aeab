// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_document.h"

#include "text/code_page.h"
#include "text/gbk.h"

namespace lumo {

namespace {

// Splits an INI file into lines, looks up and changes items in them, and joins the lines again.
// The parse fixes the document's encoding once, and later calls decode raw lines to UTF-8 for
// comparing and encode new text the same way back. Reads and edits alike find the section's span
// first and then parse its lines one at a time; no parsed form is kept, so an edit shows in the
// next lookup. Edits touch raw bytes only where an item changes, which lets the rendering give
// back the rest as it came.
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Gives a view into the caller's text, so that text must outlive it. Blanks alone shrink to an
// empty view.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds A to Z only and without the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

std::string decoded(const IniDocument& document, std::string_view raw) {
  return document.encoding == IniEncoding::Gbk ? gbkToUtf8(raw) : std::string(raw);
}

std::string encoded(const IniDocument& document, std::string_view text) {
  return document.encoding == IniEncoding::Gbk ? utf8ToGbkLossy(text) : std::string(text);
}

enum class LineKind { Other, Section, Item };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string name;   // the section's or the key's name
  std::string value;  // an item's value
};

// Decodes the line before looking for marks, because the second byte of a GBK character can equal
// "]" and would cut a section name short. The result owns its strings, since the decoded text ends
// with this call.
ParsedLine parseLine(const IniDocument& document, const IniLine& line) {
  const std::string text = decoded(document, line.raw);
  const std::string_view visible = trimmed(text);
  if (visible.empty() || visible.front() == ';' || visible.front() == '#') return {};
  if (visible.front() == '[') {
    std::string_view name = visible.substr(1);
    // Without a "]" the find gives npos and the rest of the line is the name: "[abc" opens "abc",
    // and "[abc] x" does too.
    name = name.substr(0, name.find(']'));
    return {LineKind::Section, std::string(trimmed(name)), {}};
  }
  // The first "=" splits the item, so "a = b=c" is the key "a" with the value "b=c". A line
  // without one is Other, which lookups pass over and edits keep.
  const auto equals = visible.find('=');
  if (equals == std::string_view::npos) return {};
  return {LineKind::Item, std::string(trimmed(visible.substr(0, equals))),
          std::string(trimmed(visible.substr(equals + 1)))};
}

// The lines of the first section of that name: the header's index and the index after
// the section's last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> findSection(const IniDocument& document, std::string_view section) {
  std::optional<SectionSpan> span;
  for (std::size_t i = 0; i < document.lines.size(); ++i) {
    const ParsedLine line = parseLine(document, document.lines[i]);
    if (line.kind != LineKind::Section) continue;
    if (span) {
      span->end = i;
      return span;
    }
    // The end starts as the line count, which stays right when no further header follows.
    if (sameName(line.name, section)) span = SectionSpan{i, document.lines.size()};
  }
  return span;
}

std::string newLineEnding(const IniDocument& document) {
  for (const IniLine& line : document.lines)
    if (!line.ending.empty()) return line.ending;
  return "\r\n";
}

}  // namespace

IniDocument parseIni(std::string_view bytes) {
  IniDocument document;
  if (bytes.starts_with(utf8ByteOrderMark)) {
    document.encoding = IniEncoding::Utf8;
    document.byteOrderMark = true;
    // The mark must go before the lines are split, or the first line would begin with it and a
    // header there would not be seen as one.
    bytes.remove_prefix(utf8ByteOrderMark.size());
  } else if (isMultibyteUtf8(bytes)) {
    // Saved as UTF-8 by an editor that writes no mark: the section and key names of a GBK
    // file are never well-formed UTF-8, so read as GBK every setting would be lost.
    document.encoding = IniEncoding::Utf8;
  }
  // "a\r\nb" becomes "a" with CR LF and "b" with no ending. A file that ends in a newline gets no
  // extra empty line, as nothing is left to loop over.
  while (!bytes.empty()) {
    const auto newline = bytes.find('\n');
    std::string_view raw = bytes.substr(0, newline);
    std::string_view ending;
    if (newline == std::string_view::npos) {
      bytes = {};
    } else {
      bytes.remove_prefix(newline + 1);
      ending = "\n";
      if (raw.ends_with('\r')) {
        raw.remove_suffix(1);
        ending = "\r\n";
      }
    }
    document.lines.push_back({std::string(raw), std::string(ending)});
  }
  return document;
}

std::string renderIni(const IniDocument& document) {
  std::string bytes;
  if (document.byteOrderMark) bytes += utf8ByteOrderMark;
  for (const IniLine& line : document.lines) bytes.append(line.raw).append(line.ending);
  return bytes;
}

// An item with nothing after its "=" gives an empty string, which callers can tell from nothing,
// the answer for a missing key.
std::optional<std::string> iniValue(const IniDocument& document, std::string_view section, std::string_view key) {
  const std::optional<SectionSpan> span = findSection(document, section);
  if (!span) return std::nullopt;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    ParsedLine line = parseLine(document, document.lines[i]);
    if (line.kind == LineKind::Item && sameName(line.name, key)) return std::move(line.value);
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> iniItems(const IniDocument& document, std::string_view section) {
  std::vector<std::pair<std::string, std::string>> items;
  const std::optional<SectionSpan> span = findSection(document, section);
  if (!span) return items;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    ParsedLine line = parseLine(document, document.lines[i]);
    if (line.kind == LineKind::Item) items.emplace_back(std::move(line.name), std::move(line.value));
  }
  return items;
}

void removeIniItems(IniDocument& document, std::string_view section,
                    const std::function<bool(std::string_view key)>& which) {
  const std::optional<SectionSpan> span = findSection(document, section);
  if (!span) return;
  // The lines up to and including the header are copied; those after it are moved out of the
  // document, which is whole again only after the final assignment.
  std::vector<IniLine> kept(document.lines.begin(),
                            document.lines.begin() + static_cast<std::ptrdiff_t>(span->header + 1));
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    const ParsedLine line = parseLine(document, document.lines[i]);
    // `which` is asked about items only, once for each, with the key in UTF-8; a key that stands
    // twice is asked about twice.
    if (line.kind != LineKind::Item || !which(line.name)) kept.push_back(std::move(document.lines[i]));
  }
  kept.insert(kept.end(), std::make_move_iterator(document.lines.begin() + static_cast<std::ptrdiff_t>(span->end)),
              std::make_move_iterator(document.lines.end()));
  document.lines = std::move(kept);
}

void setIniValue(IniDocument& document, std::string_view section, std::string_view key, std::string_view value) {
  const std::string ending = newLineEnding(document);
  const std::optional<SectionSpan> span = findSection(document, section);
  if (!span) {
    // Without this the new header would run on from the file's last line and be lost as a section.
    if (!document.lines.empty() && document.lines.back().ending.empty()) document.lines.back().ending = ending;
    document.lines.push_back({std::string("[").append(encoded(document, section)).append("]"), ending});
    document.lines.push_back({encoded(document, key) + "=" + encoded(document, value), ending});
    return;
  }
  // Starting at the header puts the first item of an empty section right below it. With the header
  // at 2, items at 3 and 4 and a blank line at 5, the new item goes in at 5, ahead of the blank
  // line.
  std::size_t lastItem = span->header;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    const ParsedLine line = parseLine(document, document.lines[i]);
    if (line.kind != LineKind::Item) continue;
    if (sameName(line.name, key)) {
      // "=" and blanks are single bytes that no GBK or UTF-8 character contains, so the
      // byte search finds the same "=" as the parse did.
      std::string& raw = document.lines[i].raw;
      std::size_t valueStart = raw.find('=') + 1;
      while (valueStart < raw.size() && isBlank(raw[valueStart])) ++valueStart;
      // Replaces all from the value to the line's end, blanks at the end included: "k = old " set
      // to "new" becomes "k = new". Later items of the same key stay, since reads take the first.
      raw.replace(valueStart, std::string::npos, encoded(document, value));
      return;
    }
    lastItem = i;
  }
  // A section that ends the file on a line without an ending gets one before the new item.
  if (lastItem + 1 == document.lines.size() && document.lines.back().ending.empty())
    document.lines.back().ending = ending;
  document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(lastItem + 1),
                        {encoded(document, key) + "=" + encoded(document, value), ending});
}

}  // namespace lumo
