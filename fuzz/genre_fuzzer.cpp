// SPDX-License-Identifier: GPL-3.0-or-later
// resolveGenreReference on any text: the result is a genre name, the text itself, or a
// part of the text's end.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tags/id3/genre_table.h"
#include "tags/id3/id3v2_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string resolved = lumo::resolveGenreReference(text);
  bool isName = false;
  for (const std::string_view name : lumo::genreNames) isName = isName || name == resolved;
  if (!isName && !text.ends_with(resolved)) std::abort();
  return 0;
}
