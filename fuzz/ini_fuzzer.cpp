// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader on any bytes: no crash, and rendering what it read gives back the very
// bytes, so that saving the settings never changes a line it did not set.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (lumo::renderIni(lumo::parseIni(bytes)) != bytes) std::abort();
  return 0;
}
