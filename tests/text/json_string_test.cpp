// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/json_string.h"

namespace lumo {
namespace {

TEST(JsonString, EscapesWhatJsonCannotHoldAndKeepsEveryByte) {
  const struct {
    const char* name;
    std::string bytes;
    std::string json;
  } cases[] = {
      {"plain", "song.mp3", R"("song.mp3")"},
      {"empty", "", R"("")"},
      {"quote-and-backslash", R"(a"b\c)", R"("a\"b\\c")"},
      {"controls", "a\nb\tc\r\x01\x1F\b\f", R"("a\nb\tc\r\u0001\u001f\b\f")"},
      {"delete-stands", "a\x7F", "\"a\x7F\""},
      {"utf8-stands", "周杰伦 Ünï 𠀀", "\"周杰伦 Ünï 𠀀\""},
      // The GBK bytes of "周杰": D6 starts no well-formed character, DC BD is one (U+073D),
      // as Python's surrogateescape reads them too; then a stray continuation byte, a cut
      // sequence and an encoded surrogate.
      {"gbk", "\xD6\xDC\xBD\xDC.mp3", "\"\\udcd6\xDC\xBD\\udcdc.mp3\""},
      {"stray-continuation", "a\x80z", R"("a\udc80z")"},
      {"cut-sequence", "\xE5\x91", R"("\udce5\udc91")"},
      {"encoded-surrogate", "\xED\xA0\x80", R"("\udced\udca0\udc80")"},
      {"mixed", "周\xFF\"", "\"周\\udcff\\\"\""},
  };
  for (const auto& c : cases) {
    std::string out = "[";
    appendJsonString(out, c.bytes);
    EXPECT_EQ(out, "[" + c.json) << c.name;
  }
}

}  // namespace
}  // namespace lumo
