// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/code_page.h"

#include <iconv.h>

#include <algorithm>

#include "text/character_table.h"
#include "text/iconv_converter.h"
#include "text/legacy_guess.h"
#include "text/utf8.h"

namespace lumo {

namespace {

void appendLatin1(unsigned char byte, std::string& out) {
  if (byte < 0x80) {
    out.push_back(static_cast<char>(byte));
  } else {
    out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
}

// One character of a code-page text: the bytes it was stored as and its UTF-8 form.
struct CodedCharacter {
  std::string_view bytes;
  std::string text;
};

// Reads the bytes one character at a time. The longest character of the code pages we meet
// takes four bytes (GB18030); nothing when some byte sequence is not a character.
std::optional<std::vector<CodedCharacter>> decodeCharacters(std::string_view bytes, Converter& decoder) {
  constexpr std::size_t longestCharacter = 4;
  std::vector<CodedCharacter> characters;
  while (!bytes.empty()) {
    bool decoded = false;
    for (std::size_t length = 1; length <= std::min(longestCharacter, bytes.size()) && !decoded; ++length) {
      std::string_view in = bytes.substr(0, length);
      std::string text;
      if (!decoder.convert(in, text) || !in.empty()) continue;
      characters.push_back({bytes.substr(0, length), std::move(text)});
      bytes.remove_prefix(length);
      decoded = true;
    }
    if (!decoded) return std::nullopt;
  }
  return characters;
}

// Names and tag texts take ASCII through as it is, and a text is encoded a piece at a time:
// a code page must hold ASCII as the same bytes (UTF-16, UTF-7 and EBCDIC do not) and must
// not shift between states (ISO-2022-JP does, and would need its shifts closed at the end).
bool keepsAsciiAndHoldsNoState(std::string_view codePage) {
  const std::string name(codePage);
  const iconv_t encoder = iconv_open(name.c_str(), "UTF-8");
  if (encoder == reinterpret_cast<iconv_t>(-1)) return false;
  std::string ascii;
  for (char c = 0x20; c < 0x7F; ++c) ascii += c;
  bool fit = true;
  // The printable ASCII, then a few characters beyond it; what the code page can hold of
  // them must leave nothing to be flushed.
  for (const std::string_view text : {std::string_view(ascii), std::string_view("中"), std::string_view("é"),
                                      std::string_view("Ж"), std::string_view("あ"), std::string_view("한")}) {
    iconv(encoder, nullptr, nullptr, nullptr, nullptr);
    std::string in(text);
    char out[256];
    char* inAt = in.data();
    std::size_t inLeft = in.size();
    char* outAt = out;
    std::size_t outLeft = sizeof out;
    const bool encoded = iconv(encoder, &inAt, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1);
    if (text == ascii && (!encoded || std::string_view(out, sizeof out - outLeft) != ascii)) fit = false;
    char* flushAt = outAt;
    if (encoded && iconv(encoder, nullptr, nullptr, &outAt, &outLeft) != static_cast<std::size_t>(-1) &&
        outAt != flushAt)
      fit = false;
  }
  iconv_close(encoder);
  return fit;
}

// The code page of "auto" that is not `codePage`.
std::string_view otherGuess(std::string_view codePage) {
  return codePage == guessedChinese ? guessedWestern : guessedChinese;
}

}  // namespace

bool isAutoCodePage(std::string_view codePage) { return sameCodePageName(codePage, "AUTO"); }

bool isKnownCodePage(std::string_view codePage) {
  if (isAutoCodePage(codePage)) return isKnownCodePage(guessedChinese) && isKnownCodePage(guessedWestern);
  return !codePage.empty() && converter("UTF-8", codePage) && converter(codePage, "UTF-8") &&
         keepsAsciiAndHoldsNoState(codePage);
}

std::optional<std::string> missingConverter(std::string_view codePage) {
  if (isAutoCodePage(codePage)) {
    for (const std::string_view single : {guessedChinese, guessedWestern})
      if (std::optional<std::string> missing = missingConverter(single)) return missing;
    return std::nullopt;
  }
  if (converter("UTF-8", codePage) && converter(codePage, "UTF-8")) return std::nullopt;
  return std::string(codePage);
}

bool isOfferedCodePage(std::string_view codePage) {
  for (const OfferedCodePage& offered : offeredCodePages)
    if (sameCodePageName(codePage, upperAsciiName(offered.name))) return true;
  return false;
}

std::string canonicalCodePageName(std::string_view codePage) {
  if (isAutoCodePage(codePage)) return std::string(autoCodePage);
  const std::string upper = upperAsciiName(codePage);
  for (const OfferedCodePage& offered : offeredCodePages)
    if (offered.name == upper) return upper;
  return std::string(codePage);
}

std::string_view readingCodePage(std::string_view bytes, std::string_view codePage) {
  if (!isAutoCodePage(codePage)) return codePage;
  const std::string_view guess = guessLegacyCodePage(bytes);
  // A text that is no text of the guess may be one of the other: Windows-1252 leaves five
  // bytes undefined, which only GBK gives a meaning.
  std::string ignored;
  if (isAscii(bytes) || appendDecodedExactly(ignored, bytes, guess)) return guess;
  ignored.clear();
  return appendDecodedExactly(ignored, bytes, otherGuess(guess)) ? otherGuess(guess) : guess;
}

std::string_view writingCodePage(std::string_view utf8, std::string_view codePage) {
  if (!isAutoCodePage(codePage)) return codePage;
  if (isAscii(utf8)) return guessedChinese;
  std::string bytes;
  const bool western = appendEncodedExactly(bytes, utf8, guessedWestern);
  if (western && guessLegacyCodePage(bytes) == guessedWestern) return guessedWestern;
  bytes.clear();
  const bool chinese = appendEncodedExactly(bytes, utf8, guessedChinese);
  if (chinese && guessLegacyCodePage(bytes) == guessedChinese) return guessedChinese;
  return western && !chinese ? guessedWestern : guessedChinese;
}

// Plain ASCII is itself in every code page we offer, and most names and tag texts are plain
// ASCII: they skip conversion altogether. Other texts of a code page with a character table
// convert through the table, the rest through iconv.

bool appendDecodedExactly(std::string& out, std::string_view bytes, std::string_view codePage) {
  if (isAscii(bytes)) {
    out += bytes;
    return true;
  }
  if (isAutoCodePage(codePage)) {
    const std::string_view guess = guessLegacyCodePage(bytes);
    const std::size_t start = out.size();
    if (appendDecodedExactly(out, bytes, guess)) return true;
    out.resize(start);
    return appendDecodedExactly(out, bytes, otherGuess(guess));
  }
  if (const CharacterTable* table = CharacterTable::of(codePage)) return table->decode(bytes, out);
  Converter* decoder = converter("UTF-8", codePage);
  return decoder && decoder->convert(bytes, out);
}

std::optional<std::string> decodeExactly(std::string_view bytes, std::string_view codePage) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  if (!appendDecodedExactly(out, bytes, codePage)) return std::nullopt;
  return out;
}

std::string decodeLeniently(std::string_view bytes, std::string_view codePage) {
  if (isAscii(bytes)) return std::string(bytes);
  if (isAutoCodePage(codePage)) return decodeLeniently(bytes, readingCodePage(bytes, codePage));
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  const CharacterTable* table = CharacterTable::of(codePage);
  Converter* decoder = table ? nullptr : converter("UTF-8", codePage);
  while (!bytes.empty()) {
    if (table ? table->decode(bytes, out) : decoder && decoder->convert(bytes, out)) break;
    appendLatin1(static_cast<unsigned char>(bytes.front()), out);
    bytes.remove_prefix(1);
  }
  return out;
}

bool appendEncodedExactly(std::string& out, std::string_view utf8, std::string_view codePage) {
  if (isAscii(utf8)) {
    out += utf8;
    return true;
  }
  if (isAutoCodePage(codePage)) return appendEncodedExactly(out, utf8, writingCodePage(utf8, codePage));
  // A character the table lacks may still have a form that iconv gives only one way.
  const std::size_t start = out.size();
  if (const CharacterTable* table = CharacterTable::of(codePage); table && table->encode(utf8, out)) return true;
  out.resize(start);
  Converter* encoder = converter(codePage, "UTF-8");
  if (std::string_view rest = utf8; !encoder || !encoder->convert(rest, out)) return false;
  // iconv skips a Unicode tag character (U+E0000 to U+E007F) that the code page lacks, and
  // says it converted the text: each one met is tried alone, and one that gives no bytes
  // has no form.
  for (std::size_t at = utf8.find("\xF3\xA0"); at != std::string_view::npos; at = utf8.find("\xF3\xA0", at + 1)) {
    std::string alone;
    std::string_view character = utf8.substr(at, 4);
    if (at + 4 <= utf8.size() && (!encoder->convert(character, alone) || alone.empty())) {
      out.resize(start);
      return false;
    }
  }
  return true;
}

std::optional<std::string> encodeExactly(std::string_view utf8, std::string_view codePage) {
  std::string out;
  out.reserve(utf8.size());
  if (!appendEncodedExactly(out, utf8, codePage)) return std::nullopt;
  return out;
}

LossyEncoding encodeLossily(std::string_view utf8, std::string_view codePage) {
  LossyEncoding result;
  if (isAscii(utf8)) {
    result.bytes.assign(utf8);
    return result;
  }
  if (isAutoCodePage(codePage)) {
    // A text neither code page holds whole goes into the one that loses fewer characters.
    const std::string_view writing = writingCodePage(utf8, codePage);
    LossyEncoding written = encodeLossily(utf8, writing);
    if (written.lost.empty()) return written;
    LossyEncoding other = encodeLossily(utf8, otherGuess(writing));
    return other.lost.size() < written.lost.size() ? other : written;
  }
  Converter* encoder = converter(codePage, "UTF-8");
  while (!utf8.empty()) {
    if (encoder && encoder->convert(utf8, result.bytes)) break;
    const std::string character(utf8.substr(0, characterLength(utf8, 0)));
    if (isAscii(character)) {  // only without a converter: an unknown code page
      result.bytes += character;
      utf8.remove_prefix(1);
      continue;
    }
    bool named = false;
    for (const std::string& lost : result.lost) named = named || lost == character;
    if (!named) result.lost.push_back(character);
    result.bytes.push_back('?');
    utf8.remove_prefix(character.size());
  }
  return result;
}

namespace {

// Encodes an edited text character by character, each character that the old text had in the
// form it had there; the unchanged start and end keep their bytes as they stand, so that a
// character with two forms keeps its own even where the old text held both. Nothing when a
// character cannot be encoded on its own (a stateful code page).
std::optional<std::string> encodeInOldForms(std::string_view utf8, const std::vector<CodedCharacter>& old,
                                            std::string_view codePage) {
  std::size_t first = 0;
  std::size_t textStart = 0;
  while (first < old.size() && utf8.substr(textStart).starts_with(old[first].text))
    textStart += old[first++].text.size();
  std::size_t last = old.size();
  std::size_t textEnd = utf8.size();
  while (last > first && utf8.substr(textStart, textEnd - textStart).ends_with(old[last - 1].text))
    textEnd -= old[--last].text.size();

  std::string out;
  for (std::size_t i = 0; i < first; ++i) out += old[i].bytes;
  for (std::size_t at = textStart; at < textEnd;) {
    const std::string_view character = utf8.substr(at, characterLength(utf8, at));
    at += character.size();
    const auto form =
        std::find_if(old.begin(), old.end(), [&](const CodedCharacter& c) { return c.text == character; });
    if (form != old.end())
      out += form->bytes;
    else if (!appendEncodedExactly(out, character, codePage))
      return std::nullopt;
  }
  for (std::size_t i = last; i < old.size(); ++i) out += old[i].bytes;
  return out;
}

}  // namespace

bool appendEncodedKeepingBytes(std::string& out, std::string_view utf8, std::string_view oldText,
                               std::string_view oldBytes, std::string_view codePage) {
  if (isAutoCodePage(codePage)) {
    // An edited text stays in the code page its old bytes were read in, while that holds it.
    const std::string_view old = readingCodePage(oldBytes, codePage);
    if (!isAscii(oldBytes) && encodeExactly(utf8, old))
      return appendEncodedKeepingBytes(out, utf8, oldText, oldBytes, old);
    return appendEncodedExactly(out, utf8, writingCodePage(utf8, codePage));
  }
  // A code page with a table gives every character one form.
  if (isAscii(oldBytes) || CharacterTable::of(codePage)) return appendEncodedExactly(out, utf8, codePage);
  std::optional<std::string> encoded = encodeExactly(utf8, codePage);
  if (!encoded) return false;
  if (encodeExactly(oldText, codePage) != oldBytes) {
    Converter* decoder = converter("UTF-8", codePage);
    if (const auto old = decoder ? decodeCharacters(oldBytes, *decoder) : std::nullopt)
      if (auto inOldForms = encodeInOldForms(utf8, *old, codePage)) encoded = std::move(inOldForms);
  }
  out += *encoded;
  return true;
}

bool isMultibyteUtf8(std::string_view bytes) { return !isAscii(bytes) && isValidUtf8(bytes); }

bool readsAsUtf8(std::string_view bytes, const LegacyTextReading& reading) {
  if (!reading.detectUtf8 || !isMultibyteUtf8(bytes)) return false;
  const bool chinese = isAutoCodePage(reading.codePage) || sameCodePageName(reading.codePage, "GBK") ||
                       sameCodePageName(reading.codePage, "GB18030");
  return !chinese || !isGbkThatLooksLikeUtf8(bytes);
}

std::string decodeLegacyText(std::string_view bytes, const LegacyTextReading& reading) {
  if (readsAsUtf8(bytes, reading)) return std::string(bytes);
  return decodeLeniently(bytes, reading.codePage);
}

std::string_view legacyTextCodePage(std::string_view bytes, const LegacyTextReading& reading) {
  if (readsAsUtf8(bytes, reading)) return "UTF-8";
  return readingCodePage(bytes, reading.codePage);
}

}  // namespace lumo
