#include "tags/taglib/taglib_format.h"

#include "tags/id3/id3v2_reader.h"

namespace lumo {

const TagLibFormat* tagLibFormatOf(AudioFormat format) {
  switch (format) {
    case AudioFormat::none:
    case AudioFormat::mp3: return nullptr;
    case AudioFormat::flac: return &flacFormat;
    case AudioFormat::ogg: return &oggFormat;
    case AudioFormat::mp4: return &mp4Format;
    case AudioFormat::asf: return &asfFormat;
    case AudioFormat::ape: return &apeFormat;
    case AudioFormat::wavPack: return &wavPackFormat;
    case AudioFormat::musepack: return &musepackFormat;
    case AudioFormat::trueAudio: return &trueAudioFormat;
    case AudioFormat::aiff: return &aiffFormat;
    case AudioFormat::wav: return &wavFormat;
  }
  return nullptr;
}

std::optional<TagRecord> id3v2RecordOf(TagLib::ID3v2::Tag* tag, const LegacyTextReading& legacy) {
  if (!tag || tag->isEmpty()) return std::nullopt;
  const TagLib::ByteVector bytes = tag->render();
  TagRecord record;
  if (!parseId3v2(std::string_view(bytes.data(), bytes.size()), record, legacy)) return std::nullopt;
  return record;
}

}  // namespace lumo
