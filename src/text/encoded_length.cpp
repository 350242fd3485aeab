// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoded_length.h"

#include "text/code_page.h"
#include "text/legacy_guess.h"
#include "text/utf8.h"

namespace lumo {

std::size_t encodedLength(std::string_view utf8, std::string_view codePage) {
  return encodeLossily(utf8, codePage).bytes.size();
}

std::string cutToEncodedBytes(std::string_view utf8, std::size_t limit, std::string_view codePage) {
  // The characters are counted in the code page the whole text goes into.
  codePage = writingCodePage(utf8, codePage);
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t length = characterLength(utf8, at);
    const unsigned char lead = static_cast<unsigned char>(utf8[at]);
    // ASCII is one byte in every code page we offer; only the others ask iconv.
    const std::size_t bytes = lead < 0x80 ? 1 : encodedLength(utf8.substr(at, length), codePage);
    if (used + bytes > limit) break;
    used += bytes;
    at += length;
  }
  return std::string(utf8.substr(0, at));
}

CutText cutForStoring(std::string_view utf8, std::size_t limit, std::string_view codePage) {
  const std::string_view first = writingCodePage(utf8, codePage);
  CutText cut{cutToEncodedBytes(utf8, limit, first), first};
  if (!isAutoCodePage(codePage) || isAscii(cut.text)) return cut;
  const auto readsBack = [&](const CutText& candidate) {
    const std::optional<std::string> bytes = encodeExactly(candidate.text, candidate.codePage);
    return bytes && decodeExactly(*bytes, codePage) == candidate.text;
  };
  if (readsBack(cut)) return cut;
  const std::string_view other = first == guessedChinese ? guessedWestern : guessedChinese;
  CutText second{cutToEncodedBytes(utf8, limit, other), other};
  return readsBack(second) ? second : cut;
}

}  // namespace lumo
