// SPDX-License-Identifier: GPL-3.0-or-later
// The saved bytes of an edit in place as the version before the journals wrote them, on any
// bytes: reading the header never crashes, and an edit it gives has every region within its
// file and saved bytes that fill the record exactly.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "system/legacy_in_place.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<lumo::LegacyInPlaceEdit> edit = lumo::parseLegacyInPlaceEdit(bytes, std::int64_t(size));
  if (!edit) return 0;
  std::int64_t saved = 0;
  for (const lumo::LegacyRegion& region : edit->saved) {
    if (region.offset < 0 || region.length < 0 || region.offset + region.length > edit->oldLength) std::abort();
    saved += region.length;
  }
  for (const lumo::LegacyRegion& region : edit->checked)
    if (region.offset < 0 || region.length < 0 || region.offset + region.length > edit->newLength) std::abort();
  if (edit->dataOffset + saved != std::int64_t(size) || edit->path.empty()) std::abort();
  return 0;
}
