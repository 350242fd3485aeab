// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/tpropertymap.h>

#include <array>
#include <string>
#include <string_view>

#include "tags/tag_record.h"

namespace lumo {

// The fields of the tag record as TagLib's property map names them, so that TagLib maps each
// format's own keys (a Vorbis comment's ARTIST, an MP4 file's ©ART, an APE tag's Artist).
struct PropertyField {
  std::string TagRecord::*text;
  std::string_view key;
};

inline constexpr std::array<PropertyField, 12> propertyFields{{
    {&TagRecord::title, "TITLE"},
    {&TagRecord::artist, "ARTIST"},
    {&TagRecord::album, "ALBUM"},
    {&TagRecord::track, "TRACKNUMBER"},
    {&TagRecord::year, "DATE"},
    {&TagRecord::genre, "GENRE"},
    {&TagRecord::comment, "COMMENT"},
    {&TagRecord::composer, "COMPOSER"},
    {&TagRecord::originalArtist, "ORIGINALARTIST"},
    {&TagRecord::copyright, "COPYRIGHT"},
    {&TagRecord::url, "URL"},
    {&TagRecord::encoder, "ENCODEDBY"},
}};
static_assert(propertyFields.size() == tagFieldNames.size());

// The record of a tag's properties: each field its key's first value, UTF-8. A key with
// several values (two artists) gives the first, as the other readers of one text do.
TagRecord recordOfProperties(const TagLib::PropertyMap& properties);

// Sets in `properties` every field in which `record` differs from `old` (the record the map
// was read as): a text becomes the key's one value, an empty text takes the key away. A
// field that did not change keeps every value it had.
void setChangedProperties(TagLib::PropertyMap& properties, const TagRecord& record, const TagRecord& old);

}  // namespace lumo
