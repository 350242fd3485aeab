// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/file_name_text.h"

#include "text/code_page.h"
#include "text/utf8.h"

namespace lumo {

// Classifies a file name's bytes and turns them into text, testing for UTF-8 first in both
// functions, so that the code page matters only for bytes that are not well-formed UTF-8.
NameEncoding fileNameEncoding(std::string_view bytes, std::string_view codePage) {
  if (isValidUtf8(bytes)) return NameEncoding::Utf8;
  return decodeExactly(bytes, codePage) ? NameEncoding::CodePage : NameEncoding::Undecodable;
}

std::string fileNameText(std::string_view bytes, std::string_view codePage) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  return decodeLeniently(bytes, codePage);
}

}  // namespace lumo
