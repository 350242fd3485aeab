// SPDX-License-Identifier: GPL-3.0-or-later
// FLAC: the Vorbis comment block is the file's own tag. TagLib also keeps an ID3v2 tag at
// the start and an ID3v1 block at the end, which some old taggers wrote into FLAC files.
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/xiphcomment.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::FLAC::File& flacOf(TagLib::File& file) { return static_cast<TagLib::FLAC::File&>(file); }

}  // namespace

const TagLibFormat flacFormat{
    .format = AudioFormat::flac,
    .open = [](TagLib::IOStream& stream) -> std::unique_ptr<TagLib::File> {
      if (!TagLib::FLAC::File::isSupported(&stream)) return nullptr;
      return std::make_unique<TagLib::FLAC::File>(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    },
    .name = [](TagLib::File&) -> std::string_view { return "FLAC"; },
    .readOwn =
        [](TagLib::File& file, const LegacyTextReading&) {
          TagLib::FLAC::File& flac = flacOf(file);
          return ownTagOf(flac.hasXiphComment() ? flac.xiphComment() : nullptr, TagKind::vorbisComment);
        },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedFields(flacOf(file).xiphComment(true), record, old); },
    .id3v1AtEnd = true,
    .id3v2AtStart = true,
};

}  // namespace lumo
