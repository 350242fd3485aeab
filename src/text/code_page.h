// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// Legacy code pages: the byte forms of texts that the stored formats keep without saying how
// they are encoded (ID3v1 texts, ID3v2 texts under encoding 0, file names that are not
// UTF-8). Inside the program every text is UTF-8; this module, through iconv, is where one
// becomes the other. A code page is named as iconv names it ("GBK", "BIG5", "WINDOWS-1252");
// names are compared without regard to ASCII letter case.
//
// One more name, "auto", stands for two code pages: each text is read in GBK or in
// Windows-1252, whichever its bytes are (text/legacy_guess.h), and a new text is written in
// the one that holds it and reads it back (writingCodePage). Every function here takes it.

struct OfferedCodePage {
  std::string_view name;         // iconv's name, as stored in config.ini and given to --code-page
  std::string_view description;  // what the 高级设置 window shows beside it
};

// The code pages the windows offer, the default first. Any other name iconv knows works too.
inline constexpr std::string_view autoCodePage = "auto";
inline constexpr std::array<OfferedCodePage, 10> offeredCodePages{{
    {autoCodePage, "自动（中文/西欧）"},
    {"GBK", "简体中文"},
    {"GB18030", "简体中文，全部汉字"},
    {"BIG5", "繁体中文"},
    {"SHIFT_JIS", "日文"},
    {"EUC-KR", "韩文"},
    {"WINDOWS-1250", "中欧语言"},
    {"WINDOWS-1251", "西里尔文"},
    {"WINDOWS-1252", "西欧语言"},
    {"UTF-8", "Unicode"},
}};

inline constexpr std::string_view defaultCodePage = autoCodePage;

bool isAutoCodePage(std::string_view codePage);

// True when iconv converts between the code page and UTF-8 both ways (for "auto": both of
// its code pages).
bool isKnownCodePage(std::string_view codePage);

// The code page whose converter cannot be opened (GBK or WINDOWS-1252 of "auto", or the name
// itself); nothing when they open. Both programs ask this of the configured code page, and
// refuse to read legacy texts or names without it rather than show every byte as Latin-1.
std::optional<std::string> missingConverter(std::string_view codePage);

// The single code page a stored text is read in: for "auto" the one its bytes are
// (guessLegacyCodePage), else the code page itself.
std::string_view readingCodePage(std::string_view bytes, std::string_view codePage);

// The single code page a new text is written in: for "auto" Windows-1252 when it holds the
// text and its bytes read back as Windows-1252, else GBK when that holds it and reads it
// back, else whichever of the two holds it (GBK when neither does); else the code page itself.
std::string_view writingCodePage(std::string_view utf8, std::string_view codePage);

// True when the name is one of offeredCodePages (letter case aside).
bool isOfferedCodePage(std::string_view codePage);

// The same name spelled as the offered list spells it ("big5" gives "BIG5"); other names
// come back as given.
std::string canonicalCodePageName(std::string_view codePage);

// Decodes the whole text; nothing when any byte sequence is not a character of the code page,
// or the code page is unknown.
std::optional<std::string> decodeExactly(std::string_view bytes, std::string_view codePage);
// The same, appending to `out`, for a caller that converts many short texts through one
// buffer; false where decodeExactly gives nothing (`out` may then hold part of the text).
bool appendDecodedExactly(std::string& out, std::string_view bytes, std::string_view codePage);

// Decodes for display and editing: a byte that begins no character of the code page (a byte
// another program wrote in Latin-1, a lead byte cut off at the end) becomes the Latin-1
// character of that byte, so nothing is silently dropped. An unknown code page decodes every
// byte that way.
std::string decodeLeniently(std::string_view bytes, std::string_view codePage);

// Encodes UTF-8 text; nothing when a character has no form in the code page, the text is not
// well-formed UTF-8, or the code page is unknown.
std::optional<std::string> encodeExactly(std::string_view utf8, std::string_view codePage);
// The same, appending to `out`; false where encodeExactly gives nothing.
bool appendEncodedExactly(std::string& out, std::string_view utf8, std::string_view codePage);

// Encodes with "?" in place of every character the code page cannot hold, and names those
// characters (each once, in the order met) so that the caller can warn before writing.
struct LossyEncoding {
  std::string bytes;
  std::vector<std::string> lost;  // UTF-8, one character each
};
LossyEncoding encodeLossily(std::string_view utf8, std::string_view codePage);

// Encodes an edited text, appending it to `out`, so that the characters it kept of an old text
// (`oldText`, read from `oldBytes` in the same code page) keep their exact bytes. Most code
// pages give every character one form, but a few give some two (Big5 has ten, 十 among them);
// a plain encoding would then quietly rewrite a character nobody touched. False when a
// character has no form in the code page.
bool appendEncodedKeepingBytes(std::string& out, std::string_view utf8, std::string_view oldText,
                               std::string_view oldBytes, std::string_view codePage);

// True when the bytes are well-formed UTF-8 and hold at least one multi-byte sequence: a text
// that no legacy code page of ours would plausibly produce by chance.
bool isMultibyteUtf8(std::string_view bytes);

// How a stored text without an encoding of its own is read: in the user's code page, or as
// UTF-8 when it looks like UTF-8 and detection is on (taggers such as ffmpeg write UTF-8 into
// ID3v1 blocks).
struct LegacyTextReading {
  std::string codePage{defaultCodePage};
  bool detectUtf8 = true;

  bool operator==(const LegacyTextReading&) const = default;
};

// Reads one stored text that carries no encoding of its own, as the user's settings say.
// This is the one reader of such texts for every format: ID3v1, ID3v2 under encoding 0, and
// the legacy slots of the formats read through TagLib (RIFF INFO texts, APEv2 values that are
// not UTF-8, …), so that all of them read a text alike and follow the 高级设置 choice.
std::string decodeLegacyText(std::string_view bytes, const LegacyTextReading& reading);

// True when decodeLegacyText takes the bytes as UTF-8: they are multi-byte UTF-8, detection is
// on, and, where the code page is GBK, GB18030 or "auto", they are not GBK that happens to be
// well-formed UTF-8 (isGbkThatLooksLikeUtf8).
bool readsAsUtf8(std::string_view bytes, const LegacyTextReading& reading);

// The code page decodeLegacyText reads the bytes in: "UTF-8" when they are taken as UTF-8,
// else readingCodePage's. Shown beside a text before it is written anew.
std::string_view legacyTextCodePage(std::string_view bytes, const LegacyTextReading& reading);

}  // namespace lumo
