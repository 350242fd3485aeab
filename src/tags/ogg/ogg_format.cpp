// SPDX-License-Identifier: GPL-3.0-or-later
// Ogg: one name for four codecs, each with a Vorbis comment of its own as the file's tag.
// Which codec a file carries is told from its first page, whatever its name says (.ogg
// files of FLAC or Opus are common).
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::Ogg::XiphComment* commentOf(TagLib::File& file) { return static_cast<TagLib::Ogg::XiphComment*>(file.tag()); }

}  // namespace

const TagLibFormat oggFormat{
    .format = AudioFormat::ogg,
    .open = [](TagLib::IOStream& stream) -> std::unique_ptr<TagLib::File> {
      for (const auto open : {openAs<TagLib::Ogg::Vorbis::File>, openAs<TagLib::Ogg::Opus::File>,
                              openAs<TagLib::Ogg::Speex::File>, openAs<TagLib::Ogg::FLAC::File>})
        if (std::unique_ptr<TagLib::File> file = open(stream)) return file;
      return nullptr;
    },
    .name = [](TagLib::File& file) -> std::string_view {
      if (dynamic_cast<TagLib::Ogg::Opus::File*>(&file)) return "Opus";
      if (dynamic_cast<TagLib::Ogg::Speex::File*>(&file)) return "Speex";
      if (dynamic_cast<TagLib::Ogg::FLAC::File*>(&file)) return "Ogg FLAC";
      return "Ogg Vorbis";
    },
    // Every Ogg file of these codecs has a comment packet, if only with the encoder's name.
    .readOwn = [](TagLib::File& file,
                  const LegacyTextReading&) { return ownTagOf(commentOf(file), TagKind::vorbisComment); },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedFields(commentOf(file), record, old); },
};

}  // namespace lumo
