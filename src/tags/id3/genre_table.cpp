// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/id3/genre_table.h"

#include "text/number.h"

namespace lumo {

std::string genreReferenceText(std::int32_t n) {
  const std::optional<std::string_view> name = genreName(n);
  if (!name) return {};
  // Appended piece by piece: GCC 12 takes a chain of operator+ for overlapping copies.
  return std::string("(").append(decimalText(n)).append(")").append(*name);
}

}  // namespace lumo
