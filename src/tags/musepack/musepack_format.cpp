// SPDX-License-Identifier: GPL-3.0-or-later
// Musepack: an APEv2 tag at the end is the file's own tag; an ID3v1 block may follow it.
#include <taglib/mpcfile.h>

#include "tags/taglib/ape_tagged.h"

namespace lumo {

const TagLibFormat musepackFormat{
    .format = AudioFormat::musepack,
    .open = openAs<TagLib::MPC::File>,
    .name = [](TagLib::File&) -> std::string_view { return "Musepack"; },
    .readOwn = readApeTag<TagLib::MPC::File>,
    .writeOwn = writeApeTag<TagLib::MPC::File>,
    .save = saveApeTag<TagLib::MPC::File>,
    .id3v1AtEnd = true,
};

}  // namespace lumo
