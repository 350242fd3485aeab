// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "system/file_edit.h"

namespace lumo::test {

// Audio files of every format the program tags, made at test time by the tools users have
// (ffmpeg; mpcenc for Musepack, which ffmpeg only decodes) and tagged by mutagen, never by
// TagLib. Monkey's Audio has no encoder in Debian's main archive: its file is the small
// tests/data/tone.ape (tests/data/README.md says how it was made), tagged here by mutagen.
struct AudioFixtureFormat {
  const char* name;       // of the row: "flac", "ogg-opus", …
  const char* extension;  // without the dot
  const char* encoder;    // ffmpeg's codec options; "mpcenc" or "tone.ape" for the two above
  bool hasPicture;        // mutagen can give the format a front cover
};

const std::vector<AudioFixtureFormat>& audioFixtureFormats();

// Makes `directory` + `stem` + "." + extension: half a second of a tone in the format, then
// tagged by mutagen with `arguments` (tag_with_mutagen.py: FIELD=TEXT, --cover PNG, --info).
// A failed tool fails the calling test (and the path is empty).
std::string makeAudioFixture(const std::string& directory, const AudioFixtureFormat& format, std::string_view stem,
                             const std::vector<std::string>& arguments);

// The fields of the file's own tag as mutagen reads them ("artist=A" lines, sorted, then
// "pictures=N").
std::string readWithMutagen(const std::string& path);

// ffmpeg's MD5 of the decoded audio stream: what a tag write must leave as it is.
std::string audioStreamMd5(const std::string& path);

// The bytes `edit` makes of `old`.
std::string appliedEdit(const std::string& old, const RegionEdit& edit);

// A tiny PNG to give a file as its cover.
std::string writeCoverPicture(const std::string& directory);

}  // namespace lumo::test
