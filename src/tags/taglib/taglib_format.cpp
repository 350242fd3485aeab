// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/taglib/taglib_format.h"

#include <taglib/commentsframe.h>
#include <taglib/textidentificationframe.h>

#include "tags/id3/id3v2_fields.h"
#include "tags/id3/id3v2_reader.h"

namespace lumo {

const TagLibFormat* tagLibFormatOf(AudioFormat format) {
  // TagLib fills a table of its own the first time it is asked for it, unguarded; asked
  // here once, before any TagLib file is opened, so that files read on several threads at
  // once do not race over it.
  static const bool tablesFilled = !TagLib::ID3v2::TextIdentificationFrame::involvedPeopleMap().isEmpty();
  (void)tablesFilled;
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

namespace {

bool isAscii(const TagLib::String& text) {
  for (const wchar_t c : text)
    if (c > 0x7F) return false;
  return true;
}

}  // namespace

void writeChangedId3v2Fields(TagLib::ID3v2::Tag* tag, const TagRecord& record, const TagRecord& old) {
  writeChangedFields(tag, record, old);
  for (const FieldFrame& field : fieldFrames) {
    if (record.*field.text == old.*field.text) continue;
    // TagLib writes ID3v2.4, where the year is the recording time.
    const std::string_view id = field.text == &TagRecord::year ? recordingTimeId : field.id;
    for (TagLib::ID3v2::Frame* frame : tag->frameList(TagLib::ByteVector(id.data(), unsigned(id.size())))) {
      if (isAscii(frame->toString())) continue;
      if (auto* text = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frame))
        text->setTextEncoding(TagLib::String::UTF16);
      else if (auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame))
        comment->setTextEncoding(TagLib::String::UTF16);
    }
  }
}

std::optional<TagRecord> id3v2RecordOf(TagLib::ID3v2::Tag* tag, const LegacyTextReading& legacy) {
  if (!tag || tag->isEmpty()) return std::nullopt;
  const TagLib::ByteVector bytes = tag->render();
  TagRecord record;
  if (!parseId3v2(std::string_view(bytes.data(), bytes.size()), record, legacy)) return std::nullopt;
  return record;
}

}  // namespace lumo
