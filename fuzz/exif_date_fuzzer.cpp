// SPDX-License-Identifier: GPL-3.0-or-later
// dateInExifDirectory on any bytes: it stays within them, and a date it finds is one whose
// EXIF text the bytes hold.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "photo/date_taken.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<lumo::LocalDateTime> date = lumo::dateInExifDirectory(bytes);
  if (!date) return 0;
  char text[32];
  std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", date->year, date->month, date->day, date->hour,
                date->minute, date->second);
  if (bytes.find(text) == std::string_view::npos) std::abort();
  return 0;
}
