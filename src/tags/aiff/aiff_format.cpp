// SPDX-License-Identifier: GPL-3.0-or-later
// AIFF (.aif, .aiff, .aifc): an ID3v2 tag in the file's "ID3 " chunk is its own tag.
#include <taglib/aifffile.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::RIFF::AIFF::File& aiffOf(TagLib::File& file) { return static_cast<TagLib::RIFF::AIFF::File&>(file); }

}  // namespace

const TagLibFormat aiffFormat{
    .format = AudioFormat::aiff,
    .open = openAs<TagLib::RIFF::AIFF::File>,
    .name = [](TagLib::File&) -> std::string_view { return "AIFF"; },
    .readOwn = [](TagLib::File& file, const LegacyTextReading& legacy) -> OwnTag {
      TagLib::RIFF::AIFF::File& aiff = aiffOf(file);
      return {TagKind::id3v2, aiff.hasID3v2Tag() ? id3v2RecordOf(aiff.tag(), legacy) : std::nullopt};
    },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedId3v2Fields(aiffOf(file).tag(), record, old); },
};

}  // namespace lumo
