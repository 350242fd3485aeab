// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "system/file_edit.h"
#include "system/file_fault.h"
#include "tags/audio_format.h"
#include "tags/mp3_file.h"
#include "tags/mp3_tags.h"
#include "tags/tag_kind.h"
#include "tags/tag_record.h"
#include "text/code_page.h"

namespace lumo {

// The tags of an audio file of any format, for every caller that is not the MP3 tag window:
// the naming mode, `lumo-rename tags`, tags from names. MP3 files are read by the program's
// own ID3 code (mp3_tags.h); every other format through TagLib (taglib/taglib_format.h), with
// the ID3 tags some of them carry read by the ID3 code too, so that their legacy texts are
// read as the user chose.

struct AudioTags {
  AudioFormat format = AudioFormat::none;  // as the name says (audioFormatOf)
  // What the file turned out to be: "MP3", "FLAC", "Opus", …; empty when its bytes are no
  // file of the format its name gives (and then it has no tags here).
  std::string_view formatName;
  bool opened = false;          // false: the file could not be opened for reading
  FileFault readFault;          // a read that failed: the records may lack what the file has
  std::optional<TagRecord> v1;  // an ID3v1 block at the end
  std::optional<TagRecord> v2;  // an ID3v2 tag: an MP3 file's, or one a file of another format carries
  // The file's own tag: the one `tags --set` and tags from names write, and names come from
  // first. An MP3 file's is its ID3v2 tag.
  TagKind ownKind = TagKind::none;
  std::optional<TagRecord> own;
};

// Reads the tags of the file open as `file`, `length` bytes long, named `name` (which gives
// the format). `which` says for an MP3 file which tags to read (see readMp3Tags); the other
// formats read all of theirs. A file of no format has the ID3 tags at its two ends, if any,
// as `lumo-rename tags` always read every file, and no own tag.
AudioTags readAudioTags(const Mp3File& file, std::int64_t length, std::string_view name,
                        const LegacyTextReading& legacy, TagsToRead which = TagsToRead::both);
// Opens the file at `path` for reading, settled first when `edits` holds it
// (openSettledMp3File), and reads it.
AudioTags readAudioTags(const std::string& path, const LegacyTextReading& legacy, const CutShortEdits& edits,
                        TagsToRead which = TagsToRead::both);

// The tag names come from, and its kind. The main tag is an MP3 file's ID3v2 tag, and for
// the other formats their own tag when it has a field (a comment packet with only the
// encoder's name names nothing), else an ID3v2 tag the file carries with a field. Names
// come from the main tag, or with `preferV1` from the ID3v1 block; from the other when the
// file lacks that one; from nothing when it has neither.
struct NamingSource {
  const TagRecord* record = nullptr;
  TagKind kind = TagKind::none;
};
NamingSource mainTagOf(const AudioTags& tags);
NamingSource namingSourceOf(const AudioTags& tags, bool preferV1);

// A change of a file's own tag, worked out through TagLib into the change of the file's
// bytes it makes, without writing anything (see RecordingStream).
struct OwnTagEdit {
  FileFault fault;          // a read of the file that failed: nothing may be written
  bool recognised = false;  // false: the bytes are no file of the format; nothing planned
  // false: TagLib could not lay out the new tag, or could not read the file it made;
  // nothing planned
  bool saved = false;
  TagKind kind = TagKind::none;
  TagRecord old;     // the own tag's fields before (empty when the file had none)
  TagRecord record;  // and after, as the new tag holds them
  RegionEdit edit;   // regions of the old file; empty when nothing changes
};

// Plans the change on the file open as `file` (for writing, so that no other writer comes
// between the plan and the write), `length` bytes long, of `format` (not MP3): `change` is
// given the own tag's fields and makes them what they are to be; only the fields it changes
// are set in the tag, every other field, picture and block staying as it is.
OwnTagEdit planOwnTagEdit(const Mp3File& file, std::int64_t length, AudioFormat format,
                          const std::function<void(TagRecord&)>& change, const LegacyTextReading& legacy);

}  // namespace lumo
