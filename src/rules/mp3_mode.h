// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "rules/naming_options.h"
#include "rules/naming_pattern.h"

namespace lumo {

class Mp3TagCache;

// Options of the MP3 tag naming mode (page "MP3标签").
struct Mp3NamingOptions {
  std::string pattern;  // "#1".."#6" stand for tag fields, "[ ]" holds an optional part
  bool preferV1 = false;
  // The digits the track number is padded to with zeros ("3" is "03" at 2); 0 or less: as
  // the tag has it.
  std::int64_t trackDigits = 0;
  // Where the folders of a pattern with "/" go (目标文件夹): below this folder, absolute and
  // ending with "/"; empty: below each file's own. With a target folder, a pattern without
  // "/" moves the files into it.
  std::string targetFolder = {};
};

// The statuses the mode writes into `tagStatus`: the entry is no audio file of a supported
// format, or has no tag. A file of another format than MP3 gets the kind of the tag it is
// named from (tag_kind.h).
inline constexpr std::string_view notMp3Status = "非MP3文件";
inline constexpr std::string_view untaggedStatus = "无标签";
constexpr bool isUntaggedStatus(std::string_view status) { return status == notMp3Status || status == untaggedStatus; }

// Names entries 1..n, the audio files of every supported format (audio_format.h), from their tags, whose texts are read
// and made fit for a file name as `naming.tags` says (legacy texts in their code page, then tag_text_cleaning.h); the
// mode is always run for all entries. A name that is not UTF-8 gets its new name in UTF-8, or, with keepNameCodePage,
// in the code page it is read in. A name that is still no file name after the cleaning (empty, or a "/" of the pattern)
// is not given, nor is one to a file whose tags leave every field the pattern names empty (NoNameReason::EmptyTags). A
// pattern that cannot be read (mp3PatternProblem) names no entry.
//
// Without a cache every audio file is read now. With one the tags come from it alone, and
// a file it lacks gets no name and keeps its status, as one that cannot be read: the
// caller brings the cache up to date (mp3_tag_cache.h).
void applyMp3Mode(FileList& list, const Mp3NamingOptions& options, std::size_t n, const NamingOptions& naming,
                  const Mp3TagCache* cache = nullptr);

// Why the pattern cannot be read, or nothing.
std::optional<PatternProblem> mp3PatternProblem(const Mp3NamingOptions& options);

// The track text padded to `digits` with zeros in front, when it is a number shorter than
// that; any other text as it stands.
void appendTrackNumber(std::string& out, std::string_view track, std::int64_t digits);

}  // namespace lumo
