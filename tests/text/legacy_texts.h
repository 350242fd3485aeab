// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tag texts as Western and Chinese Windows machines stored them, each with what it reads as:
// the table that every reader of legacy texts is checked against under "auto".

#include <string>

namespace lumo::test {

struct LegacyTextCase {
  const char* name;
  std::string bytes;
  std::string text;
  const char* codePage;  // the one it is stored in
};

inline const LegacyTextCase legacyTextCases[] = {
    {"western/motorhead", "Mot\xF6rhead", "Motörhead", "WINDOWS-1252"},
    {"western/motley-crue",
     "M\xF6tley Cr\xFC"
     "e",
     "Mötley Crüe", "WINDOWS-1252"},
    {"western/bjork", "Bj\xF6rk", "Björk", "WINDOWS-1252"},
    {"western/sigur-ros", "Sigur R\xF3s - \xC1g\xE6tis byrjun", "Sigur Rós - Ágætis byrjun", "WINDOWS-1252"},
    {"western/beyonce", "Beyonc\xE9", "Beyoncé", "WINDOWS-1252"},
    {"western/senorita", "Se\xF1orita", "Señorita", "WINDOWS-1252"},
    {"western/curly-quote", "Don\x92t Stop Me Now", "Don’t Stop Me Now", "WINDOWS-1252"},
    {"western/two-accents-in-a-word",
     "Cr\xE9\xE9"
     "e",
     "Créée", "WINDOWS-1252"},
    {"western/portuguese", "Informa\xE7\xE3o", "Informação", "WINDOWS-1252"},
    {"western/sharp-s",
     "Gr\xF6\xDF"
     "e",
     "Größe", "WINDOWS-1252"},
    {"western/upper-case", "\xC9T\xC9 \xC0 PARIS", "ÉTÉ À PARIS", "WINDOWS-1252"},
    {"chinese/jay", "\xD6\xDC\xBD\xDC\xC2\xD7", "周杰伦", "GBK"},
    {"chinese/qilixiang", "\xC6\xDF\xC0\xEF\xCF\xE3", "七里香", "GBK"},
    {"chinese/with-ascii", "\xC7\xE0\xBB\xA8\xB4\xC9 (Live)", "青花瓷 (Live)", "GBK"},
    {"chinese/ascii-first", "MP3\xB0\xE6 \xCD\xF5\xB7\xC6 - \xBA\xEC\xB6\xB9", "MP3版 王菲 - 红豆", "GBK"},
    {"chinese/digits",
     "2004\xC4\xEA \xB5\xDA"
     "1\xD5\xC5\xD7\xA8\xBC\xAD",
     "2004年 第1张专辑", "GBK"},
    {"chinese/punctuation", "\xA1\xB6\xCA\xAE\xD2\xBB\xD4\xC2\xB5\xC4\xCF\xF4\xB0\xEE\xA1\xB7", "《十一月的萧邦》",
     "GBK"},
    // Short GBK texts that are well-formed UTF-8 by chance: "һһ", "Ůʿ".
    {"chinese/utf8-by-chance", "\xD2\xBB\xD2\xBB", "一一", "GBK"},
    {"chinese/utf8-by-chance-2", "\xC5\xAE\xCA\xBF", "女士", "GBK"},
};

}  // namespace lumo::test
