// SPDX-License-Identifier: GPL-3.0-or-later
// The character table of 高级设置 ("文件名字符替换") on any bytes. What a config.ini line
// holds reads as some table, and that table, written back and read again, is the same
// table; so is a table of any texts, in a GBK file and in a UTF-8 one. The input is the
// line's value up to a byte 0x01, then the texts of a table, FROM and TO in turn,
// separated by 0x01.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/advanced_settings_section.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view section = "高级设置";
constexpr std::string_view key = "文件名字符替换";

std::vector<lumo::CharacterMapping> readBack(const std::vector<lumo::CharacterMapping>& map,
                                             lumo::IniEncoding encoding) {
  lumo::AdvancedSettings settings;
  settings.nameCharacterMap = map;
  lumo::IniDocument document;
  document.encoding = encoding;
  lumo::writeAdvancedSettings(settings, document);
  lumo::AdvancedSettings read;
  lumo::readAdvancedSettings(read, lumo::parseIni(lumo::renderIni(document)));
  return read.nameCharacterMap;
}

void expectRoundTrip(const std::vector<lumo::CharacterMapping>& map) {
  for (const lumo::IniEncoding encoding : {lumo::IniEncoding::Gbk, lumo::IniEncoding::Utf8})
    if (readBack(map, encoding) != map) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\x01'), input.size());
  std::string value(input.substr(0, split));
  input.remove_prefix(std::min(split + 1, input.size()));

  // A line of the file: its value ends at the line's end.
  for (char& c : value)
    if (c == '\n' || c == '\r') c = ' ';
  lumo::AdvancedSettings read;
  lumo::readAdvancedSettings(
      read, lumo::parseIni("[" + std::string(section) + "]\n" + std::string(key) + "=" + value + "\n"));
  expectRoundTrip(read.nameCharacterMap);

  // A table of texts as the window's table makes it: each a UTF-8 text, no FROM empty.
  std::vector<std::string> texts;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\x01'), input.size());
    texts.emplace_back(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  std::vector<lumo::CharacterMapping> map;
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
    if (!texts[i].empty() && lumo::isValidUtf8(texts[i]) && lumo::isValidUtf8(texts[i + 1]))
      map.push_back({texts[i], texts[i + 1]});
  if (!map.empty()) expectRoundTrip(map);
  return 0;
}
