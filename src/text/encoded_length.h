// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumo {

// Lengths counted in bytes of a legacy code page, where a stored format counts them (the
// ID3v1 slots, the tag window's typing limits). A character the code page cannot hold counts
// as the one byte of the "?" written in its place.

// Bytes of the text's form in the code page.
std::size_t encodedLength(std::string_view utf8, std::string_view codePage);

// The longest prefix of whole characters whose form in the code page takes at most `limit`
// bytes; a character that would straddle the limit is left out entirely.
std::string cutToEncodedBytes(std::string_view utf8, std::size_t limit, std::string_view codePage);

// The same cut for a text that is to be stored in `limit` bytes, with the single code page
// its bytes go in (writingCodePage). Under "auto" a cut text may read back in the other code
// page than the whole one would ("é" thirty times in Windows-1252 pairs up as GB2312): the
// cut is the first of the two whose bytes read back as it.
struct CutText {
  std::string text;
  std::string_view codePage;
};
CutText cutForStoring(std::string_view utf8, std::size_t limit, std::string_view codePage);

}  // namespace lumo
