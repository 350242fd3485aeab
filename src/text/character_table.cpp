// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/character_table.h"

#include <memory>
#include <optional>

#include "text/iconv_converter.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Writes the UTF-8 form of a code point at `out`, which has room for four bytes; returns its length.
std::size_t writeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  // For example 0xE9 gives 0xC3 0xA9: the upper bits 0xE9 >> 6 = 3 go into the lead byte, the
  // lower six, 0x29, into the second.
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

// Collects output in a small buffer and appends it to the string in a few large steps: a
// character at a time would cost a capacity check and a size update per byte.
class Appender {
 public:
  explicit Appender(std::string& out) : out_(out) {}
  // The last bytes reach the string only here, so an early return from decode or encode still
  // delivers what was converted before it.
  ~Appender() { flush(); }
  Appender(const Appender&) = delete;
  Appender& operator=(const Appender&) = delete;

  // Room for the next four bytes.
  char* room() {
    // Flushes when fewer than four bytes are left: at 252 used a character still fits, at 253 it
    // might not. The pointer holds until the next call, and wrote() must follow with the length
    // used.
    if (used_ + 4 > sizeof buffer_) flush();
    return buffer_ + used_;
  }
  void wrote(std::size_t length) { used_ += length; }

 private:
  void flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }
  std::string& out_;
  char buffer_[256];
  std::size_t used_ = 0;
};

// The code point of the one well-formed UTF-8 character `text` holds; nothing for anything else.
std::optional<char32_t> onlyCodePoint(std::string_view text) {
  // The length test turns away text that holds more than one character, such as a base letter with
  // a combining mark.
  if (text.empty() || !isWellFormedAt(text, 0) || characterLength(text, 0) != text.size()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  switch (text.size()) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  }
}

}  // namespace

// Reads every sequence of one and two bytes through iconv, and gives up on the first sign
// that the code page does not fit a table.
struct CharacterTableBuilder {
  Converter& decoder;
  Converter& encoder;
  CharacterTable table;

  // Longer means that the bytes are the beginning of a longer character, NoCharacter that they
  // stand for none. Unfit makes build() give up the whole table.
  enum class Read { Character, NoCharacter, Longer, Unfit };

  // Reads one sequence; a character goes into the table.
  Read read(const std::string& bytes, char32_t& slot) {
    std::string_view in = bytes;
    std::string text;
    if (!decoder.convert(in, text)) return decoder.stoppedAtCutOffCharacter() ? Read::Longer : Read::NoCharacter;
    const std::optional<char32_t> c = onlyCodePoint(text);
    // A table entry needs one code point outside ASCII, small enough to index the 0x10000 forms,
    // and not yet taken by another byte sequence. A second sequence for the same character would
    // leave encode with two forms to choose from.
    if (!c || *c < 0x80 || *c > 0xFFFF || table.forms_[*c] != 0) return Read::Unfit;
    std::string_view textIn = text;
    std::string back;
    // The encoder must give back the very same bytes, so that the table's two directions agree
    // with iconv's.
    if (!encoder.convert(textIn, back) || back != bytes) return Read::Unfit;
    slot = *c;
    const auto first = static_cast<unsigned char>(bytes[0]);
    // The bytes 0x81 0x40 are stored as 0x8140, the single byte 0xA1 as 0x00A1. Since sequences
    // start at 0x80 or above, no form is 0, which is left to mean that there is none.
    table.forms_[*c] =
        static_cast<std::uint16_t>(bytes.size() == 1 ? first : (first << 8) | static_cast<unsigned char>(bytes[1]));
    return Read::Character;
  }

  bool build() {
    table.pairs_.assign(128 * 256, CharacterTable::noCharacter);
    table.forms_.assign(0x10000, 0);
    // Bytes below 0x80 are not read: decode and encode pass them through as ASCII.
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
      const std::string single(1, static_cast<char>(lead));
      char32_t& slot = table.single_[static_cast<std::size_t>(lead - 0x80)];
      slot = CharacterTable::noCharacter;
      const Read readSingle = read(single, slot);
      if (readSingle == Read::Unfit) return false;
      if (readSingle != Read::Longer) continue;
      slot = CharacterTable::leadByte;
      for (int second = 0x00; second <= 0xFF; ++second) {
        // Each lead byte has a row of 256 entries: 0x81 0x40 lies at 1 * 256 + 0x40 = 320.
        char32_t& pair = table.pairs_[static_cast<std::size_t>((lead - 0x80) * 256 + second)];
        const Read readPair = read(single + static_cast<char>(second), pair);
        // A pair that still wants more bytes belongs to a code page with characters of three bytes
        // or more, which the table cannot hold.
        if (readPair == Read::Unfit || readPair == Read::Longer) return false;
      }
    }
    return true;
  }
};

const CharacterTable* CharacterTable::of(std::string_view codePage) {
  struct Known {
    std::string name;
    std::unique_ptr<CharacterTable> table;
  };
  // Each thread keeps its own list, so no lock is needed. A returned pointer survives the list's
  // growth, since the tables live on the heap, but not the end of its thread.
  thread_local std::vector<Known> known;
  for (const Known& page : known)
    if (sameCodePageName(codePage, page.name)) return page.table.get();

  std::unique_ptr<CharacterTable> table;
  Converter* decoder = converter("UTF-8", codePage);
  Converter* encoder = converter(codePage, "UTF-8");
  if (decoder && encoder) {
    CharacterTableBuilder builder{*decoder, *encoder, {}};
    if (builder.build()) table = std::make_unique<CharacterTable>(std::move(builder.table));
  }
  // A code page without a table is remembered too, as null, so the costly build is not tried again
  // on each call.
  known.push_back({upperAsciiName(codePage), std::move(table)});
  return known.back().table.get();
}

// On failure `bytes` begins at the sequence that could not be read, a lead byte cut off at the end
// included, and `out` holds the text before it.
bool CharacterTable::decode(std::string_view& bytes, std::string& out) const {
  Appender appender(out);
  while (!bytes.empty()) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    char32_t c = first;
    std::size_t length = 1;
    if (first >= 0x80) {
      c = single_[first - 0x80];
      if (c == leadByte) {
        if (bytes.size() < 2) return false;
        c = pairs_[static_cast<std::size_t>(first - 0x80) * 256 + static_cast<unsigned char>(bytes[1])];
        length = 2;
      }
      if (c == noCharacter) return false;
    }
    appender.wrote(writeUtf8(c, appender.room()));
    bytes.remove_prefix(length);
  }
  return true;
}

// On failure `out` keeps the characters encoded so far, but the caller is not told where the text
// stopped.
bool CharacterTable::encode(std::string_view utf8, std::string& out) const {
  Appender appender(out);
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = characterLength(utf8, at);
    const std::optional<char32_t> c = onlyCodePoint(utf8.substr(at, length));
    if (!c) return false;
    at += length;
    char* room = appender.room();
    if (*c < 0x80) {
      room[0] = static_cast<char>(*c);
      appender.wrote(1);
      continue;
    }
    const std::uint16_t form = *c <= 0xFFFF ? forms_[*c] : 0;
    if (form == 0) return false;
    // Two-byte forms begin with a lead byte of at least 0x80 and so are 0x8000 or more; anything
    // below 0x100 is a single byte.
    if (form < 0x100) {
      room[0] = static_cast<char>(form);
      appender.wrote(1);
    } else {
      room[0] = static_cast<char>(form >> 8);
      room[1] = static_cast<char>(form & 0xFF);
      appender.wrote(2);
    }
  }
  return true;
}

}  // namespace lumo
