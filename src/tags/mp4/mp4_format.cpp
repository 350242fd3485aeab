// SPDX-License-Identifier: GPL-3.0-or-later
// MP4 (.m4a, .m4b, .mp4; AAC or ALAC): the iTunes-style item list under moov/udta/meta/ilst.
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::MP4::File& mp4Of(TagLib::File& file) { return static_cast<TagLib::MP4::File&>(file); }

}  // namespace

const TagLibFormat mp4Format{
    .format = AudioFormat::mp4,
    .open = openAs<TagLib::MP4::File>,
    .name = [](TagLib::File&) -> std::string_view { return "MP4"; },
    .readOwn =
        [](TagLib::File& file, const LegacyTextReading&) {
          TagLib::MP4::File& mp4 = mp4Of(file);
          return ownTagOf(mp4.hasMP4Tag() ? mp4.tag() : nullptr, TagKind::mp4);
        },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedFields(mp4Of(file).tag(), record, old); },
};

}  // namespace lumo
