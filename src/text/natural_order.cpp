// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/natural_order.h"

namespace lumo {

namespace {

// Compares two names in step, taking digit runs as whole numbers and other bytes singly after
// ASCII case folding. Bytes are compared unsigned, so non-ASCII ones sort after ASCII.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
unsigned char folded(char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// Compares the digit runs starting at a[i] and b[j] by value, moving i and j past them.
int compareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
  while (i < a.size() && a[i] == '0') ++i;
  while (j < b.size() && b[j] == '0') ++j;
  const std::size_t startA = i, startB = j;
  while (i < a.size() && isDigit(a[i])) ++i;
  while (j < b.size() && isDigit(b[j])) ++j;
  const std::size_t lengthA = i - startA, lengthB = j - startB;
  // With leading zeros skipped, the longer run is the larger number: "007" against "10" compares
  // lengths 1 and 2. Nothing is converted to an integer, so long runs cannot overflow.
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  const int order = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

bool naturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      if (const int order = compareNumbers(a, i, b, j); order != 0) return order < 0;
      continue;
    }
    const unsigned char ca = folded(a[i]), cb = folded(b[j]);
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // When one name runs out first, it comes first.
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  return a < b;
}

}  // namespace lumo
