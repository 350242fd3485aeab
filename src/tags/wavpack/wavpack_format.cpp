// SPDX-License-Identifier: GPL-3.0-or-later
// WavPack: an APEv2 tag at the end is the file's own tag; an ID3v1 block may follow it.
#include <taglib/wavpackfile.h>

#include "tags/taglib/ape_tagged.h"

namespace lumo {

const TagLibFormat wavPackFormat{
    .format = AudioFormat::wavPack,
    .open = openAs<TagLib::WavPack::File>,
    .name = [](TagLib::File&) -> std::string_view { return "WavPack"; },
    .readOwn = readApeTag<TagLib::WavPack::File>,
    .writeOwn = writeApeTag<TagLib::WavPack::File>,
    .save = saveApeTag<TagLib::WavPack::File>,
    .id3v1AtEnd = true,
};

}  // namespace lumo
