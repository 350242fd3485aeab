// WAV: an ID3v2 tag in an "id3 " chunk (what taggers write), and a LIST INFO chunk (what
// ffmpeg and Windows write). The ID3v2 tag is the file's own tag when it has one; a file
// with only the INFO chunk is named from that. A write goes to the ID3v2 tag, and to the
// INFO chunk as well when the file has one, so that the two never tell different names.
#include <taglib/infotag.h>
#include <taglib/wavfile.h>

#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

TagLib::RIFF::WAV::File& wavOf(TagLib::File& file) { return static_cast<TagLib::RIFF::WAV::File&>(file); }

// The INFO chunk has no property map of its own in TagLib: its fields are the common ones.
TagRecord recordOfInfo(const TagLib::RIFF::Info::Tag& info) {
  TagRecord record;
  record.title = info.title().to8Bit(true);
  record.artist = info.artist().to8Bit(true);
  record.album = info.album().to8Bit(true);
  record.comment = info.comment().to8Bit(true);
  record.genre = info.genre().to8Bit(true);
  if (info.year() != 0) record.year = std::to_string(info.year());
  if (info.track() != 0) record.track = std::to_string(info.track());
  return record;
}

}  // namespace

const TagLibFormat wavFormat{
    .format = AudioFormat::wav,
    .open = openAs<TagLib::RIFF::WAV::File>,
    .name = [](TagLib::File&) -> std::string_view { return "WAV"; },
    .readOwn = [](TagLib::File& file, const LegacyTextReading& legacy) -> OwnTag {
      TagLib::RIFF::WAV::File& wav = wavOf(file);
      if (wav.hasID3v2Tag()) return {TagKind::id3v2, id3v2RecordOf(wav.ID3v2Tag(), legacy)};
      if (wav.hasInfoTag()) return {TagKind::riffInfo, recordOfInfo(*wav.InfoTag())};
      return {TagKind::id3v2, std::nullopt};
    },
    .writeOwn =
        [](TagLib::File& file, const TagRecord& record, const TagRecord& old) {
          TagLib::RIFF::WAV::File& wav = wavOf(file);
          // `old` is what readOwn read: of the ID3v2 tag when there is one, otherwise of the
          // INFO chunk, whose fields a new ID3v2 tag then gets too.
          if (wav.hasID3v2Tag()) {
            writeChangedId3v2Fields(wav.ID3v2Tag(), record, old);
            if (wav.hasInfoTag()) writeChangedFields(wav.InfoTag(), record, recordOfInfo(*wav.InfoTag()));
          } else {
            writeChangedId3v2Fields(wav.ID3v2Tag(), record, TagRecord{});
            if (wav.hasInfoTag()) writeChangedFields(wav.InfoTag(), record, old);
          }
        },
};

}  // namespace lumo
