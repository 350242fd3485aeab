// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace lumo {

// The kinds of tag an audio file carries, by the format of the tag, not of the file: a FLAC
// file and an Ogg file both hold a Vorbis comment, an AIFF file an ID3v2 tag.
enum class TagKind { none, id3v1, id3v2, vorbisComment, ape, mp4, asf, riffInfo };

struct TagKindName {
  TagKind kind;
  std::string_view name;    // for the command line
  std::string_view status;  // for column "MP3标签状态": the kind of tag a name was taken from
};

inline constexpr std::array<TagKindName, 8> tagKindNames{{
    {TagKind::none, "none", ""},
    {TagKind::id3v1, "ID3v1", "ID3v1标签"},
    {TagKind::id3v2, "ID3v2", "ID3v2标签"},
    {TagKind::vorbisComment, "Vorbis comment", "Vorbis注释"},
    {TagKind::ape, "APEv2", "APE标签"},
    {TagKind::mp4, "MP4", "MP4标签"},
    {TagKind::asf, "ASF", "WMA标签"},
    {TagKind::riffInfo, "RIFF INFO", "RIFF信息"},
}};

constexpr const TagKindName& tagKindName(TagKind kind) { return tagKindNames[static_cast<std::size_t>(kind)]; }

static_assert([] {
  for (std::size_t i = 0; i < tagKindNames.size(); ++i)
    if (static_cast<std::size_t>(tagKindNames[i].kind) != i) return false;
  return true;
}());

}  // namespace lumo
