// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/wav/riff_info.h"

#include <algorithm>
#include <utility>

#include "tags/little_endian.h"

namespace lumo {

namespace {

// Reads an INFO list into fields and writes it back with some texts changed. The editor parses the
// old bytes, copies untouched fields by the offsets the parser recorded, and builds anew those
// that get a text. Texts that found no field to replace come next, and last whatever the walk did
// not pass.
constexpr std::string_view listType = "INFO";
constexpr std::size_t fieldHeaderLength = 8;  // the ID, the size

bool isFieldId(std::string_view id) {
  return std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The stored size counts the zero terminator but not the pad byte: "Song" gets size 5 and takes 6
// bytes after the header, "abc" gets size 4 and no pad.
void appendField(std::string& out, std::string_view id, std::string_view text) {
  const std::size_t size = text.size() + 1;
  out += id;
  appendLittleEndian32(out, std::uint32_t(size));
  out += text;
  out += '\0';
  if (size % 2 != 0) out += '\0';
}

}  // namespace

std::optional<std::vector<InfoField>> parseInfoList(std::string_view list) {
  if (!list.starts_with(listType)) return std::nullopt;
  std::vector<InfoField> fields;
  std::size_t at = listType.size();
  while (list.size() - at >= fieldHeaderLength) {
    const std::string_view id = list.substr(at, 4);
    if (!isFieldId(id)) break;
    const std::size_t dataAt = at + fieldHeaderLength;
    const std::size_t declared = littleEndian32(list.substr(at + 4));
    const std::size_t size = std::min(declared, list.size() - dataAt);
    // The pad byte counts only where the list still has it. This keeps `at` within the list, so
    // the unsigned subtraction in the loop condition cannot wrap.
    const std::size_t stored = std::min(size + size % 2, list.size() - dataAt);
    fields.push_back(
        {std::string(id), std::string(list.substr(dataAt, size)), at, fieldHeaderLength + stored, declared > size});
    at = dataAt + stored;
  }
  return fields;
}

std::string editedInfoList(std::string_view old, const std::vector<InfoText>& texts) {
  const std::optional<std::vector<InfoField>> parsed = parseInfoList(old);
  const std::vector<InfoField> fields = parsed.value_or(std::vector<InfoField>{});
  const auto textOf = [&](std::string_view id) {
    return std::find_if(texts.begin(), texts.end(), [&](const InfoText& t) { return t.id == id; });
  };
  std::string out(listType);
  std::vector<std::string_view> placed;
  // Old bytes that are no INFO list are dropped: with `at` at their end, nothing is left to carry
  // over.
  std::size_t at = parsed ? listType.size() : old.size();
  bool padMissing = false;  // the list ends in odd data without its pad byte
  for (const InfoField& field : fields) {
    const auto text = textOf(field.id);
    // Stopping before `at` moves leaves the cut field in the rest, behind the new fields.
    if (text == texts.end() && field.cut) break;
    padMissing = false;
    if (text == texts.end()) {
      out += old.substr(field.offset, field.length);
      padMissing = field.length % 2 != 0;
    } else if (text->text && std::find(placed.begin(), placed.end(), text->id) == placed.end()) {
      appendField(out, field.id, *text->text);
      placed.push_back(text->id);
    }
    at = field.offset + field.length;
  }
  // What followed the last field (garbage, padding) stays behind the fields it followed.
  const std::string_view rest = old.substr(std::min(at, old.size()));
  for (const InfoText& text : texts) {
    if (!text.text || std::find(placed.begin(), placed.end(), text.id) != placed.end()) continue;
    // The missing pad is written only once a field follows, which would otherwise start at an odd
    // offset.
    if (std::exchange(padMissing, false)) out += '\0';
    appendField(out, text.id, *text.text);
    placed.push_back(text.id);
  }
  return out + std::string(rest);
}

}  // namespace lumo
