// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// File names as characters. A name is the file system's bytes. Linux names are UTF-8 by
// convention; one that is not (a name unpacked from an old Windows archive) is read in the
// file-name code page, GBK unless the user chose another.

enum class NameEncoding {
  Utf8,         // well-formed UTF-8, plain ASCII included
  CodePage,     // not UTF-8, and every byte sequence is a character of the code page
  Undecodable,  // neither: random bytes, or a name in some other code page
};

NameEncoding fileNameEncoding(std::string_view bytes, std::string_view codePage);

// The characters a name shows: UTF-8 as it is, any other name read in the code page, with a
// byte that begins no character of it shown as its Latin-1 character.
std::string fileNameText(std::string_view bytes, std::string_view codePage);

}  // namespace lumo
