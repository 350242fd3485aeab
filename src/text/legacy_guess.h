// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace lumo {

// The code page "自动（中文/西欧）" reads a stored text in, chosen for that text alone: one
// library holds tags and names from Chinese Windows machines (GBK) and from Western ones
// (Windows-1252), and nothing in the bytes says which machine wrote them.
//
// A text whose bytes beyond ASCII all pair up as characters of GB2312 (the simplified
// characters, punctuation and letters every Chinese text is made of) is GBK; any other is
// Windows-1252. One kind of pair is taken for Western letters all the same: two lowercase
// accented letters of Windows-1252 (0xDF..0xFE), which are GB2312's rarer characters, beside
// a lowercase ASCII letter ("créé", "Informação", "mäßig").
//
// No rule is sure: traditional characters stored in GBK look like Windows-1252 to it.
// bench/legacy_guess_bench measures it on the word lists and translations of the system.
inline constexpr std::string_view guessedChinese = "GBK";
inline constexpr std::string_view guessedWestern = "WINDOWS-1252";

std::string_view guessLegacyCodePage(std::string_view bytes);

// True when well-formed UTF-8 bytes are more likely GBK: they pair up as GB2312 and, read as
// UTF-8, hold a character between U+0100 and U+07FF that no Western European text has
// (Greek, Cyrillic, IPA, the rarer Latin letters). Short GBK texts are UTF-8 by chance
// surprisingly often: 一一 is D2 BB D2 BB, "һһ" in UTF-8. Latin-1's letters (Café, C3 A9)
// and CJK in UTF-8 (three bytes a character) stay UTF-8.
bool isGbkThatLooksLikeUtf8(std::string_view bytes);

}  // namespace lumo
