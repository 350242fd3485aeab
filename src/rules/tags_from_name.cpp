// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/tags_from_name.h"

#include "rules/name_split.h"
#include "tags/audio_format.h"
#include "tags/id3/id3v1.h"
#include "text/code_page.h"
#include "text/encoded_length.h"
#include "text/file_name_text.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// The widths of the ID3v1 slots a name's field can go to; track and genre are numbers.
std::size_t id3v1Width(std::string TagRecord::*field) {
  if (field == &TagRecord::year) return id3v1YearWidth;
  if (field == &TagRecord::track || field == &TagRecord::genre) return 0;
  return id3v1TextWidth;
}

// Spaces around a field are the separator's, not the tag's: "A - B" under "#1-#2" is "A"
// and "B". The ideographic space of Chinese names counts too.
std::string_view trimSpaces(std::string_view text) {
  constexpr std::string_view ideographicSpace = "\u3000";
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view space : {std::string_view(" "), std::string_view("\t"), ideographicSpace}) {
      if (text.starts_with(space)) text.remove_prefix(space.size()), trimmed = true;
      if (text.ends_with(space)) text.remove_suffix(space.size()), trimmed = true;
    }
  }
  return text;
}

}  // namespace

NamePattern parseNamePattern(std::string_view text) {
  NamePattern result;
  const std::optional<NamingPattern> parsed = parseNamingPattern(text);
  if (!parsed) {
    result.fault = NamePatternFault::empty;
    return result;
  }
  if (parsed->fields.empty()) {
    result.fault = NamePatternFault::noField;
    return result;
  }
  // literals[i] stands before fields[i]: every literal between two fields must hold
  // something to find.
  for (std::size_t i = 1; i < parsed->fields.size(); ++i)
    if (parsed->literals[i].empty()) {
      result.fault = NamePatternFault::adjacentFields;
      return result;
    }
  result.pattern = *parsed;
  return result;
}

std::optional<NameFields> matchNamePattern(const NamingPattern& pattern, std::string_view name) {
  const std::vector<std::string>& literals = pattern.literals;
  const std::size_t count = pattern.fields.size();
  if (count == 0 || !name.starts_with(literals.front())) return std::nullopt;
  const std::string_view last = literals.back();
  std::size_t at = literals.front().size();
  // The last field ends where the last literal begins, which must end the name and come
  // after everything before it.
  if (name.size() < at + last.size() || !name.ends_with(last)) return std::nullopt;
  const std::size_t end = name.size() - last.size();
  NameFields fields;
  for (std::size_t i = 0; i < count; ++i) {
    if (at >= end) return std::nullopt;  // a field takes at least one character
    std::size_t fieldEnd = end;
    std::size_t next = at;
    if (i + 1 < count) {
      // The literal is searched from behind the field's first character; UTF-8 lets a
      // search of bytes find only whole characters.
      const std::string_view literal = literals[i + 1];
      const std::size_t found = name.find(literal, at + characterLength(name, at));
      if (found == std::string_view::npos || found + literal.size() > end) return std::nullopt;
      fieldEnd = found;
      next = found + literal.size();
    }
    const std::string_view text = trimSpaces(name.substr(at, fieldEnd - at));
    if (text.empty()) return std::nullopt;
    fields[std::size_t(pattern.fields[i]) - 1] = std::string(text);
    at = next;
  }
  return fields;
}

NameTagPlan planNameTags(std::string_view name, const NameTagOptions& options) {
  NameTagPlan plan;
  const AudioFormat format = audioFormatOf(name);
  if (format == AudioFormat::none) {
    plan.status = NameTagStatus::notMp3;
    return plan;
  }
  const std::string_view codePage = options.coding.legacy.codePage;
  const std::string mainName = splitName(name).mainName;
  if (fileNameEncoding(mainName, codePage) == NameEncoding::Undecodable) {
    plan.status = NameTagStatus::undecodable;
    return plan;
  }
  std::optional<NameFields> fields = matchNamePattern(options.pattern, fileNameText(mainName, codePage));
  if (!fields) {
    plan.status = NameTagStatus::noMatch;
    return plan;
  }
  plan.status = NameTagStatus::matched;
  plan.fields = std::move(*fields);
  // A file of another format gets the fields in its own tag, whose texts hold every
  // character (nameTagEdit).
  if (format != AudioFormat::mp3) return plan;
  const bool v1 = options.target != NameTagTarget::id3v2;
  const bool legacyV2 = options.target != NameTagTarget::id3v1 && options.coding.v2Encoding == V2TextEncoding::Legacy;
  for (int digit = 1; digit <= patternFieldCount; ++digit) {
    const std::optional<std::string>& text = plan.fields[std::size_t(digit - 1)];
    if (!text) continue;
    const auto field = patternFieldText(PatternField(digit));
    const std::size_t width = id3v1Width(field);
    if (v1 && width > 0 && encodedLength(*text, codePage) > width) plan.v1Cut.push_back(field);
    if (!v1 && !legacyV2) continue;  // UTF-16 holds every character
    std::vector<std::string> lost = encodeLossily(*text, codePage).lost;
    if (lost.empty()) continue;
    if (v1 && width > 0) plan.losses.id3v1.push_back({field, lost});
    if (legacyV2) plan.losses.id3v2.push_back({field, std::move(lost)});
  }
  return plan;
}

std::vector<NamedFieldText> namedFieldTextsOf(const NameFields& fields) {
  std::vector<NamedFieldText> texts;
  for (int digit = 1; digit <= patternFieldCount; ++digit)
    if (const std::optional<std::string>& text = fields[std::size_t(digit - 1)])
      texts.push_back({patternFieldText(PatternField(digit)), *text});
  return texts;
}

NameTagFile nameTagFileOf(std::string path, const NameTagPlan& plan) {
  NameTagFile file{std::move(path), std::nullopt};
  if (plan.status == NameTagStatus::matched) file.texts = namedFieldTextsOf(plan.fields);
  return file;
}

}  // namespace lumo
