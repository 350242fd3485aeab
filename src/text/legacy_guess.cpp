#include "text/legacy_guess.h"

namespace lumo {

namespace {

// GB2312 in its EUC form: both bytes of a character lie in 0xA1..0xFE, its first no higher
// than 0xF7 (rows 0xF8 and up hold nothing).
constexpr bool isGb2312Lead(unsigned char byte) { return byte >= 0xA1 && byte <= 0xF7; }
constexpr bool isGb2312Trail(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

}  // namespace

std::string_view guessLegacyCodePage(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x80) continue;
    if (!isGb2312Lead(byte) || at + 1 == bytes.size() || !isGb2312Trail(static_cast<unsigned char>(bytes[at + 1])))
      return guessedWestern;
    ++at;
  }
  return guessedChinese;
}

}  // namespace lumo
