// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tags/recorded_tag_batch.h"
#include "tags/tag_coding.h"
#include "tags/tag_record.h"

namespace lumo::cli {

// The messages of the tag commands about one file, on standard error:
// "lumo-rename: PATH: WHAT[: WHY]", the path written as terminal_text.h says.
void fail(const std::string& path, std::string_view what, const std::string& why = {});

// What is said of a file a tag write had left cut short and that settling gave its old
// bytes back, before it was read.
inline constexpr std::string_view cutShortWriteRestored = "a tag write had been cut short; its old bytes are back";

// The name the command line gives a field ("title"); "?" for none of the twelve.
std::string_view tagFieldNameOf(std::string TagRecord::*field);

// "lumo-rename: song.mp3: ID3v1 title: GBK cannot hold "𠀀", written as "?"", one line a
// text.
void warnOfLosses(const std::string& path, const char* tag, const std::vector<TextLoss>& losses,
                  const std::string& codePage);

// What the write of the own tag of a file of another format than MP3 did, its one step
// (TagBatch::edit): "PATH\ttag written" on standard output, or why it failed; false then.
bool reportOwnTag(const std::string& path, const TagUpdateOutcome& outcome);

// Tells on standard error why a recorded batch (from names, the repair) wrote nothing; false
// when it started.
bool reportUnstartedBatch(const RecordedBatchStart& start);

}  // namespace lumo::cli
