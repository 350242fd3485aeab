#pragma once

#include <string_view>

namespace lumo {

// The code page "自动（中文/西欧）" reads a stored text in, chosen for that text alone: one
// library holds tags and names from Chinese Windows machines (GBK) and from Western ones
// (Windows-1252), and nothing in the bytes says which machine wrote them.
//
// A text whose bytes beyond ASCII all pair up as characters of GB2312 (the simplified
// characters, punctuation and letters every Chinese text is made of) is GBK; any other is
// Windows-1252. No rule is sure: traditional characters stored in GBK look like
// Windows-1252 to it, and a Western word whose accented letters stand two by two can look
// like GB2312 (bench/legacy_guess_bench measures both on word lists).
inline constexpr std::string_view guessedChinese = "GBK";
inline constexpr std::string_view guessedWestern = "WINDOWS-1252";

std::string_view guessLegacyCodePage(std::string_view bytes);

}  // namespace lumo
