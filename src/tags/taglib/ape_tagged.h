#pragma once

#include <taglib/apetag.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

// The formats whose own tag is an APEv2 tag at the end, with an ID3v1 block possibly after
// it: Monkey's Audio, WavPack and Musepack, whose TagLib files offer the same calls.

template <class File>
OwnTag readApeTag(TagLib::File& file, const LegacyTextReading&) {
  File& own = static_cast<File&>(file);
  return ownTagOf(own.hasAPETag() ? own.APETag() : nullptr, TagKind::ape);
}

template <class File>
void writeApeTag(TagLib::File& file, const TagRecord& record, const TagRecord& old) {
  writeChangedFields(static_cast<File&>(file).APETag(true), record, old);
}

}  // namespace lumo
