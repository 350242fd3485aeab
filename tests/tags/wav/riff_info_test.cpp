// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/wav/riff_info.h"

#include <gtest/gtest.h>

#include "tags/little_endian.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::bytes;

// A field as stored: its ID, its size, its data and the pad byte after odd data.
std::string field(std::string_view id, std::string_view data) {
  std::string out(id);
  appendLittleEndian32(out, std::uint32_t(data.size()));
  out += data;
  if (data.size() % 2 != 0) out += '\0';
  return out;
}

TEST(InfoList, BrokenInputReadAsFarAsItMakesSense) {
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> texts;  // "ID=text" of the fields read
  };
  const std::string title = field("INAM", bytes("Song\0"));
  const std::string gbk = field("IART", bytes("\xD6\xDC\xBD\xDC\xC2\xD7\0"));
  const Case cases[] = {
      {"two", "INFO" + title + gbk, {"INAM=Song", "IART=\xD6\xDC\xBD\xDC\xC2\xD7"}},
      {"no-terminator", "INFO" + field("INAM", "Song"), {"INAM=Song"}},
      {"empty-field", "INFO" + field("ICMT", "") + title, {"ICMT=", "INAM=Song"}},
      // A file cut short inside its INFO chunk.
      {"size-past-the-list",
       "INFO" + title + gbk.substr(0, gbk.size() - 3),
       {"INAM=Song", "IART=\xD6\xDC\xBD\xDC\xC2"}},
      // Padding or garbage behind the last field.
      {"garbage-ends-the-walk", "INFO" + title + std::string(8, '\0') + gbk, {"INAM=Song"}},
      {"odd-data-without-pad-at-the-end", "INFO" + field("INAM", "abc").substr(0, 11), {"INAM=abc"}},
      {"header-cut-short", "INFO" + title + "IAR", {"INAM=Song"}},
  };
  for (const Case& c : cases) {
    const std::optional<std::vector<InfoField>> fields = parseInfoList(c.list);
    ASSERT_TRUE(fields) << c.name;
    std::vector<std::string> texts;
    for (const InfoField& f : *fields) {
      texts.push_back(f.id + "=" + std::string(f.text()));
      EXPECT_LE(f.offset + f.length, c.list.size()) << c.name;
    }
    EXPECT_EQ(texts, c.texts) << c.name;
  }
  EXPECT_FALSE(parseInfoList("adtl" + title));
}

TEST(InfoList, AnEditKeepsEveryByteItDoesNotChange) {
  const std::string gbk = field("IART", bytes("\xD6\xDC\xBD\xDC\xC2\xD7\0"));
  // A pad byte that is not zero and an odd size, as some writers leave them.
  const std::string odd = bytes(
      "ISFT\x03\x00\x00\x00"
      "ab\0"
      "\xFF");
  const std::string title = field("INAM", bytes("Old\0"));
  const std::string old = "INFO" + gbk + odd + title + field("INAM", bytes("Second\0"));
  struct Case {
    const char* name;
    std::vector<InfoText> texts;
    std::string list;
  };
  const Case cases[] = {
      {"nothing", {}, old},
      {"replaces-in-place-and-drops-the-second", {{"INAM", "New"}}, "INFO" + gbk + odd + field("INAM", bytes("New\0"))},
      {"adds-at-the-end", {{"ICMT", "好"}}, old + field("ICMT", "好" + bytes("\0"))},
      {"removes", {{"IART", std::nullopt}}, "INFO" + odd + title + field("INAM", bytes("Second\0"))},
      {"removing-what-is-not-there", {{"ICMT", std::nullopt}}, old},
  };
  for (const Case& c : cases) EXPECT_EQ(editedInfoList(old, c.texts), c.list) << c.name;
  // Behind garbage a new field would be lost to every reader: it goes in front of it.
  EXPECT_EQ(editedInfoList("INFO" + title + std::string(6, '\0'), {{"ICMT", "c"}}),
            "INFO" + title + field("ICMT", bytes("c\0")) + std::string(6, '\0'));
  const std::string cut = field("IART", "Someone").substr(0, 10);
  EXPECT_EQ(editedInfoList("INFO" + title + cut, {{"ICMT", "c"}}), "INFO" + title + field("ICMT", bytes("c\0")) + cut);
  EXPECT_EQ(editedInfoList("INFO" + field("IART", "abc").substr(0, 11), {{"ICMT", "c"}}),
            "INFO" + field("IART", "abc") + field("ICMT", bytes("c\0")));
  EXPECT_EQ(editedInfoList("", {{"INAM", "T"}}), "INFO" + field("INAM", bytes("T\0")));
}

}  // namespace
}  // namespace lumo
