// SPDX-License-Identifier: GPL-3.0-or-later
// TrueAudio (.tta): an ID3v2 tag at the start is the file's own tag, an ID3v1 block at the
// end may be there too.
#include <taglib/id3v2framefactory.h>
#include <taglib/trueaudiofile.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::TrueAudio::File& ttaOf(TagLib::File& file) { return static_cast<TagLib::TrueAudio::File&>(file); }

}  // namespace

const TagLibFormat trueAudioFormat{
    .format = AudioFormat::trueAudio,
    .open = [](TagLib::IOStream& stream) -> std::unique_ptr<TagLib::File> {
      if (!TagLib::TrueAudio::File::isSupported(&stream)) return nullptr;
      return std::make_unique<TagLib::TrueAudio::File>(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    },
    .name = [](TagLib::File&) -> std::string_view { return "TrueAudio"; },
    .readOwn = [](TagLib::File& file, const LegacyTextReading& legacy) -> OwnTag {
      TagLib::TrueAudio::File& tta = ttaOf(file);
      return {TagKind::id3v2, tta.hasID3v2Tag() ? id3v2RecordOf(tta.ID3v2Tag(), legacy) : std::nullopt};
    },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedId3v2Fields(ttaOf(file).ID3v2Tag(true), record, old); },
    .id3v1AtEnd = true,
};

}  // namespace lumo
