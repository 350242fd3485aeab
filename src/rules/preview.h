// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "files/file_list.h"
#include "rules/mode_options.h"
#include "rules/naming_options.h"

namespace lumo {

// Computes the new names of entries 1..n under the mode the options belong to (the MP3
// mode always names all entries, from the tags of `tagCache` when one is given; see
// applyMp3Mode). Names that are not UTF-8 are read in the code page of `naming`.
// Stores newName only; the list view is not redrawn.
void computeNewNames(FileList& list, const ModeOptions& options, std::size_t n, const NamingOptions& naming,
                     const Mp3TagCache* tagCache = nullptr);

// When a preview pass runs, and over how many rows.
struct PreviewOptions {
  bool automatic = false;  // off: no preview, not even a forced one
  bool all = false;        // every row, whatever `count` says
  std::int32_t count = 0;  // the rows otherwise; none when not above 0
};

// How many rows a preview pass computes, or nothing when automatic preview is off (which
// holds for the forced preview too). A negative count previews no row.
std::optional<std::size_t> previewRowCount(const PreviewOptions& preview, std::size_t entryCount,
                                           std::optional<NamingMode> page, bool forceAll);

// Shows the new names of rows 0..count-1 in column "新文件名" and blanks the stale cells
// below down to the first empty one; blanks the naming statuses first when row 0 has one.
void showNewNames(FileList& list, std::size_t count);

// The preview pass: gate, count, compute, show. Returns the number of rows shown, or
// nothing when the pass did not run.
std::optional<std::size_t> runPreview(FileList& list, const PreviewOptions& preview, const ModeOptions& options,
                                      const NamingOptions& naming, bool forceAll,
                                      const Mp3TagCache* tagCache = nullptr);

}  // namespace lumo
