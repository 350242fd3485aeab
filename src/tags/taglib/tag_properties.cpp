// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/taglib/tag_properties.h"

namespace lumo {

namespace {

// Carries text between a TagRecord and a TagLib property map; both directions walk propertyFields,
// so a field is read and written under the same key.
TagLib::String keyOf(const PropertyField& field) {
  return TagLib::String(std::string(field.key), TagLib::String::Latin1);
}

}  // namespace

TagRecord recordOfProperties(const TagLib::PropertyMap& properties) {
  TagRecord record;
  for (const PropertyField& field : propertyFields) {
    const auto found = properties.find(keyOf(field));
    // front() needs at least one value, so a key with an empty list counts as absent.
    if (found == properties.end() || found->second.isEmpty()) continue;
    record.*field.text = found->second.front().to8Bit(true);
  }
  return record;
}

void setChangedProperties(TagLib::PropertyMap& properties, const TagRecord& record, const TagRecord& old) {
  for (const PropertyField& field : propertyFields) {
    const std::string& text = record.*field.text;
    // With artists A and B stored, `old` holds only A; skipping an unchanged A keeps B in the map.
    if (text == old.*field.text) continue;
    if (text.empty())
      properties.erase(keyOf(field));
    else
      properties.replace(keyOf(field), TagLib::StringList(TagLib::String(text, TagLib::String::UTF8)));
  }
}

}  // namespace lumo
