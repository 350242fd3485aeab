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

}  // namespace lumo
