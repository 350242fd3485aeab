// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/apetag.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tags/apev2/apev2_tag.h"
#include "tags/taglib/taglib_format.h"

namespace lumo {

// The formats whose own tag is an APEv2 tag at the end, with an ID3v1 block possibly after
// it: Monkey's Audio, WavPack and Musepack, whose TagLib files offer the same calls.
//
// APEv2 texts are UTF-8, but Windows taggers stored the code page's bytes in them. TagLib
// reads such a value as an empty text and, rendering the tag anew, drops the item. So the
// stored items are read here as well (apev2_tag.h): a value that is not UTF-8 is read as a
// legacy text, and a save carries every such item the write leaves alone as its stored bytes.

// The items of the file's APE tag as stored, and where in the file they begin; nothing when
// it has no tag TagLib would find. Read through TagLib's file.
struct StoredApeTag {
  std::int64_t itemsOffset = 0;
  std::vector<ApeItem> items;
};
std::optional<StoredApeTag> readStoredApeTag(TagLib::File& file);

// Sets each field of `record` whose text TagLib took from an item whose first value is not
// UTF-8 to that value read as a legacy text.
void readLegacyApeValues(const std::vector<ApeItem>& items, TagRecord& record, const LegacyTextReading& legacy);

// Saves the file through TagLib, keeping the stored bytes of each text item that is not
// UTF-8 and whose values the write did not change. TagLib renders a binary item's bytes as
// they are, so such an item is handed to it as one and gets its own flags back afterwards.
// False when TagLib could not save, or the saved tag lacks an item it was to keep.
bool saveKeepingLegacyApeItems(TagLib::File& file, TagLib::APE::Tag* tag);

template <class File>
OwnTag readApeTag(TagLib::File& file, const LegacyTextReading& legacy) {
  File& own = static_cast<File&>(file);
  OwnTag tag = ownTagOf(own.hasAPETag() ? own.APETag() : nullptr, TagKind::ape);
  if (tag.record)
    if (const std::optional<StoredApeTag> stored = readStoredApeTag(file))
      readLegacyApeValues(stored->items, *tag.record, legacy);
  return tag;
}

template <class File>
void writeApeTag(TagLib::File& file, const TagRecord& record, const TagRecord& old) {
  writeChangedFields(static_cast<File&>(file).APETag(true), record, old);
}

template <class File>
bool saveApeTag(TagLib::File& file) {
  return saveKeepingLegacyApeItems(file, static_cast<File&>(file).APETag(false));
}

}  // namespace lumo
