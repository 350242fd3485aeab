/*
 * Walks the bytes once, alternating between well-formed runs and single stray bytes.
 */
#include "cli/json_text.h"

#include "text/utf8.h"

namespace lumo::cli {

QString jsonText(std::string_view bytes) {
  QString text;
  text.reserve(qsizetype(bytes.size()));
  std::size_t at = 0;
  while (at < bytes.size()) {
    // A run of well-formed characters converts at once.
    std::size_t end = at;
    while (end < bytes.size() && isWellFormedAt(bytes, end)) end += characterLength(bytes, end);
    if (end > at) text += QString::fromUtf8(bytes.data() + at, qsizetype(end - at));
    if (end == bytes.size()) break;
    // The cast keeps the byte positive: 0xE9 gives U+DCE9, while a signed char would give 0xDBE9.
    text += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[end])));
    at = end + 1;
  }
  return text;
}

}  // namespace lumo::cli
