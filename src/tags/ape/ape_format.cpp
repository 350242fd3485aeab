// Monkey's Audio (.ape): an APEv2 tag at the end is the file's own tag; an ID3v1 block may follow it.
#include <taglib/apefile.h>
#include <taglib/apetag.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::APE::File& fileOf(TagLib::File& file) { return static_cast<TagLib::APE::File&>(file); }

}  // namespace

const TagLibFormat apeFormat{
    .format = AudioFormat::ape,
    .open = [](TagLib::IOStream& stream) -> std::unique_ptr<TagLib::File> {
      if (!TagLib::APE::File::isSupported(&stream)) return nullptr;
      return std::make_unique<TagLib::APE::File>(&stream, false);
    },
    .name = [](TagLib::File&) -> std::string_view { return "APE"; },
    .readOwn =
        [](TagLib::File& file, const LegacyTextReading&) {
          TagLib::APE::File& own = fileOf(file);
          return ownTagOf(own.hasAPETag() ? own.APETag() : nullptr, TagKind::ape);
        },
    .writeOwn = [](TagLib::File& file, const TagRecord& record,
                   const TagRecord& old) { writeChangedFields(fileOf(file).APETag(true), record, old); },
    .id3v1AtEnd = true,
};

}  // namespace lumo
