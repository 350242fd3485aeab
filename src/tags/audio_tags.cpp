// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/audio_tags.h"

#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_frames.h"
#include "tags/id3/id3v2_reader.h"
#include "tags/taglib/recording_stream.h"
#include "tags/taglib/taglib_format.h"

namespace lumo {

namespace {

AudioTags fromMp3(Mp3Tags mp3) {
  AudioTags tags;
  tags.format = AudioFormat::mp3;
  tags.formatName = "MP3";
  tags.opened = mp3.opened;
  tags.readFault = mp3.readFault;
  tags.v1 = std::move(mp3.v1);
  tags.v2 = std::move(mp3.v2);
  tags.ownKind = TagKind::id3v2;
  tags.own = tags.v2;
  return tags;
}

// The ID3 tags a file of another format may carry, read through the stream TagLib read it
// by, so that they come from the bytes it has already fetched.
void readId3Tags(RecordingStream& stream, std::int64_t length, const TagLibFormat& format,
                 const LegacyTextReading& legacy, AudioTags& tags) {
  std::string bytes;
  const auto blockLength = std::int64_t(id3v1BlockLength);
  if (format.id3v1AtEnd && length >= blockLength && stream.readOld(length - blockLength, blockLength, bytes)) {
    TagRecord record;
    if (parseId3v1(bytes, record, legacy)) tags.v1 = std::move(record);
  }
  if (format.id3v2AtStart && stream.readOld(0, id3v2HeaderLength, bytes) && isId3v2Header(bytes)) {
    TagRecord record;
    if (stream.readOld(0, id3v2TagLength(bytes), bytes) && parseId3v2(bytes, record, legacy))
      tags.v2 = std::move(record);
  }
}

bool hasField(const std::optional<TagRecord>& record) { return record && *record != TagRecord{}; }

// TagLib must read back the file it wrote: one it could no longer read is not written (its
// Ogg FLAC writer leaves such files). `record` becomes what the new tag holds, as TagLib
// stores some fields in a form of its own (an MP4 track "03" is the number 3).
bool readsBack(const TagLibFormat& format, RecordingStream& stream, const LegacyTextReading& legacy,
               TagRecord& record) {
  stream.seek(0);
  const std::unique_ptr<TagLib::File> again = format.open(stream);
  if (!again || !again->isValid()) return false;
  const OwnTag own = format.readOwn(*again, legacy);
  if (!own.record) return false;
  record = *own.record;
  return true;
}

}  // namespace

AudioTags readAudioTags(const Mp3File& file, std::int64_t length, std::string_view name,
                        const LegacyTextReading& legacy, TagsToRead which) {
  const AudioFormat format = audioFormatOf(name);
  if (format == AudioFormat::mp3) return fromMp3(readMp3Tags(file, length, legacy, which));
  if (format == AudioFormat::none) {
    // Whatever the file is, ID3 tags at its two ends are read as in an MP3 file.
    AudioTags tags = fromMp3(readMp3Tags(file, length, legacy, which));
    tags.format = AudioFormat::none;
    tags.formatName = {};
    tags.ownKind = TagKind::none;
    tags.own.reset();
    return tags;
  }
  AudioTags tags;
  tags.format = format;
  const TagLibFormat* taglib = tagLibFormatOf(format);
  if (!file.isOpen() || !taglib) return tags;
  tags.opened = true;
  if (length < 0) {
    tags.readFault = {FileAction::read, 0};
    return tags;
  }
  RecordingStream stream(file.descriptor(), length, std::string(name), false);
  const std::unique_ptr<TagLib::File> opened = taglib->open(stream);
  if (opened && opened->isValid()) {
    tags.formatName = taglib->name(*opened);
    const OwnTag own = taglib->readOwn(*opened, legacy);
    tags.ownKind = own.kind;
    tags.own = own.record;
    readId3Tags(stream, length, *taglib, legacy, tags);
    // An AIFF or WAV file's ID3v2 tag is its own.
    if (own.kind == TagKind::id3v2 && !tags.v2) tags.v2 = own.record;
  }
  tags.readFault = stream.readFault();
  return tags;
}

AudioTags readAudioTags(const std::string& path, const LegacyTextReading& legacy, const CutShortEdits& edits,
                        TagsToRead which) {
  const Mp3File file = openSettledMp3File(path, Mp3Access::read, edits);
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  return readAudioTags(file, file.isOpen() ? file.openedStatus().st_size : -1, name, legacy, which);
}

namespace {

NamingSource sourceOf(const std::optional<TagRecord>& record, TagKind kind) {
  return record ? NamingSource{&*record, kind} : NamingSource{};
}

}  // namespace

NamingSource mainTagOf(const AudioTags& tags) {
  if (tags.format == AudioFormat::mp3) return sourceOf(tags.v2, TagKind::id3v2);
  if (hasField(tags.own)) return sourceOf(tags.own, tags.ownKind);
  if (hasField(tags.v2)) return sourceOf(tags.v2, TagKind::id3v2);
  return {};
}

NamingSource namingSourceOf(const AudioTags& tags, bool preferV1) {
  const NamingSource main = mainTagOf(tags);
  const NamingSource v1 = sourceOf(tags.v1, TagKind::id3v1);
  if (preferV1) return v1.record ? v1 : main;
  return main.record ? main : v1;
}

OwnTagEdit planOwnTagEdit(const Mp3File& file, std::int64_t length, AudioFormat format,
                          const std::function<void(TagRecord&)>& change, const LegacyTextReading& legacy) {
  OwnTagEdit plan;
  const TagLibFormat* taglib = tagLibFormatOf(format);
  if (!taglib || !file.isOpen()) return plan;
  RecordingStream stream(file.descriptor(), length, {}, true);
  const std::unique_ptr<TagLib::File> opened = taglib->open(stream);
  if (opened && opened->isValid()) {
    plan.recognised = true;
    const OwnTag own = taglib->readOwn(*opened, legacy);
    plan.kind = own.kind;
    plan.old = own.record.value_or(TagRecord{});
    plan.record = plan.old;
    change(plan.record);
    if (plan.record != plan.old) {
      taglib->writeOwn(*opened, plan.record, plan.old);
      plan.saved = taglib->save(*opened) && readsBack(*taglib, stream, legacy, plan.record);
      if (plan.saved) plan.edit = stream.edit();
    } else {
      plan.saved = true;
    }
  }
  plan.fault = stream.readFault();
  if (plan.fault.failed()) plan.edit.clear();
  return plan;
}

}  // namespace lumo
