// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/apev2/apev2_tag.h"

#include <gtest/gtest.h>

#include "tags/little_endian.h"
#include "tags/tag_bytes.h"

namespace lumo {
namespace {

using test::bytes;

// Checks how an APEv2 tag is found near the end of a file and how its items are read. The small
// builders here put tags together byte by byte, so the tests can break a size, a count or a key at
// will. The footer is looked for first, since it gives the tag's size and item count; the items
// are then walked from the front, and that walk must stop or skip where the bytes make no sense.
std::string number(std::uint32_t value) {
  std::string out;
  appendLittleEndian32(out, value);
  return out;
}

// The value's size and the flags take 8 bytes before the key, and the size leaves out the key and
// its closing zero. For "Title" and "T" that makes 8 + 5 + 1 + 1 = 15 bytes.
std::string item(std::string_view key, std::string_view value, std::uint32_t flags = 0) {
  return number(std::uint32_t(value.size())) + number(flags) + std::string(key) + '\0' + std::string(value);
}

// Always 32 bytes: 8 of mark, four numbers of 4 and 8 of zeros. `tagSize` counts the items and
// this footer, so one 15-byte item gives 47.
std::string footer(std::uint32_t tagSize, std::uint32_t count) {
  return "APETAGEX" + number(2000) + number(tagSize) + number(count) + number(0) + std::string(8, '\0');
}

TEST(ApeFooterPlace, AtTheEndOrBeforeAnId3v1Block) {
  const std::string tag = item("Title", "T") + footer(32 + 15, 1);
  const std::string id3v1 = "TAG" + std::string(125, '\0');
  struct Case {
    const char* name;
    std::string tail;
    // The footer's offset in the whole of `tail`, even where the search is given just its end.
    std::optional<std::size_t> place;
  };
  const Case cases[] = {
      {"at-the-end", "audio" + tag, 5 + 15},
      {"before-id3v1", tag + id3v1, 15},
      // As TagLib looks: behind an ID3v1 block the tag is only before it.
      {"id3v1-without-tag", "audio" + std::string(40, 'a') + id3v1, std::nullopt},
      {"none", std::string(200, 'a'), std::nullopt},
      {"shorter-than-a-footer", "APETAGEX", std::nullopt},
      {"size-below-the-footer", footer(31, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    // The min keeps the subtraction from wrapping around when the input is shorter than the search
    // length.
    const std::string_view tail =
        std::string_view(c.tail).substr(c.tail.size() - std::min(c.tail.size(), apeTailLength));
    const std::optional<std::size_t> place = apeFooterPlace(tail);
    // The place found counts from the clipped view, so the bytes cut off in front are added back.
    EXPECT_EQ(place ? std::optional(*place + (c.tail.size() - tail.size())) : std::nullopt, c.place) << c.name;
  }
  const std::optional<ApeFooter> parsed = parseApeFooter(footer(47, 1));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->version, 2000u);
  EXPECT_EQ(parsed->tagSize, 47u);
  EXPECT_EQ(parsed->itemCount, 1u);
}

TEST(ApeItems, BrokenInputReadAsFarAsItMakesSense) {
  struct Case {
    const char* name;
    std::string items;
    std::uint32_t count;
    std::vector<std::string> keys;  // of the items read, in order
  };
  const std::string title = item("Title", "T");
  const std::string gbk = item("Artist", bytes("\xD6\xDC\xBD\xDC\xC2\xD7"));
  // A bad key costs just its own item, as its size still leads to the next; a value or header that
  // runs out of bytes ends the walk.
  const Case cases[] = {
      {"two", title + gbk, 2, {"Title", "Artist"}},
      {"count-stops-the-walk", title + gbk, 1, {"Title"}},
      {"count-larger-than-the-items", title + gbk, 9, {"Title", "Artist"}},
      {"value-runs-past-the-bytes", title + gbk.substr(0, gbk.size() - 1), 2, {"Title"}},
      {"key-without-end", title + number(1) + number(0) + "Artist", 2, {"Title"}},
      {"one-letter-key-skipped", item("X", "v") + title, 2, {"Title"}},
      {"control-character-in-key-skipped", item("A\tB", "v") + title, 2, {"Title"}},
      {"header-cut-short", title + "\x01\x00", 2, {"Title"}},
  };
  for (const Case& c : cases) {
    const std::vector<ApeItem> items = parseApeItems(c.items, c.count);
    std::vector<std::string> keys;
    for (const ApeItem& i : items) {
      keys.push_back(i.key);
      // The offset is where the item's bytes are.
      EXPECT_EQ(c.items.substr(i.offset + 8, i.key.size()), i.key) << c.name;
    }
    EXPECT_EQ(keys, c.keys) << c.name;
  }
  const std::vector<ApeItem> read = parseApeItems(title + gbk + item("Cover Art (Front)", "a.png\0PNG", 2), 3);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].value, bytes("\xD6\xDC\xBD\xDC\xC2\xD7"));
  EXPECT_EQ(read[1].offset, title.size());
  EXPECT_EQ(read[1].type(), ApeItemType::text);
  EXPECT_EQ(read[2].type(), ApeItemType::binary);
  // A zero byte separates the strings of a text value, and the first one ends there.
  EXPECT_EQ(parseApeItems(item("Album", bytes("one\0two")), 1)[0].firstValue(), "one");
}

}  // namespace
}  // namespace lumo
