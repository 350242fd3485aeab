// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/terminal_text.h"

namespace lumo::cli {

namespace {

// Escapes a text in one pass over its bytes, looking one byte ahead to recognise the two-byte C1
// controls.
constexpr char hexDigits[] = "0123456789abcdef";

// Runs from the highest digit down, which keeps leading zeros: 7 in two digits takes shifts 4 and
// 0 and gives "07".
void appendHex(std::string& out, unsigned value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hexDigits[(value >> shift) & 15];
}

}  // namespace

std::string terminalText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const auto next = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0u;
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      appendHex(out, byte, 2);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080..U+009F in UTF-8
      out += "\\u00";
      appendHex(out, next, 2);
      ++at;
    } else {
      out += char(byte);
    }
  }
  return out;
}

}  // namespace lumo::cli
