// SPDX-License-Identifier: GPL-3.0-or-later
// The INFO list reader and editor on any bytes: no crash, the fields where they say; an edit
// of nothing gives the list's own bytes; a text set reads back as that field's one text, and
// every other field the reader found before it finds again, in order.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tags/wav/riff_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumo;
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<InfoField>> fields = parseInfoList(list);
  if (!fields) return 0;
  std::size_t end = 4;
  for (const InfoField& field : *fields) {
    if (field.offset != end || field.offset + field.length > list.size() || list.substr(field.offset, 4) != field.id)
      std::abort();
    end = field.offset + field.length;
  }
  if (editedInfoList(list, {}) != list) std::abort();
  const std::string edited = editedInfoList(list, {{"INAM", std::string("new title")}});
  const std::optional<std::vector<InfoField>> again = parseInfoList(edited);
  if (!again) std::abort();
  std::vector<std::string> others;
  std::vector<std::string> othersAgain;
  int titles = 0;
  for (const InfoField& field : *fields)
    if (field.id != "INAM" && !field.cut) others.push_back(field.id + field.data);
  for (const InfoField& field : *again) {
    if (field.id == "INAM") {
      ++titles;
      if (field.text() != "new title") std::abort();
    } else if (!field.cut) {
      othersAgain.push_back(field.id + field.data);
    }
  }
  // A cut field stays cut, behind the new one.
  if (titles != 1 || others != othersAgain) std::abort();
  return 0;
}
