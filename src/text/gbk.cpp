#include "text/gbk.h"

#include "text/code_page.h"
#include "text/utf8.h"

namespace lumo {

namespace {

constexpr std::string_view gbk = "GBK";

}  // namespace

std::string gbkToUtf8(std::string_view bytes) { return decodeLeniently(bytes, gbk); }

std::optional<std::string> utf8ToGbk(std::string_view utf8) { return encodeExactly(utf8, gbk); }

std::string utf8ToGbkLossy(std::string_view utf8) { return encodeLossily(utf8, gbk).bytes; }

bool fitsGbk(std::string_view utf8) { return utf8ToGbk(utf8).has_value(); }

std::size_t gbkByteLength(std::string_view utf8) { return utf8ToGbkLossy(utf8).size(); }

std::string cutToGbkBytes(std::string_view utf8, std::size_t limit) {
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t length = characterLength(utf8, at);
    const std::size_t bytes = gbkByteLength(utf8.substr(at, length));
    if (used + bytes > limit) break;
    used += bytes;
    at += length;
  }
  return std::string(utf8.substr(0, at));
}

}  // namespace lumo
