// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/json_string.h"

#include "text/utf8.h"

namespace lumo {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The bytes that a JSON string cannot hold as they are, or that need a look at the UTF-8.
constexpr bool needsCare(unsigned char c) { return c < 0x20 || c == '"' || c == '\\' || c >= 0x80; }

void appendEscape(std::string& out, char16_t unit) {
  const char escape[] = {'\\',
                         'u',
                         hexDigits[(unit >> 12) & 0xF],
                         hexDigits[(unit >> 8) & 0xF],
                         hexDigits[(unit >> 4) & 0xF],
                         hexDigits[unit & 0xF]};
  out.append(escape, sizeof escape);
}

}  // namespace

void appendJsonString(std::string& out, std::string_view bytes) {
  out += '"';
  std::size_t plain = 0;  // where the run of bytes that go out as they are begins
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (!needsCare(c)) {
      ++at;
      continue;
    }
    if (c >= 0x80 && isWellFormedAt(bytes, at)) {
      at += characterLength(bytes, at);
      continue;
    }
    out.append(bytes.substr(plain, at - plain));
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default: appendEscape(out, c < 0x80 ? char16_t(c) : char16_t(0xDC00 + c));
    }
    plain = ++at;
  }
  out.append(bytes.substr(plain));
  out += '"';
}

}  // namespace lumo
