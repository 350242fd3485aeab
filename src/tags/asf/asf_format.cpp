// SPDX-License-Identifier: GPL-3.0-or-later
// ASF (.wma): the content description and extended content description objects.
#include <taglib/asffile.h>
#include <taglib/asftag.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::ASF::Tag* asfTagOf(TagLib::File& file) { return static_cast<TagLib::ASF::File&>(file).tag(); }

}  // namespace

const TagLibFormat asfFormat{
    .format = AudioFormat::asf,
    .open = openAs<TagLib::ASF::File>,
    .name = [](TagLib::File&) -> std::string_view { return "ASF"; },
    // Every ASF file has the objects, if empty.
    .readOwn = [](TagLib::File& file, const LegacyTextReading&) { return ownTagOf(asfTagOf(file), TagKind::asf); },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedFields(asfTagOf(file), record, old); },
};

}  // namespace lumo
