// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// The tag texts of one MP3 file, UTF-8. An absent value is the empty text. The readers
// fill a record in place: each sets the fields its tag has a source for and leaves the
// others as they were.
struct TagRecord {
  std::string title;
  std::string artist;
  std::string album;
  std::string track;  // as text: "7", "3/12"
  std::string year;
  std::string genre;  // ID3v1: the genre number as decimal text; ID3v2: the resolved text
  std::string comment;
  std::string composer;
  std::string originalArtist;
  std::string copyright;
  std::string url;
  std::string encoder;

  bool operator==(const TagRecord&) const = default;
};

// The fields by their names, in the record's order: the names the command line and the
// JSON output use.
struct TagFieldName {
  std::string_view name;
  std::string TagRecord::*text;
};

inline constexpr std::array<TagFieldName, 12> tagFieldNames{{
    {"title", &TagRecord::title},
    {"artist", &TagRecord::artist},
    {"album", &TagRecord::album},
    {"track", &TagRecord::track},
    {"year", &TagRecord::year},
    {"genre", &TagRecord::genre},
    {"comment", &TagRecord::comment},
    {"composer", &TagRecord::composer},
    {"originalArtist", &TagRecord::originalArtist},
    {"copyright", &TagRecord::copyright},
    {"url", &TagRecord::url},
    {"encoder", &TagRecord::encoder},
}};

// The member of a field name; nothing for a name that is not one of the twelve.
inline std::optional<std::string TagRecord::*> tagFieldByName(std::string_view name) {
  for (const TagFieldName& field : tagFieldNames)
    if (field.name == name) return field.text;
  return std::nullopt;
}

}  // namespace lumo
