// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/id3v2tag.h>
#include <taglib/tfile.h>
#include <taglib/tiostream.h>

#include <memory>
#include <optional>
#include <string_view>

#include "tags/audio_format.h"
#include "tags/tag_kind.h"
#include "tags/tag_record.h"
#include "tags/taglib/tag_properties.h"
#include "text/code_page.h"

namespace lumo {

// What the program needs of TagLib for one audio format: each format's folder (flac/, ogg/,
// mp4/, …) fills one of these, and the format-neutral code above (audio_tags.h) reads and
// plans writes through it alone. TagLib files are always opened over a RecordingStream.

// The file's own tag, as read.
struct OwnTag {
  TagKind kind = TagKind::none;
  std::optional<TagRecord> record;  // nothing when the file has no such tag
};

inline bool saveThroughTagLib(TagLib::File& file) { return file.save(); }

struct TagLibFormat {
  AudioFormat format;
  // TagLib's file of the format over the stream, its audio properties not read; nullptr
  // when the bytes are no file of the format.
  std::unique_ptr<TagLib::File> (*open)(TagLib::IOStream& stream);
  // The name the program gives the file's format ("FLAC", "Opus").
  std::string_view (*name)(TagLib::File& file);
  // The file's own tag: the one names are taken from and `tags --set` writes.
  OwnTag (*readOwn)(TagLib::File& file, const LegacyTextReading& legacy);
  // Sets the fields of `record` that differ from `old` (what readOwn gave, or an empty
  // record) in the own tag, which is made when the file has none.
  void (*writeOwn)(TagLib::File& file, const TagRecord& record, const TagRecord& old);
  // Saves what writeOwn set; false when TagLib could not. TagLib's own save, but for the
  // formats whose tags TagLib cannot render back as they were stored (legacy texts).
  bool (*save)(TagLib::File& file) = saveThroughTagLib;
  // Where the format's files may also carry ID3 tags, which the program reads with its own
  // ID3 code (code pages and all): an ID3v1 block in the last 128 bytes, an ID3v2 tag at
  // the first byte.
  bool id3v1AtEnd = false;
  bool id3v2AtStart = false;
};

// The format's entry; nullptr for MP3 (the program's own ID3 code) and for no format.
const TagLibFormat* tagLibFormatOf(AudioFormat format);

// The formats' entries, each in its folder.
extern const TagLibFormat flacFormat;
extern const TagLibFormat oggFormat;
extern const TagLibFormat mp4Format;
extern const TagLibFormat asfFormat;
extern const TagLibFormat apeFormat;
extern const TagLibFormat wavPackFormat;
extern const TagLibFormat musepackFormat;
extern const TagLibFormat trueAudioFormat;
extern const TagLibFormat aiffFormat;
extern const TagLibFormat wavFormat;

// The parts most formats share.
template <class File>
std::unique_ptr<TagLib::File> openAs(TagLib::IOStream& stream) {
  if (!File::isSupported(&stream)) return nullptr;
  return std::make_unique<File>(&stream, false);
}

template <class Tag>
OwnTag ownTagOf(Tag* tag, TagKind kind) {
  if (!tag) return {kind, std::nullopt};
  return {kind, recordOfProperties(tag->properties())};
}

template <class Tag>
void writeChangedFields(Tag* tag, const TagRecord& record, const TagRecord& old) {
  TagLib::PropertyMap properties = tag->properties();
  setChangedProperties(properties, record, old);
  tag->setProperties(properties);
}

// The same for the ID3v2 tag of an AIFF, WAV or TrueAudio file, whose changed texts beyond
// ASCII are then stored as UTF-16, as the program's own ID3v2 writer stores them: TagLib
// would store a text of Latin-1 characters ("Café") under encoding 0, which readers of
// Chinese tags read in their code page.
void writeChangedId3v2Fields(TagLib::ID3v2::Tag* tag, const TagRecord& record, const TagRecord& old);

// An ID3v2 tag that TagLib found inside a file (an AIFF or WAV chunk, a TrueAudio file's
// start), read by the program's own ID3v2 code from the bytes TagLib renders of it, so that
// its texts under encoding 0 are read in the code page as everywhere else: TagLib keeps such
// texts as the characters of their bytes, and renders the same bytes again. Nothing for no
// tag, or an empty one.
std::optional<TagRecord> id3v2RecordOf(TagLib::ID3v2::Tag* tag, const LegacyTextReading& legacy);

}  // namespace lumo
