// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/gbk.h"

#include "text/code_page.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Binds the general code-page conversions to GBK, adding no conversion logic of its own.
constexpr std::string_view gbk = "GBK";

}  // namespace

std::string gbkToUtf8(std::string_view bytes) { return decodeLeniently(bytes, gbk); }

std::optional<std::string> utf8ToGbk(std::string_view utf8) { return encodeExactly(utf8, gbk); }

std::string utf8ToGbkLossy(std::string_view utf8) { return encodeLossily(utf8, gbk).bytes; }

// Encodes the whole text and discards the bytes; a caller that needs them can test utf8ToGbk's
// result instead.
bool fitsGbk(std::string_view utf8) { return utf8ToGbk(utf8).has_value(); }

}  // namespace lumo
