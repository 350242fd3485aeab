// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// GBK is the code page of the stored formats (ID3v1 texts, ID3v2 texts in encoding 0,
// config.ini). Inside the program every text is UTF-8; these functions are the only
// place where one becomes the other.

// Decodes GBK bytes. A byte that does not begin a valid GBK character (bytes that some
// other program wrote in Latin-1, a lead byte cut off at the end) is taken as the
// Latin-1 character of that byte, so nothing is silently dropped.
std::string gbkToUtf8(std::string_view gbk);

// Encodes UTF-8 text as GBK; nothing when a character has no GBK form or the text is
// not well-formed UTF-8.
std::optional<std::string> utf8ToGbk(std::string_view utf8);

// Encodes UTF-8 text as GBK, writing "?" for every character GBK cannot hold.
std::string utf8ToGbkLossy(std::string_view utf8);

// True when every character of the text has a GBK form.
bool fitsGbk(std::string_view utf8);

}  // namespace lumo
