// SPDX-License-Identifier: GPL-3.0-or-later
// Monkey's Audio (.ape): an APEv2 tag at the end is the file's own tag; an ID3v1 block may follow it.
#include <taglib/apefile.h>

#include "tags/taglib/ape_tagged.h"

namespace lumo {

const TagLibFormat apeFormat{
    .format = AudioFormat::ape,
    .open = openAs<TagLib::APE::File>,
    .name = [](TagLib::File&) -> std::string_view { return "APE"; },
    .readOwn = readApeTag<TagLib::APE::File>,
    .writeOwn = writeApeTag<TagLib::APE::File>,
    .save = saveApeTag<TagLib::APE::File>,
    .id3v1AtEnd = true,
};

}  // namespace lumo
