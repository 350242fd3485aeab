// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/taglib/ape_tagged.h"

#include <taglib/apeitem.h>
#include <taglib/tbytevectorlist.h>
#include <taglib/tstringlist.h>

#include <algorithm>
#include <map>

#include "tags/little_endian.h"
#include "tags/taglib/tag_properties.h"
#include "text/utf8.h"

namespace lumo {

namespace {

TagLib::ByteVector byteVectorOf(std::string_view bytes) { return {bytes.data(), unsigned(bytes.size())}; }

bool read(TagLib::File& file, std::int64_t offset, std::int64_t count, std::string& bytes) {
  file.seek(long(offset));
  const TagLib::ByteVector block = file.readBlock(static_cast<unsigned long>(count));
  bytes.assign(block.data(), block.size());
  return std::int64_t(bytes.size()) == count;
}

// The property TagLib's map gives an item of the key (apetag.h: TRACK and YEAR renamed).
std::string propertyOfKey(std::string_view key) {
  std::string upper = upperApeKey(key);
  if (upper == "TRACK") return "TRACKNUMBER";
  if (upper == "YEAR") return "DATE";
  return upper;
}

// The values TagLib reads of a text item's bytes: each between zero bytes, as UTF-8.
TagLib::StringList taglibValuesOf(std::string_view value) {
  return {TagLib::ByteVectorList::split(byteVectorOf(value), TagLib::ByteVector(1, '\0')), TagLib::String::UTF8};
}

}  // namespace

std::optional<StoredApeTag> readStoredApeTag(TagLib::File& file) {
  const std::int64_t length = file.length();
  const std::int64_t tailLength = std::min<std::int64_t>(length, apeTailLength);
  std::string bytes;
  if (tailLength <= 0 || !read(file, length - tailLength, tailLength, bytes)) return std::nullopt;
  const std::optional<std::size_t> place = apeFooterPlace(bytes);
  if (!place) return std::nullopt;
  const std::optional<ApeFooter> footer = parseApeFooter(std::string_view(bytes).substr(*place));
  const std::int64_t footerOffset = length - tailLength + std::int64_t(*place);
  const std::int64_t itemsLength = std::int64_t(footer->tagSize) - std::int64_t(apeFooterLength);
  if (itemsLength > footerOffset || !read(file, footerOffset - itemsLength, itemsLength, bytes)) return std::nullopt;
  return StoredApeTag{footerOffset - itemsLength, parseApeItems(bytes, footer->itemCount)};
}

void readLegacyApeValues(const std::vector<ApeItem>& items, TagRecord& record, const LegacyTextReading& legacy) {
  // TagLib keeps the last item of a key (keys compare in upper case) and gives a property
  // the values of its items in the order of their keys: a field's text is the first value
  // of the first such key.
  std::map<std::string, const ApeItem*> lastOfKey;
  for (const ApeItem& item : items)
    if (item.type() == ApeItemType::text) lastOfKey[upperApeKey(item.key)] = &item;
  for (const PropertyField& field : propertyFields) {
    for (const auto& [key, item] : lastOfKey) {
      if (propertyOfKey(key) != field.key) continue;
      if (!isValidUtf8(item->firstValue())) record.*field.text = decodeLegacyText(item->firstValue(), legacy);
      break;
    }
  }
}

bool saveKeepingLegacyApeItems(TagLib::File& file, TagLib::APE::Tag* tag) {
  std::vector<ApeItem> carried;
  if (tag) {
    const std::optional<StoredApeTag> stored = readStoredApeTag(file);
    const std::vector<ApeItem> items = stored ? stored->items : std::vector<ApeItem>{};
    // From the last, as TagLib keeps the last item of a key.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (item->type() != ApeItemType::text || isValidUtf8(item->value)) continue;
      const TagLib::String key(item->key, TagLib::String::Latin1);
      const auto now = tag->itemListMap().find(key.upper());
      if (now == tag->itemListMap().end() || now->second.type() != TagLib::APE::Item::Text ||
          now->second.values() != taglibValuesOf(item->value))
        continue;
      TagLib::APE::Item binary(key, byteVectorOf(item->value), true);
      tag->setItem(key, binary);
      carried.push_back(*item);
    }
  }
  if (!file.save()) return false;
  if (carried.empty()) return true;
  const std::optional<StoredApeTag> saved = readStoredApeTag(file);
  if (!saved) return false;
  for (const ApeItem& keep : carried) {
    const auto found = std::find_if(saved->items.begin(), saved->items.end(), [&](const ApeItem& item) {
      return item.key == keep.key && item.type() == ApeItemType::binary && item.value == keep.value;
    });
    if (found == saved->items.end()) return false;
    std::string flags;
    appendLittleEndian32(flags, keep.flags);
    file.seek(long(saved->itemsOffset + std::int64_t(found->offset) + 4));
    file.writeBlock(byteVectorOf(flags));
  }
  return true;
}

}  // namespace lumo
