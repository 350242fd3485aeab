// Musepack: an APEv2 tag at the end is the file's own tag; an ID3v1 block may follow it.
#include <taglib/apetag.h>
#include <taglib/mpcfile.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::MPC::File& fileOf(TagLib::File& file) { return static_cast<TagLib::MPC::File&>(file); }

}  // namespace

const TagLibFormat musepackFormat{
    .format = AudioFormat::musepack,
    .open = [](TagLib::IOStream& stream) -> std::unique_ptr<TagLib::File> {
      if (!TagLib::MPC::File::isSupported(&stream)) return nullptr;
      return std::make_unique<TagLib::MPC::File>(&stream, false);
    },
    .name = [](TagLib::File&) -> std::string_view { return "Musepack"; },
    .readOwn =
        [](TagLib::File& file, const LegacyTextReading&) {
          TagLib::MPC::File& own = fileOf(file);
          return ownTagOf(own.hasAPETag() ? own.APETag() : nullptr, TagKind::ape);
        },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedFields(fileOf(file).APETag(true), record, old); },
    .id3v1AtEnd = true,
};

}  // namespace lumo
